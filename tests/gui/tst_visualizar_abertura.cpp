// The viewer's opening state, header, display-state sequences, key shown and layout, on a real
// frmVisualizar against a test database.
#include "catalogue/open_viewer.h"
#include "platform/clickable_label.h"
#include "platform/scripted_prompt.h"
#include "platform/units.h"
#include "sheet/key_tables.h"
#include "support/test_database.h"
#include "tst_visualizar_support.h"
#include "viewer/view_controls.h"

#include <QProgressBar>

using namespace Qt::Literals::StringLiterals;
using namespace viewer_test;

// Stores songs through db, opens real viewers on them, drives them by mouse clicks or direct
// calls, and compares public fields, labels, sheet boxes and geometry with literal expected
// values. Qt Test runs init before and cleanup after each test function, and again for each row of
// a data table, so a row does not inherit the viewer or the songs set up by the row before it. The
// db and prompts members come from the base class: db holds the rows a viewer reads, and prompts
// records message boxes, whose count several tests require to stay 0. Slots ending in _data fill
// the table for the slot of the same name and do not run as tests themselves.
class tst_VisualizarAbertura : public ViewerTest {
    Q_OBJECT

    QList<int> clickSequence(frmVisualizar* viewer, ClickableLabel* image, int presses,
                             const int frmVisualizar::*value) {
        // The value is read after each click, not once at the end, so the list shows where a
        // sequence wraps or stops. This relies on mouseClick delivering its events before it
        // returns. The pointer to member lets one loop serve both Transposicao and Tamanho_Fonte.
        QList<int> seen;
        for (int i = 0; i < presses; ++i) {
            QTest::mouseClick(image, Qt::LeftButton);
            seen.append(viewer->*value);
        }
        return seen;
    }

private slots:
    void init() { startViewerTest(); }
    void cleanup() { finishViewerTest(); }

    // The two versions get different text, so the box contents prove which one was rendered. Key G
    // and variation m are stored apart and joined in the label as (Gm). Tom_Original is 8 because
    // G is the eighth semitone when C counts as 1.
    void opensOnVersionTwoWithItsHeader() {
        const int id = db->addSong(u"Grande é o Senhor"_s, u"Hinário 12"_s, u"C  G\r\nLetra um"_s,
                                   u"D  A\r\nLetra dois"_s, u"G"_s, u"m"_s, 1, {3, 1});
        auto viewer = openViewer(id, 7);
        QVERIFY(viewer->isVisible());
        // openViewer was given 7 as its second argument, yet ID_Lista must read 0 here.
        QCOMPARE(viewer->ID_Lista, 0.0);
        QCOMPARE(viewer->Versao, 2);
        QCOMPARE(viewer->lblVersao->text(), u"v.2"_s);
        QCOMPARE(viewer->Transposicao, 0);
        QCOMPARE(viewer->Tamanho_Fonte, 0);
        QVERIFY(viewer->Mostrar_Cifras);
        QVERIFY(!viewer->Editando);
        QCOMPARE(viewer->Tom_Original, 8);
        QCOMPARE(viewer->windowTitle(), u"Grande é o Senhor (Hinário 12)"_s);
        QCOMPARE(viewer->lblTitulo->text(), u"Grande é o Senhor"_s);
        QCOMPARE(viewer->lblTom->text(), u"(Gm)"_s);
        QCOMPARE(viewer->lblReferencia->text(), u"Hinário 12"_s);
        QCOMPARE(viewer->lblTemas->text(), u"Adoração, Natal"_s);

        // One line from 240 twips, 120 twips between the labels, each as wide as its text.
        QCOMPARE(viewer->lblTitulo->x(), twipsToPixels(240));
        // The expected positions are built from measured widths because the width of a text
        // depends on the font in use. The 8 added below is the gap of 120 twips at 15 twips to the
        // pixel.
        QCOMPARE(viewer->lblTitulo->width(), viewer->lblTitulo->sizeHint().width());
        QCOMPARE(viewer->lblTom->x(), viewer->lblTitulo->x() + viewer->lblTitulo->width() + 8);
        QCOMPARE(viewer->lblReferencia->x(), viewer->lblTom->x() + viewer->lblTom->width() + 8);
        QCOMPARE(viewer->lblTemas->x(),
                 viewer->lblReferencia->x() + viewer->lblReferencia->width() + 8);
        QCOMPARE(viewer->lblTitulo->y(), twipsToPixels(600));
        QCOMPARE(viewer->lblReferencia->y(), twipsToPixels(675));

        QVERIFY(viewer->RichTextBox[2]->isVisible());
        QVERIFY(!viewer->RichTextBox[1]->isVisible());
        QCOMPARE(viewer->RichTextBox[2]->Text(), u"D  A\r\nLetra dois"_s);
        // The hidden box is still empty after opening: its version is rendered when it is first
        // shown.
        QCOMPARE(viewer->RichTextBox[1]->Text(), QString());
        QCOMPARE(prompts->calls().size(), 0);
    }

