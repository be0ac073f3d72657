// The viewer's edit state, discarding, and saving through the save dialog (answered by its real
// buttons): the columns each answer writes, Cancelar, the close and minimise paths, and a save of
// an unchanged song storing what was stored.
#include "platform/clickable_label.h"
#include "platform/colour.h"
#include "platform/scripted_prompt.h"
#include "support/test_database.h"
#include "tst_visualizar_support.h"
#include "viewer/view_controls.h"

#include <QTextBlock>

using namespace Qt::Literals::StringLiterals;
using namespace viewer_test;

// Takes real viewers into edit state, types into the shown box, answers the save dialog or the
// discard question, and then compares the MUSICA row, the logged SQL and the viewer's own state.
// The dialog blocks the click that opens it, so its answer has to be armed beforehand; the
// returned flag then tells whether the dialog was reached. Songs are written and read back through
// db, while the viewer saves through Funcoes::Conexao, which lets a test change a row behind the
// viewer's back. A StatementLog is created just before the save, so that it does not collect the
// statements of the setup.
class tst_VisualizarEdicao : public ViewerTest {
    Q_OBJECT

    QString column(int id, const QString& name) const {
        // The name is pasted into the SQL as it is, so a caller may pass an expression such as a
        // column followed by IS NULL. A NULL value and an empty text both compare equal to
        // QString() here.
        return db->scalar(u"SELECT %1 FROM MUSICA WHERE ID = %2"_s.arg(name).arg(id));
    }
    // The caret goes to the very start, so the text lands in front of the first line: typing Novo
    // and a space into C / Um gives Novo C / Um. The box is chosen by the version shown, since the
    // other one is hidden.
    static void type(frmVisualizar* viewer, const QString& text) {
        ::RichTextBox* box = viewer->RichTextBox[viewer->Versao == 1 ? 1 : 2];
        box->setSelStart(0);
        QTest::keyClicks(box, text);
    }
    // Base is the palette role that a text widget paints behind its text, and so the one that
    // shows the edit colour.
    static QColor background(const ::RichTextBox* box) {
        return box->palette().color(QPalette::Base);
    }
    // Clicks the viewer's save image while the dialog is answered with `button`.
    static void saveWith(frmVisualizar* viewer, QPushButton* frmMensagem::*button) {
        // Armed before the click, because the click does not return until the dialog has been
        // answered. The helper returns void since a failing QVERIFY leaves it with a plain return.
        auto reached = answerSaveDialog(button);
        QTest::mouseClick(viewer->cmdSalvar, Qt::LeftButton);
        QVERIFY(*reached);
    }

private slots:
    void init() { startViewerTest(); }
    void cleanup() { finishViewerTest(); }

    // Follows one viewer into edit state and out again by discarding. The second song exists so
    // that a next song is available after leaving.
    void editStateSwapsImagesAndColours() {
        const int first = db->addSong(u"A"_s, u"R"_s, u"C\r\nUm"_s);
        db->addSong(u"B"_s);
        auto viewer = openViewer(first);
        const QList<QPair<ClickableLabel*, ClickableLabel*>> pairs = {
            {viewer->cmdSobe, viewer->cmdSobe2},
            {viewer->cmdTomOriginal, viewer->cmdTomOriginal2},
            {viewer->cmdDesce, viewer->cmdDesce2},
            {viewer->cmdLetra, viewer->cmdLetra2},
            {viewer->cmdAumentaFonte, viewer->cmdAumentaFonte2},
            {viewer->cmdDiminuiFonte, viewer->cmdDiminuiFonte2},
        };
        // Scrolling is running when edit state begins, so the later timer check proves that
        // entering it stops the scrolling.
        viewer->Auto_Rolagem(true);
        QTest::mouseClick(viewer->cmdEditar, Qt::LeftButton);
        QVERIFY(viewer->Editando);
        QVERIFY(!viewer->TimerRolagem->isActive());
        for (const auto& [active, twin] : pairs) {
            // The object name is given as the failure message, because inside a loop the line
            // number alone would not tell which image failed.
            QVERIFY2(!active->isVisible(), qPrintable(active->objectName()));
            QVERIFY2(twin->isVisible(), qPrintable(twin->objectName()));
            QCOMPARE(twin->geometry(), active->geometry());
        }
        QVERIFY(!viewer->cmdAutoRolagem->isVisible());
        // The stop image of the automatic scrolling is hidden as well, so this pair does not
        // follow the rule of the twins and is kept out of the pairs list.
        QVERIFY(!viewer->cmdAutoRolagem2->isVisible());
        QVERIFY(!viewer->cmdEditar->isVisible());
        QVERIFY(viewer->cmdSalvar->isVisible());
        QVERIFY(viewer->cmdDescartar->isVisible());
        QVERIFY(!viewer->cmdDescartar2->isVisible());
        // While editing, both neighbour images give way to their twins, although the first song
        // has no previous one. The neighbour rule applies again once edit state ends.
        QVERIFY(!viewer->cmdAnterior->isVisible());
        QVERIFY(!viewer->cmdProxima->isVisible());
        QVERIFY(viewer->cmdAnterior2->isVisible());
        QVERIFY(viewer->cmdProxima2->isVisible());
        QVERIFY(!viewer->lblVersao->isEnabled());
        QVERIFY(!viewer->cmbLista->isEnabled());
        for (int index = 1; index <= 2; ++index) {
            QCOMPARE(background(viewer->RichTextBox[std::size_t(index)]), windowsColour(0xC0C0C0));
            QVERIFY(!viewer->RichTextBox[std::size_t(index)]->isReadOnly());
        }
        // The grey twins and the disabled version label do nothing.
        QTest::mouseClick(viewer->cmdSobe2, Qt::LeftButton);
        QTest::mouseClick(viewer->lblVersao, Qt::LeftButton);
        QCOMPARE(viewer->Transposicao, 0);
        QCOMPARE(viewer->Versao, 2);

        // The answer is queued before the click, as discarding asks for confirmation and the
        // scripted prompt replies at once.
        prompts->answerMessage(MsgResult::Yes);
        QTest::mouseClick(viewer->cmdDescartar, Qt::LeftButton);
        QVERIFY(!viewer->Editando);
        for (const auto& [active, twin] : pairs) {
            QVERIFY(active->isVisible());
            QVERIFY(!twin->isVisible());
        }
        QVERIFY(viewer->cmdAutoRolagem->isVisible());
        QVERIFY(viewer->cmdEditar->isVisible());
        QVERIFY(!viewer->cmdSalvar->isVisible());
        QVERIFY(!viewer->cmdDescartar->isVisible());
        QVERIFY(viewer->cmdDescartar2->isVisible());
        // The neighbour rule: the first row has no previous song.
        QVERIFY(!viewer->cmdAnterior->isVisible());
        QVERIFY(viewer->cmdProxima->isVisible());
        QVERIFY(!viewer->cmdAnterior2->isVisible());
        QVERIFY(!viewer->cmdProxima2->isVisible());
        QVERIFY(viewer->lblVersao->isEnabled());
        QVERIFY(viewer->cmbLista->isEnabled());
        QCOMPARE(background(viewer->RichTextBox[2]), windowsColour(0xFFFFFF));
        QVERIFY(viewer->RichTextBox[2]->isReadOnly());
    }

    // The answer column is an index into the buttons array of the test: 1 for Salvar, 2 for
    // Igualar e Salvar. Salvar writes the column of the version shown, while Igualar e Salvar
    // writes the shown text into both. statementEnd stops at the 0 in front of the ID, and the
    // test appends the number; with ID 1 the statement ends in 01, which SQL reads as 1.
    void saveAnswers_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("musica");
        QTest::addColumn<QString>("musica2");
        QTest::addColumn<QString>("statementEnd");
        QTest::newRow("Salvar, version 2 shown") << 2 << 1 << u"C\r\nUm"_s << u"Novo G\r\nDois"_s
                                                 << u" MUSICA2 = 'Novo G\r\nDois'  WHERE ID = 0"_s;
        QTest::newRow("Salvar, version 1 shown") << 1 << 1 << u"Novo C\r\nUm"_s << u"G\r\nDois"_s
                                                 << u" MUSICA = 'Novo C\r\nUm'  WHERE ID = 0"_s;
        QTest::newRow("Igualar e Salvar")
            << 2 << 2 << u"Novo G\r\nDois"_s << u"Novo G\r\nDois"_s
            << u" MUSICA = 'Novo G\r\nDois',  MUSICA2 = 'Novo G\r\nDois'  WHERE ID = 0"_s;
    }
    void saveAnswers() {
        QFETCH(int, version);
        QFETCH(int, answer);
        QFETCH(QString, musica);
        QFETCH(QString, musica2);
        QFETCH(QString, statementEnd);
        // The title carries asterisks, which the save removes, and an apostrophe, which must be
        // doubled in the statement but stored once. The key Gb is written back in its sharp
        // spelling, F#.
        const int id =
            db->addSong(u"Rei*s d'Ouro*"_s, u"R"_s, u"C\r\nUm"_s, u"G\r\nDois"_s, u"Gb"_s, u"m"_s);
        auto viewer = openViewer(id);
        // The version is switched before editing starts, because edit state disables the version
        // label.
        if (version == 1)
            viewer->Muda_Versao();
        viewer->cmdEditar_Click();
        type(viewer, u"Novo "_s);
        StatementLog log;
        QPushButton* frmMensagem::*const buttons[] = {nullptr, &frmMensagem::cmdSalvar,
                                                      &frmMensagem::cmdSalvarIgualar};
        saveWith(viewer, buttons[answer]);
        QVERIFY(!viewer->Editando);
        QCOMPARE(column(id, u"TITULO"_s), u"Reis d'Ouro"_s);
        QCOMPARE(column(id, u"TOM"_s), u"F#"_s);
        QCOMPARE(column(id, u"VARIACAO"_s), u"m"_s);
        QCOMPARE(column(id, u"MUSICA"_s), musica);
        QCOMPARE(column(id, u"MUSICA2"_s), musica2);
        // Exactly one UPDATE is expected, and its whole text is compared. VARIACAO does not occur
        // in it, which is why the stored m survives the save.
        const QStringList updates = log.starting(u"UPDATE"_s);
        QCOMPARE(updates.size(), 1);
        QCOMPARE(updates.first(), u"UPDATE MUSICA SET TITULO = 'Reis d''Ouro', TOM = 'F#', "_s +
                                      statementEnd + QString::number(id));
        // Read again: the key in its NOTA spelling, at transposition 0.
        QCOMPARE(viewer->lblTom->text(), u"(F#m)"_s);
        QCOMPARE(viewer->Transposicao, 0);
        // The version number serves as the box index too, so the row checks the box that was
        // edited.
        QCOMPARE(viewer->RichTextBox[version]->Text(), version == 1 ? musica : musica2);
    }

    // Não Salvar leaves edit state like a save does, but the typed text is dropped: the box goes
    // back to the stored song and no UPDATE is sent.
    void dontSaveRendersTheStoredTextAgain() {
        const int id = db->addSong(u"T"_s, u"R"_s, u"C\r\nUm"_s);
        auto viewer = openViewer(id);
        viewer->cmdEditar_Click();
        type(viewer, u"Novo "_s);
        StatementLog log;
        saveWith(viewer, &frmMensagem::cmdNaoSalvar);
        QVERIFY(!viewer->Editando);
        QCOMPARE(viewer->RichTextBox[2]->Text(), u"C\r\nUm"_s);
        QVERIFY(log.starting(u"UPDATE"_s).isEmpty());
        QCOMPARE(column(id, u"MUSICA"_s), u"C\r\nUm"_s);
    }

    // Three ways of leaving the dialog without a decision, which must have the same effect: edit
    // state goes on, the typed text stays in the box and nothing is written.
    void cancelKeepsEditStateAndTheTypedText_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancelar") << u"button"_s;
        QTest::newRow("Esc in the dialog") << u"escape"_s;
        QTest::newRow("closed without a button") << u"close"_s;
    }
    void cancelKeepsEditStateAndTheTypedText() {
        QFETCH(QString, how);
        const int id = db->addSong(u"T"_s, u"R"_s, u"C\r\nUm"_s);
        auto viewer = openViewer(id);
        viewer->cmdEditar_Click();
        type(viewer, u"Novo "_s);
        StatementLog log;
        // The handler runs while the click on the save image is still waiting. It has to end the
        // dialog in each branch, or the click below would not return.
        auto reached = whenSaveDialogOpens([how](frmMensagem* dialog) {
            if (how == u"button")
                QTest::mouseClick(dialog->cmdCancelar, Qt::LeftButton);
            else if (how == u"escape")
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->close();
        });
        QTest::mouseClick(viewer->cmdSalvar, Qt::LeftButton);
        QVERIFY(*reached);
        QVERIFY(viewer->Editando);
        QVERIFY(viewer->cmdSalvar->isVisible());
        QCOMPARE(viewer->RichTextBox[2]->Text(), u"Novo C\r\nUm"_s);
        QVERIFY(log.starting(u"UPDATE"_s).isEmpty());
    }

    void closingInEditState() {
        const int id = db->addSong(u"T"_s, u"R"_s, u"C\r\nUm"_s);
        auto viewer = openViewer(id);
        viewer->cmdEditar_Click();
        type(viewer, u"Novo "_s);
        // Cancelar keeps the window open.
        auto reached = answerSaveDialog(&frmMensagem::cmdCancelar);
        QTest::mouseClick(viewer->cmdFechar, Qt::LeftButton);
        QVERIFY(*reached);
        // Deletions that were posted for later are carried out here. Without this, a viewer that
        // had wrongly been scheduled for deletion would still look alive in the next check.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!viewer.isNull());
        QVERIFY(viewer->isVisible());
        QVERIFY(viewer->Editando);
        // Não Salvar closes it without writing.
        reached = answerSaveDialog(&frmMensagem::cmdNaoSalvar);
        QTest::mouseClick(viewer->cmdFechar, Qt::LeftButton);
        QVERIFY(*reached);
        QTRY_VERIFY(viewer.isNull());
        QCOMPARE(column(id, u"MUSICA"_s), u"C\r\nUm"_s);
    }

    // The second version is stored empty, so the viewer shows the text of the first under v.2.
    // Saving turns it into a text of its own in MUSICA2 and leaves MUSICA alone.
    void closingInEditStateWithSalvarWritesFirst() {
        const int id = db->addSong(u"T"_s, u"R"_s, u"C\r\nUm"_s);
        auto viewer = openViewer(id);
        viewer->cmdEditar_Click();
        type(viewer, u"Novo "_s);
        auto reached = answerSaveDialog(&frmMensagem::cmdSalvar);
        QTest::mouseClick(viewer->cmdFechar, Qt::LeftButton);
        QVERIFY(*reached);
        QTRY_VERIFY(viewer.isNull());
        QCOMPARE(column(id, u"MUSICA2"_s), u"Novo C\r\nUm"_s);
        QCOMPARE(column(id, u"MUSICA"_s), u"C\r\nUm"_s);
    }

    void windowManagerCloseInEditStateAsksFirst() {
        const int id = db->addSong(u"T"_s, u"R"_s, u"C\r\nUm"_s);
        auto viewer = openViewer(id);
        viewer->cmdEditar_Click();
        type(viewer, u"Novo "_s);
        auto reached = answerSaveDialog(&frmMensagem::cmdCancelar);
        // QWidget::close returns false when the close event was refused, so the return value shows
        // that Cancelar keeps the window. After Salvar the same call must return true.
        QVERIFY(!viewer->close());
        QVERIFY(*reached);
        QVERIFY(viewer->isVisible());
        reached = answerSaveDialog(&frmMensagem::cmdSalvar);
        QVERIFY(viewer->close());
        QVERIFY(*reached);
        QCOMPARE(column(id, u"MUSICA2"_s), u"Novo C\r\nUm"_s);
    }

    void minimising() {
        const int id = db->addSong(u"T"_s, u"R"_s, u"C\r\nUm"_s);
        auto viewer = openViewer(id);
        QTest::mouseClick(viewer->cmdMinimizar, Qt::LeftButton);
        QVERIFY(viewer->isMinimized());
        QCOMPARE(prompts->calls().size(), 0);
        // The window is restored before the second half, because a later check for not being
        // minimised would otherwise fail from the start.
        viewer->showNormal();

        viewer->cmdEditar_Click();
        type(viewer, u"Novo "_s);
        auto reached = answerSaveDialog(&frmMensagem::cmdCancelar);
        QTest::mouseClick(viewer->cmdMinimizar, Qt::LeftButton);
        QVERIFY(*reached);
        QVERIFY(!viewer->isMinimized());
        QVERIFY(viewer->Editando);
        reached = answerSaveDialog(&frmMensagem::cmdSalvar);
        QTest::mouseClick(viewer->cmdMinimizar, Qt::LeftButton);
        QVERIFY(*reached);
        QVERIFY(viewer->isMinimized());
        QVERIFY(!viewer->Editando);
        // isVisibleTo asks whether the image would show if its viewer did, so the answer does not
        // depend on the minimised window.
        QVERIFY(viewer->cmdEditar->isVisibleTo(viewer));
        QCOMPARE(column(id, u"MUSICA2"_s), u"Novo C\r\nUm"_s);
    }

    void discarding() {
        const int id = db->addSong(u"T"_s, u"R"_s, u"C\r\nUm"_s);
        auto viewer = openViewer(id);
        viewer->cmdEditar_Click();
        type(viewer, u"Novo "_s);
        // No must leave everything as it was, typed text included. The same viewer is then asked
        // again with Yes, which shows that a refused discard can be repeated.
        prompts->answerMessage(MsgResult::No);
        QTest::mouseClick(viewer->cmdDescartar, Qt::LeftButton);
        QCOMPARE(prompts->calls().size(), 1);
        const PromptCall& question = prompts->calls().first();
        QCOMPARE(question.text, u"Deseja descartar as alterações realizadas?"_s);
        QCOMPARE(question.title, u"Melvora"_s);
        QCOMPARE(question.buttons, MsgButtons::YesNo);
        QCOMPARE(question.icon, MsgIcon::Question);
        QVERIFY(viewer->Editando);
        QCOMPARE(viewer->RichTextBox[2]->Text(), u"Novo C\r\nUm"_s);

        StatementLog log;
        prompts->answerMessage(MsgResult::Yes);
        QTest::mouseClick(viewer->cmdDescartar, Qt::LeftButton);
        QVERIFY(!viewer->Editando);
        QCOMPARE(viewer->RichTextBox[2]->Text(), u"C\r\nUm"_s);
        // Discarding restores the stored text from what the viewer can read, without writing to
        // the song.
        QVERIFY(log.starting(u"UPDATE"_s).isEmpty());
    }

    // Saved in another key with Salvar, both versions are stored in it: the shown one as typed,
    // the other with its chords transposed and every other character as stored, so that the
    // stored key names both (an empty version 2 stays empty: it stands for version 1).
    void transposedSaveStoresTheKeyShown_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("musica2");
        QTest::addColumn<QString>("savedMusica");
        QTest::addColumn<QString>("savedMusica2");
        // The pound sign stands between the lyric and a second chord line, and the renderer treats
        // it as a line break. So D% and Em behind it are chords too and become E% and F#m, while
        // both signs stay in the stored text.
        const QString musica = u"G  D/F#\r\nLetra 50% \u00A3"
                               u"D%  Em\r\n    Refr\u00E3o"_s;
        const QString raised = u"A  E/G#\r\nLetra 50% \u00A3"
                               u"E%  F#m\r\n    Refr\u00E3o"_s;
        // With version 2 empty, the viewer shows the text of version 1 under v.2. Saving stores
        // the raised text in MUSICA2, and MUSICA has to be raised along with it because the two
        // columns share one TOM.
        QTest::newRow("version 2 shown, stored empty") << 2 << QString() << raised << raised;
        QTest::newRow("version 2 shown") << 2 << u"G  C\r\nOutra"_s << raised << u"A  D\r\nOutra"_s;
        QTest::newRow("version 1 shown") << 1 << u"G  C\r\nOutra"_s << raised << u"A  D\r\nOutra"_s;
        QTest::newRow("version 1 shown, version 2 stored empty")
            << 1 << QString() << raised << QString();
    }
    void transposedSaveStoresTheKeyShown() {
        QFETCH(int, version);
        QFETCH(QString, musica2);
        QFETCH(QString, savedMusica);
        QFETCH(QString, savedMusica2);
        const QString musica = u"G  D/F#\r\nLetra 50% \u00A3"
                               u"D%  Em\r\n    Refr\u00E3o"_s;
        const int id = db->addSong(u"T"_s, u"R"_s, musica, musica2, u"G"_s);
        auto viewer = openViewer(id);
        if (version == 1)
            viewer->Muda_Versao();
        // Two steps take key index 8, G, to 10, A. After the save this is the stored key, so
        // Tom_Original becomes 10 and the transposition returns to 0; keeping it at 2 would raise
        // the chords twice.
        viewer->Sobe_Tom();
        viewer->Sobe_Tom();
        viewer->cmdEditar_Click();
        saveWith(viewer, &frmMensagem::cmdSalvar);
        QCOMPARE(column(id, u"TOM"_s), u"A"_s);
        QCOMPARE(column(id, u"MUSICA"_s), savedMusica);
        QCOMPARE(column(id, u"MUSICA2"_s), savedMusica2);
        QCOMPARE(viewer->Transposicao, 0);
        QCOMPARE(viewer->lblTom->text(), u"(A)"_s);
        QCOMPARE(viewer->Tom_Original, 10);
        // V: the other version shows the stored key over its chords in that key.
        viewer->Muda_Versao();
        QCOMPARE(viewer->lblTom->text(), u"(A)"_s);
        // 3 - version gives the other box, 2 for 1 and 1 for 2. An empty version 2 is expected to
        // show the text of version 1. The comparison stops at the first line, since the percent
        // and pound signs further down are stored but not shown in the rendered sheet.
        const QString otherVersion = version == 1 ? savedMusica2 : savedMusica;
        QCOMPARE(viewer->RichTextBox[std::size_t(3 - version)]->Text().section(u"\r\n"_s, 0, 0),
                 (otherVersion.isEmpty() ? savedMusica : otherVersion).section(u"\r\n"_s, 0, 0));
    }

    // A version stored empty or Null has no chords to transpose: a transposed Salvar of the
    // other one leaves it as it was stored.
    void transposedSaveLeavesAnEmptyOtherVersion_data() {
        QTest::addColumn<int>("version"); // the version shown; the other one is stored empty
        QTest::addColumn<bool>("null");
        QTest::newRow("version 1 Null") << 2 << true;
        QTest::newRow("version 1 empty") << 2 << false;
        QTest::newRow("version 2 Null") << 1 << true;
        QTest::newRow("version 2 empty") << 1 << false;
    }
    void transposedSaveLeavesAnEmptyOtherVersion() {
        QFETCH(int, version);
        QFETCH(bool, null);
        const QString shownColumn = version == 1 ? u"MUSICA"_s : u"MUSICA2"_s;
        const QString otherColumn = version == 1 ? u"MUSICA2"_s : u"MUSICA"_s;
        const QString song = u"G  D\r\nLetra"_s;
        // The song goes into the version that is shown, and the other column receives an empty
        // text.
        const int id = db->addSong(u"T"_s, u"R"_s, version == 1 ? song : QString(),
                                   version == 2 ? song : QString(), u"G"_s);
        // addSong stores an empty text for QString(), not NULL, so the NULL rows need a statement
        // of their own. It runs before the viewer opens, so that the viewer reads the NULL.
        if (null)
            db->exec(u"UPDATE MUSICA SET %1 = NULL WHERE ID = %2"_s.arg(otherColumn).arg(id));
        auto viewer = openViewer(id);
        if (version == 1)
            viewer->Muda_Versao();
        viewer->Sobe_Tom();
        viewer->Sobe_Tom();
        viewer->cmdEditar_Click();
        saveWith(viewer, &frmMensagem::cmdSalvar);
        QCOMPARE(column(id, u"TOM"_s), u"A"_s);
        QCOMPARE(column(id, shownColumn), u"A  E\r\nLetra"_s);
        // The IS NULL expression is what tells the two kinds of empty apart: it yields 1 for NULL
        // and 0 for an empty text. The next comparison accepts either, so on its own it would miss
        // a NULL that was turned into an empty text.
        QCOMPARE(column(id, otherColumn + u" IS NULL"_s), null ? u"1"_s : u"0"_s);
        QCOMPARE(column(id, otherColumn), QString());
    }

    // Salvar transposes the other version as it is stored when the save runs, not as it was
    // read at the opening: what another connection saved to it meanwhile (after the opening, or
    // while the save dialog waited) is kept, in the new key, or unchanged at transposition 0.
    void transposedSaveKeepsACorrectionOfTheOtherVersion_data() {
        QTest::addColumn<int>("version"); // the version shown and saved
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("whileDialogWaits");
        QTest::addColumn<QString>("musica2");   // as stored at the opening
        QTest::addColumn<QString>("corrected"); // the other version, as saved meanwhile
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("saved"); // the version shown, as the save stores it
        // The texts ending in Up are the same texts two semitones higher: G and C become A and D,
        // G and D become A and E. The word CORRIGIDA marks what the other connection wrote and
        // must be found again after the save.
        const QString v2 = u"G  C\r\nSegunda letra"_s;
        const QString v2Up = u"A  D\r\nSegunda letra"_s;
        const QString v1Up = u"A  E\r\nPrimeira letra"_s;
        const QString fixed = u"G  D\r\nPrimeira letra CORRIGIDA"_s;
        const QString fixedUp = u"A  E\r\nPrimeira letra CORRIGIDA"_s;
        QTest::newRow("version 1 corrected, transposed")
            << 2 << 2 << false << v2 << fixed << fixedUp << v2Up;
        QTest::newRow("version 1 corrected while the dialog waits")
            << 2 << 2 << true << v2 << fixed << fixedUp << v2Up;
        QTest::newRow("version 1 corrected, transposition 0")
            << 2 << 0 << false << v2 << fixed << fixed << v2;
        QTest::newRow("version 2 corrected, transposed")
            << 1 << 2 << false << v2 << u"G  C\r\nSegunda CORRIGIDA"_s
            << u"A  D\r\nSegunda CORRIGIDA"_s << v1Up;
        QTest::newRow("version 2 written after an opening with it empty")
            << 1 << 2 << false << QString() << u"G  C\r\nNova segunda"_s
            << u"A  D\r\nNova segunda"_s << v1Up;
        // If the save used the text read at the opening, it would bring the deleted second version
        // back, so an empty result is expected here.
        QTest::newRow("version 2 emptied after the opening")
            << 1 << 2 << false << v2 << QString() << QString() << v1Up;
    }
    void transposedSaveKeepsACorrectionOfTheOtherVersion() {
        QFETCH(int, version);
        QFETCH(int, steps);
        QFETCH(bool, whileDialogWaits);
        QFETCH(QString, musica2);
        QFETCH(QString, corrected);
        QFETCH(QString, kept);
        QFETCH(QString, saved);
        const QString otherColumn = version == 1 ? u"MUSICA2"_s : u"MUSICA"_s;
        const int id = db->addSong(u"T"_s, u"R"_s, u"G  D\r\nPrimeira letra"_s, musica2, u"G"_s);
        auto viewer = openViewer(id);
        if (version == 1)
            viewer->Muda_Versao();
        for (int step = 0; step < steps; ++step)
            viewer->Sobe_Tom();
        viewer->cmdEditar_Click();
        // Saved through a connection of its own, as another program or "Cadastro" would.
        const auto correct = [&] {
            // db stands for the other program: the viewer is not told of this write and still
            // holds the older text.
            db->exec(
                u"UPDATE MUSICA SET %1 = '%2' WHERE ID = %3"_s.arg(otherColumn, corrected).arg(id));
        };
        if (!whileDialogWaits)
            correct();
        // In the waiting row the correction arrives after the click on the save image and before
        // Salvar. The save passes if it reads the other version after the dialog has been
        // answered, not before it opens.
        auto reached = whenSaveDialogOpens([&](frmMensagem* dialog) {
            if (whileDialogWaits)
                correct();
            dialog->cmdSalvar->click();
        });
        StatementLog log;
        QTest::mouseClick(viewer->cmdSalvar, Qt::LeftButton);
        QVERIFY(*reached);
        QVERIFY(prompts->messages().isEmpty());
        // The other version is read and the song written inside one transaction.
        QVERIFY(!Funcoes::Conexao->inTransaction());
        // Gives the position of the first logged statement with this prefix. If there is none,
        // value(0) yields an empty string, which is not in the log, and the result is -1.
        const auto at = [&](const QString& prefix) {
            return log.statements.indexOf(log.starting(prefix).value(0));
        };
        QVERIFY(at(u"BEGIN"_s) >= 0);
        // The other version has to be read when there are chords to transpose, so the check is
        // skipped at 0 steps. The space after the column name keeps MUSICA from matching MUSICA2.
        // As BEGIN is at 0 or later, a SELECT that was not sent gives -1 and fails the comparison.
        if (steps != 0)
            QVERIFY(at(u"BEGIN"_s) < at(u"SELECT "_s + otherColumn + u" "_s));
        QVERIFY(at(u"BEGIN"_s) < at(u"UPDATE"_s));
        // The same reasoning covers COMMIT: a missing one would be at -1, before the UPDATE.
        QVERIFY(at(u"UPDATE"_s) < at(u"COMMIT"_s));
        QCOMPARE(column(id, otherColumn), kept);
        QCOMPARE(column(id, version == 1 ? u"MUSICA"_s : u"MUSICA2"_s), saved);
        // At 0 steps the stored key remains G; two steps up it has become A together with the
        // chords of both versions.
        QCOMPARE(column(id, u"TOM"_s), steps == 0 ? u"G"_s : u"A"_s);
        QVERIFY(!viewer->Editando);
    }

    // With the key unchanged, Salvar writes the shown version only.
    void untransposedSaveLeavesTheOtherVersion() {
        const int id = db->addSong(u"T"_s, u"R"_s, u"G\r\nUm"_s, u"G\r\nDois"_s, u"G"_s);
        auto viewer = openViewer(id);
        // One step up and one down bring the transposition back to 0. The save has to go by that
        // value, not by whether the key was ever moved, so MUSICA does not appear in the
        // statement.
        viewer->Sobe_Tom();
        viewer->Desce_Tom();
        viewer->cmdEditar_Click();
        StatementLog log;
        saveWith(viewer, &frmMensagem::cmdSalvar);
        QCOMPARE(log.starting(u"UPDATE"_s),
                 QStringList{u"UPDATE MUSICA SET TITULO = 'T', TOM = 'G',  MUSICA2 = 'G\r\nDois'  "
                             u"WHERE ID = 0"_s +
                             QString::number(id)});
    }

    // H has no index in the key table, so there is no raised name for it and TOM keeps the stored
    // H. The chords are saved as shown nonetheless, C and G as D and A.
    void unknownKeyIsSavedAsStored() {
        const int id = db->addSong(u"T"_s, u"R"_s, u"C  G\r\nLetra"_s, QString(), u"H"_s);
        auto viewer = openViewer(id);
        viewer->Sobe_Tom();
        viewer->Sobe_Tom();
        viewer->cmdEditar_Click();
        saveWith(viewer, &frmMensagem::cmdSalvar);
        QCOMPARE(column(id, u"TOM"_s), u"H"_s);
        QCOMPARE(column(id, u"MUSICA2"_s), u"D  A\r\nLetra"_s);
        QCOMPARE(viewer->lblTom->text(), u"(H)"_s);
    }

    // The ways of leaving edit state that end it successfully, each of which has to hide the
    // chords again.
    void hiddenChordsComeBackForEditing_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Salvar") << u"salvar"_s;
        QTest::newRow("Igualar e Salvar") << u"igualar"_s;
        QTest::newRow("Não Salvar") << u"nao"_s;
        QTest::newRow("discard") << u"descartar"_s;
        QTest::newRow("minimise and save") << u"minimizar"_s;
    }
    void hiddenChordsComeBackForEditing() {
        QFETCH(QString, way);
        const QString song = u"C  G\r\nPrimeira linha\r\nAm  F\r\nSegunda linha"_s;
        const int id = db->addSong(u"T"_s, u"R"_s, song);
        auto viewer = openViewer(id);
        // The chords are hidden before editing. If edit state worked on that reduced text, a save
        // would store the song without its chord lines.
        viewer->Mostra_Cifra();
        QCOMPARE(viewer->RichTextBox[2]->Text(), u"Primeira linha\r\nSegunda linha"_s);
        QTest::keyClick(viewer, Qt::Key_E, Qt::ShiftModifier);
        QVERIFY(viewer->Editando);
        // Edit state turns the chords on for its own duration. The checks at the end expect the
        // user's setting, hidden, to be back.
        QVERIFY(viewer->Mostrar_Cifras);
        QCOMPARE(viewer->RichTextBox[2]->Text(), song);
        // The text grows by its chord lines when they return, and the box must still be at the
        // top.
        QCOMPARE(viewer->RichTextBox[2]->thumb(), 0);

        if (way == u"descartar") {
            prompts->answerMessage(MsgResult::Yes);
            viewer->cmdDescartar_Click();
        } else if (way == u"minimizar") {
            // The answer is armed right before the call that opens the dialog. The discarding
            // branch arms a message answer in its place, because it asks a question and does not
            // open the save dialog.
            answerSaveDialog(&frmMensagem::cmdSalvar);
            viewer->cmdMinimizar_Click();
        } else {
            answerSaveDialog(way == u"salvar"    ? &frmMensagem::cmdSalvar
                             : way == u"igualar" ? &frmMensagem::cmdSalvarIgualar
                                                 : &frmMensagem::cmdNaoSalvar);
            viewer->cmdSalvar_Click();
        }
        QVERIFY(!viewer->Editando);
        QVERIFY(!viewer->Mostrar_Cifras);
        QCOMPARE(viewer->RichTextBox[2]->Text(), u"Primeira linha\r\nSegunda linha"_s);
        // Nothing stored lost its chord lines.
        QCOMPARE(column(id, u"MUSICA"_s), song);
        // Não Salvar and discarding write nothing, so MUSICA2 stays empty there and is left out of
        // this check.
        if (way == u"salvar" || way == u"igualar" || way == u"minimizar")
            QCOMPARE(column(id, u"MUSICA2"_s), song);
    }

    // The texts are chosen for what a rendering and a reading back could lose: blank lines, lines
    // of spaces, a final line break, indented headings, percent signs, braces, a backslash and
    // chords with accidentals or brackets.
    void unchangedSaveStoresWhatWasStored_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("saved");
        QTest::newRow("chord line first") << u"Am7  G/B\r\nQuero cantar\r\n\r\nC  G\r\nOutra"_s
                                          << u"Am7  G/B\r\nQuero cantar\r\n\r\nC  G\r\nOutra"_s;
        QTest::newRow("lyric line first, blank lines, spaces")
            << u"Quero cantar\r\n    \r\n  D  A\r\nfim"_s
            << u"Quero cantar\r\n    \r\n  D  A\r\nfim"_s;
        QTest::newRow("ends with a line break") << u"C\r\nLetra\r\n"_s << u"C\r\nLetra\r\n"_s;
        QTest::newRow("headings and percent signs kept as stored")
            << u"    refrão\r\nCem % de {amor} \\ fé"_s << u"    refrão\r\nCem % de {amor} \\ fé"_s;
        QTest::newRow("accidentals and marks") << u"E7(#9)  7(b5)  D/F#  Bb\r\nINTRO: C  G"_s
                                               << u"E7(#9)  7(b5)  D/F#  Bb\r\nINTRO: C  G"_s;
        QTest::newRow("empty song") << QString() << QString();
    }
    void unchangedSaveStoresWhatWasStored() {
        QFETCH(QString, stored);
        QFETCH(QString, saved);
        const int id = db->addSong(u"Título *um*"_s, u"R"_s, stored, stored, u"Db"_s, u"m"_s);
        auto viewer = openViewer(id);
        // The second round saves what the first one stored. A change that adds or drops something
        // at each save would show there even if the first round had hidden it.
        for (int round = 0; round < 2; ++round) {
            viewer->cmdEditar_Click();
            saveWith(viewer, &frmMensagem::cmdSalvarIgualar);
            QCOMPARE(column(id, u"MUSICA"_s), saved);
            QCOMPARE(column(id, u"MUSICA2"_s), saved);
            // Title and key are the two fields that do change: the asterisks go in the first round
            // and Db becomes C#. The second round must leave the results as they are.
            QCOMPARE(column(id, u"TITULO"_s), u"Título um"_s);
            QCOMPARE(column(id, u"TOM"_s), u"C#"_s);
        }
    }

    // A heading shows in capitals but keeps its stored letters: saved unchanged, then saved
    // transposed, it is stored as it was, and never becomes a chord line.
    void headingsKeepTheirLetters() {
        // Estrofe, Final and Coda begin with E, F and C, which are also chord letters. A save that
        // took such a heading for a chord line would alter it when transposing.
        const QString song = u"    Estrofe\r\nC  G\r\nQuero cantar\r\n    Final\r\nAm  F\r\n"
                             "    Coda\r\n    Solo"_s;
        const int id = db->addSong(u"T"_s, u"R"_s, song, QString(), u"C"_s);
        auto viewer = openViewer(id);
        ::RichTextBox* box = viewer->RichTextBox[2];
        // The heading is the first stored line but is found in block 1 of the document, so block
        // numbers are not stored line numbers.
        const QTextBlock heading = box->document()->findBlockByNumber(1);
        QCOMPARE(heading.text(), u"    Estrofe"_s);
        // Capitals are a property of the character format, and the text of the block keeps its
        // small letters. Reading the text back therefore returns the stored spelling.
        QCOMPARE(heading.begin().fragment().charFormat().fontCapitalization(), QFont::AllUppercase);
        QVERIFY(heading.begin().fragment().charFormat().fontWeight() >= QFont::Bold);

        viewer->cmdEditar_Click();
        saveWith(viewer, &frmMensagem::cmdSalvar);
        QCOMPARE(column(id, u"MUSICA2"_s), song);

        // Two steps up turn C, G, Am and F into D, A, Bm and G. The first save has already stored
        // the song in both senses needed here, as text of MUSICA2 and with key C, so this one
        // starts from transposition 0.
        viewer->Sobe_Tom();
        viewer->Sobe_Tom();
        viewer->cmdEditar_Click();
        saveWith(viewer, &frmMensagem::cmdSalvar);
        QCOMPARE(column(id, u"MUSICA2"_s),
                 u"    Estrofe\r\nD  A\r\nQuero cantar\r\n    Final\r\nBm  G\r\n"
                 "    Coda\r\n    Solo"_s);
        QCOMPARE(column(id, u"TOM"_s), u"D"_s);
    }

    // Lines typed above and below a heading, and a letter of it corrected, are stored as typed;
    // the heading's other letters stay as stored.
    void editsAroundAndInAHeading_data() {
        QTest::addColumn<int>("caret"); // into Text
        QTest::addColumn<int>("erase"); // characters removed before the caret first
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        // Caret positions count a line break as two characters. C  G and its break take 0 to 5, so
        // the heading starts at 6, and its ten characters end at 16. Position 15 lies between the
        // a and the o of Refrao, where one Backspace removes the a.
        const QString song = u"C  G\r\n    Refrao\r\nLetra"_s;
        QTest::newRow("line above")
            << 6 << 0 << u"acima\n"_s << u"C  G\r\nacima\r\n    Refrao\r\nLetra"_s;
        QTest::newRow("line below")
            << 16 << 0 << u"\nabaixo"_s << u"C  G\r\n    Refrao\r\nabaixo\r\nLetra"_s;
        QTest::newRow("letter corrected") << 15 << 1 << u"ã"_s << u"C  G\r\n    Refrão\r\nLetra"_s;
    }
    void editsAroundAndInAHeading() {
        QFETCH(int, caret);
        QFETCH(int, erase);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        const int id = db->addSong(u"T"_s, u"R"_s, u"C  G\r\n    Refrao\r\nLetra"_s);
        auto viewer = openViewer(id);
        viewer->cmdEditar_Click();
        ::RichTextBox* box = viewer->RichTextBox[2];
        // The caret is set once. Erasing and typing then move it along, as they would for a user.
        box->setSelStart(caret);
        for (int i = 0; i < erase; ++i)
            QTest::keyClick(box, Qt::Key_Backspace);
        // Characters are sent one at a time: a line break as the Return key, the others as key
        // events carrying the character as text, which also works for ã without a key code.
        for (const QChar c : typed) {
            if (c == u'\n')
                QTest::keyClick(box, Qt::Key_Return);
            else
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), {});
        }
        saveWith(viewer, &frmMensagem::cmdSalvar);
        QCOMPARE(column(id, u"MUSICA2"_s), saved);
    }

    // In edit state the box shows every "%" and every "£" of the stored text where it has them
    // (outside it, the sheet as rendered): a save stores them byte for byte, with a letter
    // corrected next to a "%", and with the chords of a transposed save.
    void storedCharactersSaved_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("unchanged, Salvar") << u"salvar"_s;
        QTest::newRow("unchanged, Igualar e Salvar") << u"igualar"_s;
        QTest::newRow("letter corrected next to a percent sign") << u"letra"_s;
        QTest::newRow("transposed") << u"transposta"_s;
    }
    void storedCharactersSaved() {
        QFETCH(QString, way);
        // The pound sign ends a line when rendered, so Am behind it stands on a chord line of its
        // own.
        const QString musica = u"C%  G\u00A3"
                               u"Am\r\n    Refr\u00E3o 100%"_s;
        const QString musica2 = u"\"alto\" 50% \u00A3"
                                u"5\tfim"_s;
        const int id = db->addSong(u"T"_s, u"R"_s, musica, musica2);
        auto viewer = openViewer(id);
        // Outside edit state the percent sign is left out and the pound sign becomes a line break,
        // so 50% £5 shows as 50, a space, a break and 5. This is why the box cannot be the source
        // of a save until edit state has filled it with the stored characters.
        QCOMPARE(viewer->RichTextBox[2]->Text(), u"\"alto\" 50 \r\n5\tfim"_s);
        QString saved = musica2;
        // Only this way uses version 1, whose text has chords: C, G and Am become D, A and Bm with
        // both signs still in place.
        if (way == u"transposta") {
            viewer->Muda_Versao();
            viewer->Sobe_Tom();
            viewer->Sobe_Tom();
            saved = u"D%  A\u00A3"
                    u"Bm\r\n    Refr\u00E3o 100%"_s;
        }
        // This local name hides the column method, hence the this-> in the calls below.
        const QString column = way == u"transposta" ? u"MUSICA"_s : u"MUSICA2"_s;
        ::RichTextBox* box = viewer->RichTextBox[std::size_t(viewer->Versao)];
        viewer->cmdEditar_Click();
        QCOMPARE(box->Text(), saved);
        if (way == u"letra") {
            // The caret stands just before the percent sign, so Backspace removes the 0 of 50 and
            // the typed 1 makes it 51%.
            box->setSelStart(int(musica2.indexOf(u'%')));
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, u"1"_s);
            saved.replace(u"50%"_s, u"51%"_s);
            QCOMPARE(box->Text(), saved);
        }
        saveWith(viewer,
                 way == u"igualar" ? &frmMensagem::cmdSalvarIgualar : &frmMensagem::cmdSalvar);
        QCOMPARE(this->column(id, column), saved);
        // Igualar e Salvar copies the shown text into MUSICA too. Salvar at transposition 0 must
        // leave MUSICA alone, and the transposed way has already been checked on that column
        // above.
        if (way == u"igualar")
            QCOMPARE(this->column(id, u"MUSICA"_s), saved);
        else if (way != u"transposta")
            QCOMPARE(this->column(id, u"MUSICA"_s), musica);
        // Viewing again, the box shows the sheet as rendered; edited and saved once more
        // without a change, nothing changes.
        QVERIFY(!viewer->Editando);
        // The rendered sheet is back after the save, so editing again has to fetch the stored
        // characters once more.
        QVERIFY(!box->Text().contains(u'%'));
        viewer->cmdEditar_Click();
        QCOMPARE(box->Text(), saved);
        saveWith(viewer, &frmMensagem::cmdSalvar);
        QCOMPARE(this->column(id, column), saved);
    }

    // Entering edit state leaves the song where the user had scrolled it.
    void editStateKeepsTheScrollPosition() {
        auto viewer = openLongSong();
        ::RichTextBox* box = viewer->RichTextBox[2];
        // Half of the maximum leaves room to move either way. The check for a thumb above 0 makes
        // sure the song is long enough to scroll, as otherwise the final comparison would hold
        // without proving anything.
        box->setThumb(box->maximumThumb() / 2);
        const int thumb = box->thumb();
        QVERIFY(thumb > 0);
        viewer->cmdEditar_Click();
        QCOMPARE(box->thumb(), thumb);
    }

    // Shift+Enter typed in edit state, and a soft break an older save left in the stored text,
    // are stored as line breaks: the chord line stays a chord line.
    void softBreaksAreSavedAsLineBreaks() {
        // U+2028 is the line separator character that Qt uses for a soft break. The box already
        // reads it as a normal line break, before editing starts.
        const int id = db->addSong(u"T"_s, u"R"_s, u"C  G\u2028Letra"_s);
        auto viewer = openViewer(id);
        ::RichTextBox* box = viewer->RichTextBox[2];
        QCOMPARE(box->Text(), u"C  G\r\nLetra"_s);
        viewer->cmdEditar_Click();
        box->setSelStart(9); // behind "Let"
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(box, u"Am"_s);
        saveWith(viewer, &frmMensagem::cmdSalvar);
        // The break typed at position 9 splits Letra into Let and ra, and Am is typed in front of
        // ra. The stored separator has become a line break as well.
        QCOMPARE(column(id, u"MUSICA2"_s), u"C  G\r\nLet\r\nAmra"_s);
        // The transposition shows which lines count as chords: C and G rise to C# and G#, while
        // Amra, which merely begins like a chord, stays a lyric.
        viewer->Sobe_Tom();
        QCOMPARE(box->Text(), u"C#  G#\r\nLet\r\nAmra"_s);
    }

    // A song that another program deleted meanwhile is no success: the failure is shown, and
    // the window stays open in edit state with the typed text; the save image, the close image
    // and the minimise image alike.
    void saveIntoADeletedSongIsNoSuccess_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("save image") << u"salvar"_s;
        QTest::newRow("close image") << u"fechar"_s;
        QTest::newRow("minimise image") << u"minimizar"_s;
    }
    void saveIntoADeletedSongIsNoSuccess() {
        QFETCH(QString, way);
        const int id = db->addSong(u"T"_s, u"R"_s, u"C\r\nUm"_s);
        auto viewer = openViewer(id);
        // With the song one step up, the save also has the other version to transpose, so the
        // missing row must be noticed on this longer path too.
        viewer->Sobe_Tom();
        viewer->cmdEditar_Click();
        type(viewer, u"Novo "_s);
        // Deleted through the test's own connection, after the viewer has read the song.
        db->exec(u"DELETE FROM MUSICA WHERE ID = %1"_s.arg(id));
        auto reached = answerSaveDialog(&frmMensagem::cmdSalvar);
        QTest::mouseClick(way == u"salvar"   ? viewer->cmdSalvar
                          : way == u"fechar" ? viewer->cmdFechar
                                             : viewer->cmdMinimizar,
                          Qt::LeftButton);
        QVERIFY(*reached);
        // The whole list is compared, so a second message would fail the test as well.
        QCOMPARE(prompts->messages(), QStringList{u"A música não existe mais no catálogo."_s});
        QCOMPARE(prompts->calls().first().title, u"Melvora"_s);
        // The count shows that the save did not put the song back by inserting it.
        QCOMPARE(db->scalar(u"SELECT COUNT(*) FROM MUSICA"_s), u"0"_s);
        // The transaction begun for the save must be over after the failure; left open, it would
        // carry over into the viewer's later statements.
        QVERIFY(!Funcoes::Conexao->inTransaction());
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QVERIFY(!viewer->isMinimized());
        QVERIFY(viewer->Editando);
        QVERIFY(viewer->cmdSalvar->isVisible());
        QCOMPARE(viewer->Transposicao, 1);
        // Novo was typed after the step up, in front of the raised chord, so the box has C# and
        // must keep it together with transposition 1.
        QCOMPARE(viewer->RichTextBox[2]->Text(), u"Novo C#\r\nUm"_s);
        QCOMPARE(viewer->lblTitulo->text(), u"T"_s);
    }

    void failingSaveStaysInEditState() {
        const int id = db->addSong(u"T"_s, u"R"_s, u"C\r\nUm"_s);
        auto viewer = openViewer(id);
        viewer->cmdEditar_Click();
        type(viewer, u"Novo "_s);
        // The trigger aborts an UPDATE of MUSICA but lets reading go on, so the failure comes from
        // the write itself. Its text must reach the message shown to the user.
        db->exec(u"CREATE TRIGGER NO_UPDATE BEFORE UPDATE ON MUSICA "
                 u"BEGIN SELECT RAISE(ABORT, 'somente leitura'); END"_s);
        saveWith(viewer, &frmMensagem::cmdSalvar);
        QCOMPARE(prompts->messages().size(), 1);
        QVERIFY(prompts->messages().first().contains(u"somente leitura"_s));
        QVERIFY(viewer->Editando);
        QCOMPARE(viewer->RichTextBox[2]->Text(), u"Novo C\r\nUm"_s);
    }
};

// This defines main for the program, so each of the two test classes is built as an executable of
// its own.
QTEST_MAIN(tst_VisualizarEdicao)
#include "tst_visualizar_edicao.moc"