    // An empty second version takes over the text of the first in Letra[2], while the label goes
    // on saying v.2. The viewer is then showing version 2 with the words of version 1, a state
    // that the saving rules have to respect.
    void versionOneWhenVersionTwoIsEmpty() {
        const int id = db->addSong(u"Só uma"_s, u"R"_s, u"E  B\r\nPrimeira"_s, QString());
        auto viewer = openViewer(id);
        QCOMPARE(viewer->lblVersao->text(), u"v.2"_s);
        QCOMPARE(viewer->Letra[2], viewer->Letra[1]);
        QCOMPARE(viewer->RichTextBox[2]->Text(), u"E  B\r\nPrimeira"_s);
    }

    void nullColumnsReadAsEmptyText() {
        // The row is written by a direct statement so that NULL itself reaches the columns. No ID
        // is given, so the highest one is read back to find the row.
        db->exec(u"INSERT INTO MUSICA (TITULO, REFERENCIA, MUSICA, MUSICA2, TOM, VARIACAO, "
                 u"CATEGORIA) VALUES (NULL, NULL, NULL, NULL, NULL, NULL, 1)"_s);
        const double id = db->scalar(u"SELECT MAX(ID) FROM MUSICA"_s).toDouble();
        auto viewer = openViewer(id);
        // The window title is the song title, a space and the reference in parentheses, so two
        // empty parts leave a space and an empty pair. The key label keeps its parentheses in the
        // same way.
        QCOMPARE(viewer->windowTitle(), u" ()"_s);
        QCOMPARE(viewer->lblTom->text(), u"()"_s);
        QCOMPARE(viewer->Tom_Original, 0);
        QCOMPARE(viewer->RichTextBox[2]->Text(), QString());
        QCOMPARE(prompts->calls().size(), 0);
    }

    // An ID without a row still gives a visible window, with an empty title and sheet and no
    // message box.
    void unknownSongShowsAnEmptySheet() {
        auto viewer = openViewer(999);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->lblTitulo->text(), QString());
        QCOMPARE(viewer->RichTextBox[2]->Text(), QString());
        QCOMPARE(viewer->Segundos_Restantes, 0);
        QCOMPARE(prompts->calls().size(), 0);
    }

    // The wrap rows need 13 presses, as 12 would end just before the turn. Going past 12 gives 1
    // and not 0, because 12 semitones up is the same key as 0. The font rows press once more than
    // the limit needs: five steps of 4 reach -20, and the sixth must leave it there.
    void transpositionAndFontSequences_data() {
        QTest::addColumn<QString>("image");
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("font");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("key up: 12 is followed by 1")
            << u"vw_sobe"_s << 13 << false << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1};
        QTest::newRow("key down: -12 is followed by -1")
            << u"vw_desce"_s << 13 << false
            << QList<int>{-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12, -1};
        QTest::newRow("smaller font stops at -20")
            << u"vw_diminui_fonte"_s << 6 << true << QList<int>{-4, -8, -12, -16, -20, -20};
        QTest::newRow("bigger font stops at 16")
            << u"vw_aumenta_fonte"_s << 5 << true << QList<int>{4, 8, 12, 16, 16};
    }
    void transpositionAndFontSequences() {
        QFETCH(QString, image);
        QFETCH(int, presses);
        QFETCH(bool, font);
        QFETCH(QList<int>, expected);
        const int id = db->addSong(u"T"_s, u"R"_s, u"C  G\r\nLetra"_s);
        auto viewer = openViewer(id);
        // The image is looked up by object name, so renaming it in the viewer breaks the row. The
        // check on the next line comes before the clicks because findChild returns null for an
        // unknown name.
        auto* button = viewer->findChild<ClickableLabel*>(image);
        QVERIFY(button && button->isVisible());
        QCOMPARE(clickSequence(viewer, button, presses,
                               font ? &frmVisualizar::Tamanho_Fonte : &frmVisualizar::Transposicao),
                 expected);
    }

    // Two steps up turn C and G into D and A, and the key C into D. The original-key image sets
    // the transposition back to 0, so the sheet must equal the stored text again. Hiding the
    // chords removes the whole chord line with its line break, which leaves Letra as the first
    // line.
    void originalKeyAndChordsImages() {
        const int id = db->addSong(u"T"_s, u"R"_s, u"C  G\r\nLetra"_s, QString(), u"C"_s);
        auto viewer = openViewer(id);
        QTest::mouseClick(viewer->cmdSobe, Qt::LeftButton);
        QTest::mouseClick(viewer->cmdSobe, Qt::LeftButton);
        QCOMPARE(viewer->RichTextBox[2]->Text(), u"D  A\r\nLetra"_s);
        QCOMPARE(viewer->lblTom->text(), u"(D)"_s);
        QTest::mouseClick(viewer->cmdTomOriginal, Qt::LeftButton);
        QCOMPARE(viewer->Transposicao, 0);
        QCOMPARE(viewer->RichTextBox[2]->Text(), u"C  G\r\nLetra"_s);
        QTest::mouseClick(viewer->cmdLetra, Qt::LeftButton);
        QVERIFY(!viewer->Mostrar_Cifras);
        QCOMPARE(viewer->RichTextBox[2]->Text(), u"Letra"_s);
        QTest::mouseClick(viewer->cmdLetra, Qt::LeftButton);
        QCOMPARE(viewer->RichTextBox[2]->Text(), u"C  G\r\nLetra"_s);
    }

    // Key indexes run from 1 for C to 12, and a result outside that range is brought back by 12:
    // 11 + 3 = 14 becomes 2, and 2 - 3 = -1 becomes 11. Flats are recognised when stored but shown
    // as sharps, so Db reads C# even at 0 steps.
    void keyShown_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("shownIndex");
        QTest::addColumn<QString>("shown");
        QTest::newRow("index 11 + 3 is index 2") << u"A#"_s << 3 << 2 << u"(C#)"_s;
        QTest::newRow("index 2 - 3 is index 11") << u"Db"_s << -3 << 11 << u"(A#)"_s;
        QTest::newRow("Bb + 2 is named from NOTA") << u"Bb"_s << 2 << 1 << u"(C)"_s;
        QTest::newRow("Db is shown in its NOTA spelling") << u"Db"_s << 0 << 2 << u"(C#)"_s;
        QTest::newRow("12 leaves the key") << u"E"_s << 12 << 5 << u"(E)"_s;
    }
    void keyShown() {
        QFETCH(QString, stored);
        QFETCH(int, steps);
        QFETCH(int, shownIndex);
        QFETCH(QString, shown);
        const int id = db->addSong(u"T"_s, u"R"_s, u"C\r\nLetra"_s, QString(), stored);
        auto viewer = openViewer(id);
        // The sign of steps picks the direction and its absolute value the number of calls. With 0
        // the loop does not run, and the row checks the key as loaded.
        for (int i = 0; i < qAbs(steps); ++i)
            steps > 0 ? viewer->Sobe_Tom() : viewer->Desce_Tom();
        QCOMPARE(viewer->Tom_Atual, shownIndex);
        QCOMPARE(viewer->lblTom->text(), shown);
    }

    void unknownStoredKeyIsShownAsStored_data() {
        QTest::addColumn<int>("steps");
        QTest::newRow("0") << 0;
        QTest::newRow("+3") << 3;
        QTest::newRow("-12") << -12;
        QTest::newRow("+12") << 12;
    }
    void unknownStoredKeyIsShownAsStored() {
        QFETCH(int, steps);
        const int id = db->addSong(u"T"_s, u"R"_s, u"C  G\r\nLetra"_s, QString(), u"H"_s, u"7"_s);
        auto viewer = openViewer(id);
        QCOMPARE(viewer->Tom_Original, 0);
        // H has no index, so the label cannot be moved and stays H with its variation 7. The
        // chords do not depend on the stored key: three steps up turn C into D# and G into A#,
        // while 12 steps either way end on the stored chords.
        for (int i = 0; i < qAbs(steps); ++i)
            steps > 0 ? viewer->Sobe_Tom() : viewer->Desce_Tom();
        QCOMPARE(viewer->lblTom->text(), u"(H7)"_s);
        // The chords are transposed as usual.
        QCOMPARE(viewer->RichTextBox[2]->Text().section(u"\r\n"_s, 0, 0),
                 steps % 12 == 0 ? u"C  G"_s : u"D#  A#"_s);
    }

    void versionSwitchRendersTheShownVersionOnly() {
        const int id = db->addSong(u"T"_s, u"R"_s, u"C\r\nUm"_s, u"G\r\nDois"_s);
        auto viewer = openViewer(id);
        QTest::mouseClick(viewer->lblVersao, Qt::LeftButton);
        QCOMPARE(viewer->Versao, 1);
        QCOMPARE(viewer->lblVersao->text(), u"v.1"_s);
        QVERIFY(viewer->RichTextBox[1]->isVisible());
        QVERIFY(!viewer->RichTextBox[2]->isVisible());
        QCOMPARE(viewer->RichTextBox[1]->Text(), u"C\r\nUm"_s);
        // Muda_Versao must switch just as the click on the label did. Going back to version 2
        // hides box 1 but does not clear it, which the next comparisons check.
        viewer->Muda_Versao();
        QCOMPARE(viewer->Versao, 2);
        QCOMPARE(viewer->RichTextBox[1]->Text(), u"C\r\nUm"_s);
        QCOMPARE(viewer->RichTextBox[2]->Text(), u"G\r\nDois"_s);
        // A transposition renders the shown box only; the other keeps what it had.
        viewer->Sobe_Tom();
        QCOMPARE(viewer->RichTextBox[2]->Text(), u"G#\r\nDois"_s);
        QCOMPARE(viewer->RichTextBox[1]->Text(), u"C\r\nUm"_s);
    }

    // At 15 twips to the pixel the window of 1024 by 736 pixels measures 15360 by 11040 twips. The
    // expressions below that start from these two numbers place an item relative to the right or
    // bottom edge.
    void layoutOfA1024By768Screen() {
        const int id = db->addSong(u"T"_s);
        auto viewer = openViewer(id);
        QVERIFY(!viewer->isFullScreen());
        QVERIFY(viewer->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(viewer->geometry(), QRect(0, 0, 1024, 736));
        // The sheet area leaves 270 twips on either side, 270 + 14820 + 270 = 15360, and ends at
        // 1510 + 9260 = 10770, which is where the bottom border begins.
        QCOMPARE(viewer->pctMusica->geometry(), twipsRect(270, 1510, 14820, 9260));
        // Both boxes fill the same rectangle, 120 twips inside the sheet area: 120 + 14580 + 120 =
        // 14820 and 120 + 9020 + 120 = 9260. Switching versions is therefore a matter of
        // visibility, not of position.
        for (int index = 1; index <= 2; ++index) {
            const ::RichTextBox* box = viewer->RichTextBox[std::size_t(index)];
            QCOMPARE(
                QRect(box->twipsLeft(), box->twipsTop(), box->twipsWidth(), box->twipsHeight()),
                QRect(120, 120, 14580, 9015)); // 9020 twips is 601 whole pixels
            QCOMPARE(box->geometry(), twipsRect(120, 120, 14580, 9020));
        }
        QCOMPARE(viewer->cmdFechar->geometry(), twipsRect(14687, 23, 630, 270));
        // The minimise image ends at 14297 + 390 = 14687, exactly where the close image starts.
        // Changing one width means moving the other.
        QCOMPARE(viewer->cmdMinimizar->geometry(), twipsRect(14297, 23, 390, 270));
        QCOMPARE(viewer->pctBotoes->geometry(), twipsRect(960, 120, 13277, 375));
        // The list panel is aligned to the right end of the button panel: 4382 + 8895 = 13277.
        QCOMPARE(viewer->pctLista->geometry(), twipsRect(4382, 0, 8895, 375));
        QCOMPARE(viewer->imgFundo[frmVisualizar::SupDir]->geometry(),
                 twipsRect(15360 - 390, 1240, 390, 390));
        QCOMPARE(viewer->imgFundo[frmVisualizar::Inf]->geometry(),
                 twipsRect(390, 11040 - 270, 15360 - 780, 270));
        QCOMPARE(viewer->lnDir->twipsLine(), QLine(15330, 30, 15330, 11010));
        QCOMPARE(viewer->lnDir->colour(), 0x404040u);
        QCOMPARE(viewer->lblCont->geometry(), twipsRect(15360 - 253, 480, 210, 210));
        QCOMPARE(viewer->cmdTomOriginal->geometry(), twipsRect(360, 60, 240, 240));
        // A twin has to cover the same rectangle as its active image, or the button row would
        // shift when edit state swaps them.
        QCOMPARE(viewer->cmdTomOriginal2->geometry(), viewer->cmdTomOriginal->geometry());
        QCOMPARE(viewer->cmdSobe2->geometry(), viewer->cmdSobe->geometry());
        QCOMPARE(viewer->cmbLista->geometry(), twipsRect(600, 0, 7695, 345));
        QCOMPARE(viewer->cmdProxima2->geometry(), twipsRect(8400, 0, 330, 330));
        QVERIFY(!viewer->Line1->isVisible());
    }

    void twoViewersLayThemselvesOverTheSameArea() {
        const int id = db->addSong(u"T"_s);
        auto first = openViewer(id);
        auto second = openViewer(id);
        QVERIFY(first != second);
        QCOMPARE(first->geometry(), second->geometry());
        QCOMPARE(openViewerCount(), 2);
        first->close();
        // first is a guarded pointer that turns null when the viewer is destroyed. QTRY_VERIFY
        // keeps the event loop running meanwhile, so the destruction may happen after close has
        // returned.
        QTRY_VERIFY(first.isNull());
        QCOMPARE(openViewerCount(), 1);
    }

    void catalogueOpensAViewerPerRequest() {
        const int id = db->addSong(u"Aberta"_s, u"R"_s, u"C\r\nLetra"_s);
        Funcoes::Abre_Visualizador(id, 0);
        Funcoes::Abre_Visualizador(id, 0);
        QCOMPARE(openViewerCount(), 2);
        QList<frmVisualizar*> viewers;
        // The viewers opened here are not returned to the test, so they are found among the
        // top-level widgets. Both must show the same song, without a parent widget.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* viewer = qobject_cast<frmVisualizar*>(widget))
                viewers.append(viewer);
        QCOMPARE(viewers.size(), 2);
        for (frmVisualizar* viewer : viewers) {
            QVERIFY(viewer->isVisible());
            QVERIFY(viewer->parentWidget() == nullptr);
            QCOMPARE(viewer->ID_Musica, double(id));
            QCOMPARE(viewer->lblTitulo->text(), u"Aberta"_s);
        }
    }

    void failureWhileOpeningIsNotReported() {
        db->addSong(u"T"_s);
        // Dropping the table makes the loading of the list fail inside the viewer, and the LISTA
        // row gives it a list to start on. The error must not surface as a message box.
        db->exec(u"DROP TABLE LISTA_MUSICA"_s);
        db->exec(u"INSERT INTO LISTA (NOME, DATA) VALUES ('L', '2024-01-01')"_s);
        Funcoes::Abre_Visualizador(0, 1);
        QCOMPARE(prompts->calls().size(), 0);
        // The viewer whose loading failed is not left behind.
        QTRY_COMPARE(openViewerCount(), 0);
    }

    void greyTwinsAreGreyCopiesWithoutAction() {
        const int id = db->addSong(u"T"_s);
        auto viewer = openViewer(id);
        const QImage active = viewer->cmdSobe->pixmap().toImage();
        const QImage twin = viewer->cmdSobe2->pixmap().toImage();
        QCOMPARE(twin.size(), active.size());
        // One pixel is sampled, halfway across and a quarter of the way down. Equal red, green and
        // blue there mean a grey without tint.
        const QPoint centre(active.width() / 2, active.height() / 4);
        const QColor shade = twin.pixelColor(centre);
        QCOMPARE(shade.red(), shade.green());
        QCOMPARE(shade.green(), shade.blue());
        QVERIFY(!viewer->cmdSobe2->onClick);
        // The stop image is artwork of its own, not a grey copy.
        QVERIFY(viewer->cmdAutoRolagem2->pixmap().toImage() !=
                greyedPixmap(viewer->cmdAutoRolagem->pixmap()).toImage());
    }
};

// The class is declared in a source file, so its moc output has to be included below it, after the
// full declaration.
QTEST_MAIN(tst_VisualizarAbertura)
#include "tst_visualizar_abertura.moc"
