// The registration panel's controls and its loading: the empty form, a stored song (key,
// variation, category and themes shown as stored, and kept as stored by a save without a
// change), an id with no row, the version tabs and the boxes' own fonts.
#include "tst_cadastro_support.h"

#include "platform/clickable_label.h"
#include "platform/units.h"
#include "sheet/key_tables.h"

#include <QFontInfo>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

namespace {

// Reads the WindowText role of the widget's palette, so a tab or label colour is seen here only
// when it is set through the palette.
QColor textColour(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

// The two tab colours are compared with the labels' palettes through textColour(), the chord
// colour with the foreground of the text fragments that runsOf() collects.
const QColor shownTab(255, 255, 128);
const QColor hiddenTab(192, 192, 192);
const QColor chordColour(0, 102, 204);

// The key tables are globals that outlive a fixture. Left filled by an earlier test, they would
// make the checks of an empty Notas[1] depend on the order in which the tests run.
void clearKeyTables() {
    Funcoes::Notas.fill(QString());
    Funcoes::Notas_Mais.fill(QString());
}

// The formats of the box's text, one entry per fragment.
struct Run {
    // One stretch of text with a single character format. The font is the one stored in that
    // format, not the box's own font, which is what lets the tests tell typed or coloured text
    // from the box's default.
    QString text;
    QFont font;
    QColor colour;
};
// Walks the document block by block and each block fragment by fragment. An empty block has no
// fragments and adds nothing, so an empty box gives an empty list; callers that loop over the
// result need their own check that something was found.
QList<Run> runsOf(const RichTextBox* box) {
    QList<Run> runs;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            runs.append({it.fragment().text(), it.fragment().charFormat().font(),
                         it.fragment().charFormat().foreground().color()});
    return runs;
}

} // namespace

// Each test works on its own PanelFixture, which supplies the database, the main window, the
// clicks and the recorded prompts. The usual path is to add songs to the database, open the panel,
// call Inicializa_Cadastro with an id, then compare the controls, and after a save the stored
// columns, with what was put in.
class tst_CadastroCarga : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelFixture> f;

private slots:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // the songs, window or key tables of the row before it.
    void init() {
        f = std::make_unique<PanelFixture>();
        clearKeyTables();
    }
    // Runs after a failed check too, since QCOMPARE and QVERIFY just return from the test. Without
    // the reset, init() would build the next fixture while the old one still existed, because
    // make_unique runs before the assignment.
    void cleanup() { f.reset(); }

    void controlsAtCreation() {
        frmPrincipal* w = f->load();
        QWidget* panel = w->pctFrame[2];
        // Expected places in twips, turned into pixels by twipsRect. The two lyric boxes share
        // their left, top and height and differ only in width. The numbers line up: the buttons
        // are 1515 wide and 45 apart (120 + 1515 + 45 = 1680), and cmdVisualizar ends at 10620 +
        // 1515 = 12135, the right edge of the first box (120 + 12015).
        const QList<std::pair<QWidget*, QRect>> placed{
            {w->txtCadTitulo, twipsRect(120, 960, 4935, 270)},
            {w->cmbCadTom, twipsRect(5160, 960, 975, 345)},
            {w->cmbCadVariacao, twipsRect(6180, 960, 975, 345)},
            {w->cmbCadCategoria, twipsRect(7260, 960, 1635, 345)},
            {w->txtCadReferencia, twipsRect(9000, 960, 5955, 270)},
            {w->lblMostraMusica[0], twipsRect(900, 1305, 780, 240)},
            {w->lblMostraMusica[1], twipsRect(1740, 1305, 780, 240)},
            {w->cmdCadTema, twipsRect(13500, 1300, 1440, 240)},
            {w->txtCadLetra[0], twipsRect(120, 1560, 12015, 7395)},
            {w->txtCadLetra[1], twipsRect(120, 1560, 11115, 7395)},
            {w->lstCadTema, twipsRect(12240, 1560, 2715, 7230)},
            {w->cmdCadLimpar, twipsRect(120, 9060, 1515, 375)},
            {w->cmdCadSalvar, twipsRect(1680, 9060, 1515, 375)},
            {w->cmdCadIgualarSalvar, twipsRect(3240, 9060, 1515, 375)},
            {w->cmdExcluir, twipsRect(4800, 9060, 1515, 375)},
            {w->cmdVisualizar, twipsRect(10620, 9060, 1515, 375)},
        };
        for (const auto& [widget, geometry] : placed) {
            // The parent is checked first because geometry() is relative to it: the same rectangle
            // inside another container would be another place on the screen.
            QCOMPARE(widget->parentWidget(), panel);
            QCOMPARE(widget->geometry(), geometry);
        }
        // Label5 grows downwards as far as its text needs (the texts' fit has its own test).
        const QRect label5 = twipsRect(12240, 9000, 2715, 795);
        QCOMPARE(w->Label5->parentWidget(), panel);
        QCOMPARE(w->Label5->pos(), label5.topLeft());
        QCOMPARE(w->Label5->width(), label5.width());
        QVERIFY(w->Label5->height() >= label5.height());
        const QList<std::pair<QLabel*, QString>> captions{
            {w->lblCadTitulo, u"Título:"_s},
            {w->lblCadReferencia, u"Referência:"_s},
            {w->lblCadTom, u"Tom:"_s},
            {w->Label2, u"Categoria:"_s},
            {w->lblCadTema, u"Temas:"_s},
            {w->lblCadMusica, u"Música:"_s},
            {w->lblMostraMusica[0], u"Letra v.1"_s},
            {w->lblMostraMusica[1], u"Letra v.2"_s},
            {w->cmdCadTema, u"Adicionar Tema"_s},
            {w->Label5, u"Para excluir um tema acima, selecione na lista e pressione Delete."_s}};
        for (const auto& [label, caption] : captions)
            QCOMPARE(label->text(), caption);
        QCOMPARE(w->lblCadTitulo->y(), twipsToPixels(720));
        // Only the top left corner of these rectangles is used, hence their zero sizes; the
        // labels' own sizes are left unchecked here.
        QCOMPARE(w->lblCadMusica->pos(), twipsRect(120, 1305, 0, 0).topLeft());
        QCOMPARE(w->lblCadTema->pos(), twipsRect(12240, 1300, 0, 0).topLeft());
        // The ampersand marks the keyboard mnemonic and stays in what text() returns, so the
        // expected captions carry it as well.
        const QList<std::pair<QPushButton*, QString>> buttons{
            {w->cmdCadSalvar, u"&Salvar"_s},
            {w->cmdCadIgualarSalvar, u"&Igualar e Salvar"_s},
            {w->cmdCadLimpar, u"&Novo"_s},
            {w->cmdExcluir, u"&Excluir"_s},
            {w->cmdVisualizar, u"&Visualizar"_s}};
        for (const auto& [button, caption] : buttons)
            QCOMPARE(button->text(), caption);
        QVERIFY(!w->cmdVisualizar->isEnabled());
        QCOMPARE(textColour(w->Label5), QColor(128, 128, 128));
        // Version 1 shown, its tab light yellow, the other grey.
        QVERIFY(!w->txtCadLetra[0]->isHidden());
        QVERIFY(w->txtCadLetra[1]->isHidden());
        QCOMPARE(textColour(w->lblMostraMusica[0]), shownTab);
        QCOMPARE(textColour(w->lblMostraMusica[1]), hiddenTab);
        // The boxes' own fonts: the monospaced font, bold, 14.25 and 12 points.
        const std::array<double, 2> points{14.25, 12};
        for (int i = 0; i < 2; ++i) {
            const QFont font = w->txtCadLetra[std::size_t(i)]->font();
            // QFontInfo describes the font that was really matched, not the one asked for, so this
            // fails on a system where the requested font is replaced by a proportional one.
            QVERIFY(QFontInfo(font).fixedPitch());
            QVERIFY(font.bold());
            QCOMPARE(font.pointSizeF(), points[std::size_t(i)]);
        }
        // The title box's Tag carries the id of the song in the form; "0" stands for a form with
        // no song in it.
        QCOMPARE(w->txtCadTitulo->Tag, u"0"_s);
    }

    void emptyForm() {
        // The song differs from the empty form in each field checked below: key D against C,
        // category 2 against row 0, two themes against none. A field that is not reset therefore
        // shows up.
        const int id = f->db.addSong(u"Aurora"_s, u"Coral"_s, u"Am\r\nLetra"_s, QString(), u"D"_s,
                                     u"m"_s, 2, {2, 3});
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        // Filled with a stored song first, on version 2: "Cadastro" empties all of it.
        w->Inicializa_Cadastro(id);
        // Moves away from version 1, so that the tab checks at the end prove a return to it and
        // not merely an unchanged state.
        f->click(w->lblMostraMusica[1]);
        // Loading the song has filled the key tables. They are emptied again here so that the
        // check of Notas[1] below speaks of the empty form alone.
        clearKeyTables();
        f->toolbar(u"cadastro"_s);
        QVERIFY(w->pctFrame[2]->isVisible());
        QVERIFY(!w->pctFrame[0]->isVisible());
        // focusWidget() is the window's own record of its focused child, so it answers even when
        // the window is not the active one on the desktop.
        QCOMPARE(w->focusWidget(), w->txtCadTitulo);
        QCOMPARE(w->txtCadTitulo->Tag, u"0"_s);
        QVERIFY(!w->cmdVisualizar->isEnabled());
        QVERIFY(!w->cmdExcluir->isEnabled());
        QCOMPARE(w->txtCadTitulo->text(), QString());
        QCOMPARE(w->txtCadReferencia->text(), QString());
        QCOMPARE(w->txtCadLetra[0]->Text(), QString());
        QCOMPARE(w->txtCadLetra[1]->Text(), QString());
        QCOMPARE(w->cmbCadTom->ListCount(), 12);
        QCOMPARE(w->cmbCadTom->currentText(), u"C"_s);
        QCOMPARE(w->cmbCadTom->itemId(w->cmbCadTom->ListIndex()), 1.0);
        QCOMPARE(w->cmbCadVariacao->ListCount(), 14);
        // Row 0 has an empty text and means no variation; a song stored with an empty VARIACAO is
        // expected on this same row in loadThenSave.
        QCOMPARE(w->cmbCadVariacao->ListIndex(), 0);
        QCOMPARE(w->cmbCadVariacao->currentText(), QString());
        QCOMPARE(w->cmbCadCategoria->ListCount(), 2);
        QCOMPARE(w->cmbCadCategoria->itemText(0), u"Religiosa"_s);
        QCOMPARE(w->cmbCadCategoria->itemId(0), 1.0);
        QCOMPARE(w->cmbCadCategoria->itemText(1), u"Secular"_s);
        QCOMPARE(w->cmbCadCategoria->itemId(1), 2.0);
        QCOMPARE(w->cmbCadCategoria->ListIndex(), 0);
        // Compared as a list, so the order of the themes counts as well as their names.
        QCOMPARE(f->themes(), (QStringList{u"Adoração"_s, u"Louvor"_s, u"Comunhão"_s, u"Natal"_s,
                                           u"Sem Tema"_s}));
        QVERIFY(f->ticked().isEmpty());
        QVERIFY(!w->txtCadLetra[0]->isHidden());
        QVERIFY(w->txtCadLetra[1]->isHidden());
        QCOMPARE(textColour(w->lblMostraMusica[0]), shownTab);
        QCOMPARE(textColour(w->lblMostraMusica[1]), hiddenTab);
        // The empty form does not load the key tables.
        QCOMPARE(Funcoes::Notas[1], QString());
        QVERIFY(f->prompt.calls().isEmpty());
    }

    // With a single theme in the table the form ticks it by itself, whereas emptyForm expects no
    // tick among five. The rows are deleted before the panel is opened, so the list never holds
    // the other themes.
    void singleThemeIsTicked() {
        f->db.exec(u"DELETE FROM TEMA WHERE ID > 1"_s);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        QCOMPARE(f->themes(), QStringList{u"Adoração"_s});
        QCOMPARE(f->ticked(), QStringList{u"Adoração"_s});
    }

    // Filling the form is separate from showing it: Inicializa_Cadastro, given a stored id or 0,
    // must leave the search frame visible and the focus in its title box. In the tests above it is
    // the toolbar's "cadastro" that brings the panel forward.
    void neitherShowsNorFocuses() {
        const int id = f->db.addSong(u"Aurora"_s, u"Coral"_s, u"Letra"_s);
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->txtTitulo->setFocus();
        w->Inicializa_Cadastro(id);
        w->Inicializa_Cadastro(0);
        QVERIFY(w->pctFrame[0]->isVisible());
        QVERIFY(!w->pctFrame[2]->isVisible());
        QCOMPARE(w->focusWidget(), w->txtTitulo);
    }

    void typedTextTakesTheBoxFont_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("afterASong"); // the form emptied after a stored song was shown
        QTest::addColumn<double>("points");
        QTest::newRow("version 1") << 0 << false << 14.25;
        QTest::newRow("version 2") << 1 << false << 12.0;
        // These rows catch a format left behind by a loaded song: its chords are shown at 14
        // points, so text typed with that format would not have the 14.25 or 12 points of the box.
        QTest::newRow("version 1 after a song") << 0 << true << 14.25;
        QTest::newRow("version 2 after a song") << 1 << true << 12.0;
    }
    void typedTextTakesTheBoxFont() {
        QFETCH(int, box);
        QFETCH(bool, afterASong);
        QFETCH(double, points);
        const int id = f->db.addSong(u"Aurora"_s, u"Coral"_s, u"Am  G\r\nQuero cantar"_s);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        if (afterASong) {
            w->Inicializa_Cadastro(id);
            f->toolbar(u"cadastro"_s);
        }
        // The second box is hidden until its tab is clicked, and a hidden widget cannot take the
        // focus, so the click has to come before setFocus().
        f->click(w->lblMostraMusica[std::size_t(box)]);
        RichTextBox* letra = w->txtCadLetra[std::size_t(box)];
        letra->setFocus();
        PanelFixture::typeLines(letra, {u"Am G"_s, u"Quero"_s});
        // Text() joins the lines with a carriage return and a line feed, the form in which the
        // tests also store their songs.
        QCOMPARE(letra->Text(), u"Am G\r\nQuero"_s);
        const QList<Run> runs = runsOf(letra);
        // Without this check an empty list would skip the loop below and the test would pass
        // having compared nothing.
        QVERIFY(!runs.isEmpty());
        for (const Run& run : runs) {
            QVERIFY2(QFontInfo(run.font).fixedPitch(), qPrintable(run.text));
            QVERIFY2(run.font.bold(), qPrintable(run.text));
            QCOMPARE(run.font.pointSizeF(), points);
        }
    }

    // One song loaded and saved without a change: the combos show what they can, and the save
    // keeps what they cannot show.
    void loadThenSave_data() {
        QTest::addColumn<QString>("tom");
        QTest::addColumn<QString>("variacao");
        QTest::addColumn<int>("categoria");
        QTest::addColumn<QList<int>>("temas");
        QTest::addColumn<int>("tomShown");      // the key combo's row, -1 for none
        QTest::addColumn<int>("variacaoShown"); // the variation combo's row, -1 for none
        QTest::addColumn<int>("categoriaShown");
        QTest::addColumn<QStringList>("ticked");
        // The key combo's row is the number of semitones above C: E is 4, F# is 6, G is 7 and A is
        // 9. A category's row is its id less one.
        QTest::newRow("NOTA key") << u"F#"_s << u"m"_s << 1 << QList<int>{1} << 6 << 1 << 0
                                  << QStringList{u"Adoração"_s};
        // Db is not moved to the row of the same pitch: the combo shows nothing, and the save must
        // still keep "Db" as the stored spelling.
        QTest::newRow("MAIS key shows none") << u"Db"_s << QString() << 2 << QList<int>{2} << -1
                                             << 0 << 1 << QStringList{u"Louvor"_s};
        QTest::newRow("unknown key shows none") << u"Dó"_s << u"7"_s << 1 << QList<int>{1} << -1
                                                << 2 << 0 << QStringList{u"Adoração"_s};
        // Keys are matched by exact letter case, so "c" does not select the row of "C".
        QTest::newRow("key in other letter case shows none")
            << u"c"_s << QString() << 1 << QList<int>{1} << -1 << 0 << 0
            << QStringList{u"Adoração"_s};
        QTest::newRow("digits-only variation by its name, not id 7")
            << u"A"_s << u"7"_s << 1 << QList<int>{1} << 9 << 2 << 0 << QStringList{u"Adoração"_s};
        // Each combo is matched by itself: the unknown variation gives -1 while the key still
        // lands on row 9.
        QTest::newRow("unknown variation shows none") << u"A"_s << u"7(b9)"_s << 1 << QList<int>{1}
                                                      << 9 << -1 << 0 << QStringList{u"Adoração"_s};
        // The combo holds ids 1 and 2 only, so category 3 selects no row, and loadThenSave also
        // checks that no third row is added for it.
        QTest::newRow("category 3 shows none")
            << u"E"_s << u"m"_s << 3 << QList<int>{1} << 4 << 1 << -1 << QStringList{u"Adoração"_s};
        // The ids are given out of order on purpose: the ticks are expected in the list's order,
        // and the stored ids are compared after sorting.
        QTest::newRow("ticked themes")
            << u"G"_s << u"sus4"_s << 2 << QList<int>{4, 2, 5} << 7 << 10 << 1
            << QStringList{u"Louvor"_s, u"Comunhão"_s, u"Sem Tema"_s};
    }
    void loadThenSave() {
        QFETCH(QString, tom);
        QFETCH(QString, variacao);
        QFETCH(int, categoria);
        QFETCH(QList<int>, temas);
        QFETCH(int, tomShown);
        QFETCH(int, variacaoShown);
        QFETCH(int, categoriaShown);
        QFETCH(QStringList, ticked);
        // The text holds an apostrophe, accented letters, a slash chord and a blank line, all of
        // which have to come back unchanged from the box and from the database.
        const QString musica = u"Am  G/B\r\nQuero cantar d'água\r\n\r\nC  F\r\nRefrão"_s;
        const QString musica2 = u"G  D\r\nOutra letra"_s;
        const int id = f->db.addSong(u"Aurora"_s, u"Coral"_s, musica, musica2, tom, variacao,
                                     categoria, temas);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        w->Inicializa_Cadastro(id);
        QCOMPARE(w->txtCadTitulo->Tag, QString::number(id));
        QVERIFY(w->cmdVisualizar->isEnabled());
        QVERIFY(w->cmdExcluir->isEnabled());
        QCOMPARE(w->txtCadTitulo->text(), u"Aurora"_s);
        QCOMPARE(w->txtCadReferencia->text(), u"Coral"_s);
        QCOMPARE(w->cmbCadTom->ListIndex(), tomShown);
        QCOMPARE(w->cmbCadVariacao->ListIndex(), variacaoShown);
        QCOMPARE(w->cmbCadCategoria->ListIndex(), categoriaShown);
        QCOMPARE(w->cmbCadCategoria->ListCount(), 2);
        QCOMPARE(f->ticked(), ticked);
        QCOMPARE(w->txtCadLetra[0]->Text(), musica);
        QCOMPARE(w->txtCadLetra[1]->Text(), musica2);

        // Round 0 saves the song as the fixture stored it, round 1 saves what was loaded from the
        // first save's own result. Where a combo shows no row, the save has to keep the stored
        // value and not write an empty one, and it has to do so both times.
        for (int round = 0; round < 2; ++round) {
            f->click(w->cmdCadSalvar);
            QCOMPARE(f->prompt.messages().last(), u"Música Atualizada com Sucesso!"_s);
            QCOMPARE(f->stored(id, u"TOM"_s), tom);
            QCOMPARE(f->stored(id, u"VARIACAO"_s), variacao);
            QCOMPARE(f->stored(id, u"CATEGORIA"_s), QString::number(categoria));
            QCOMPARE(f->stored(id, u"MUSICA"_s), w->txtCadLetra[0]->Text());
            QCOMPARE(f->stored(id, u"MUSICA"_s), musica);
            QCOMPARE(f->stored(id, u"MUSICA2"_s), musica2);
            QStringList ids;
            for (int tema : temas)
                ids.append(QString::number(tema));
            // Sorted as text, to match the comma-separated form of storedThemes(): 4, 2, 5 becomes
            // "2,4,5". Text order equals number order here because the ids have one digit.
            ids.sort();
            QCOMPARE(f->storedThemes(id), ids.join(u','));
            // Loaded again and saved again: nothing grows, nothing is lost.
            w->Inicializa_Cadastro(id);
        }
        // Still a single row: both saves updated the song and did not insert a copy of it.
        QCOMPARE(f->count(u"MUSICA"_s), u"1"_s);
    }

    // Headings show in capitals but keep their stored letters: a save without a change, and a
    // copy of one version over the other, store them as they were.
    void headingsSavedAsStored() {
        const QString musica = u"    Estrofe\r\nC  G\r\nQuero cantar\r\n    Final"_s;
        const QString musica2 = u"    Coda\r\nAm\r\n    Solo"_s;
        const int id = f->db.addSong(u"Aurora"_s, u"Coral"_s, musica, musica2);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        w->Inicializa_Cadastro(id);
        // The heading is the first stored line and yet block 1, so the document has an extra block
        // above it. The comparisons after the save show that this block does not reach the stored
        // text.
        const QTextBlock heading = w->txtCadLetra[0]->document()->findBlockByNumber(1);
        QCOMPARE(heading.text(), u"    Estrofe"_s);
        // AllUppercase changes only how the letters are drawn; the block's text, checked just
        // above, keeps its small letters.
        QCOMPARE(heading.begin().fragment().charFormat().fontCapitalization(), QFont::AllUppercase);
        f->click(w->cmdCadSalvar);
        QCOMPARE(f->stored(id, u"MUSICA"_s), musica);
        QCOMPARE(f->stored(id, u"MUSICA2"_s), musica2);
        // Version 1 is the one on show after a load, and its text is expected in both columns
        // afterwards.
        f->click(w->cmdCadIgualarSalvar);
        QCOMPARE(f->stored(id, u"MUSICA"_s), musica);
        QCOMPARE(f->stored(id, u"MUSICA2"_s), musica);
    }

    // The boxes show every "%" and every "£" of the stored text where it has them: a save
    // without a change stores both versions byte for byte, and so does a copy of one over the
    // other; a letter corrected next to a "%" is stored with it.
    void storedCharactersSavedUnchanged() {
        const QString musica = u"\"alto\" 50% \u00A3"
                               u"5\tfim"_s;
        const QString musica2 = u"C%  G\u00A3    Refr\u00E3o 100%\r\nCem% de amor"_s;
        const int id = f->db.addSong(u"Aurora"_s, u"Coral"_s, musica, musica2);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        // The song is loaded at the start of each round, so the second round reads back what the
        // first one saved.
        for (int round = 0; round < 2; ++round) {
            w->Inicializa_Cadastro(id);
            QCOMPARE(w->txtCadLetra[0]->Text(), musica);
            QCOMPARE(w->txtCadLetra[1]->Text(), musica2);
            f->click(w->cmdCadSalvar);
            QCOMPARE(f->prompt.messages().last(), u"Música Atualizada com Sucesso!"_s);
            QCOMPARE(f->stored(id, u"MUSICA"_s), musica);
            QCOMPARE(f->stored(id, u"MUSICA2"_s), musica2);
        }

        RichTextBox* box = w->txtCadLetra[1];
        w->lblMostraMusica_Click(1);
        box->setFocus();
        // Puts the caret between "m" and "%": "m%" starts at 25 in the text, so the position is
        // 26. The carriage return and the line feed at 21 and 22 each count as one position.
        // Backspace then removes the "m" and the typed "n" takes its place.
        box->setSelStart(int(musica2.indexOf(u"m%"_s)) + 1);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, u"n"_s);
        // replace() changes the string it is called on, so it works on a copy of the constant
        // original.
        const QString corrected = QString(musica2).replace(u"Cem%"_s, u"Cen%"_s);
        QCOMPARE(box->Text(), corrected);
        f->click(w->cmdCadSalvar);
        QCOMPARE(f->stored(id, u"MUSICA"_s), musica);
        QCOMPARE(f->stored(id, u"MUSICA2"_s), corrected);

        // Version 1 is brought back to the front before the copy, and both columns are then
        // expected to hold its text, the correction in version 2 being overwritten.
        w->lblMostraMusica_Click(0);
        f->click(w->cmdCadIgualarSalvar);
        QCOMPARE(f->stored(id, u"MUSICA"_s), musica);
        QCOMPARE(f->stored(id, u"MUSICA2"_s), musica);
    }

    // A song with no second version shows the first one in both boxes. Only the display is checked
    // here, as nothing is saved.
    void emptyVersion2ShowsVersion1() {
        const int id = f->db.addSong(u"Aurora"_s, u"Coral"_s, u"C\r\nLetra"_s, QString());
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        w->Inicializa_Cadastro(id);
        QCOMPARE(w->txtCadLetra[1]->Text(), u"C\r\nLetra"_s);
    }

    void chordsColouredOnTheFirstLoad() {
        const int id = f->db.addSong(u"Aurora"_s, u"Coral"_s, u"Am  G\r\nQuero cantar"_s);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        // Opening the panel leaves the tables empty, and the first song load has to fill them
        // before it colours the text; otherwise the chords of that first song would stay plain.
        // Entry 1 is the first key, C.
        QCOMPARE(Funcoes::Notas[1], QString());
        w->Inicializa_Cadastro(id);
        QCOMPARE(Funcoes::Notas[1], u"C"_s);
        bool chordSeen = false;
        // Runs are found by what they contain, since a fragment may also take in the spaces or
        // chords next to "Am". The lyric line must not have the chord colour.
        for (const Run& run : runsOf(w->txtCadLetra[0])) {
            if (run.text.contains(u"Am"_s)) {
                chordSeen = true;
                QCOMPARE(run.colour, chordColour);
                QVERIFY(run.font.bold());
                QCOMPARE(run.font.pointSizeF(), 14.0); // font step -6
            } else if (run.text.contains(u"Quero"_s)) {
                QVERIFY(run.colour != chordColour);
            }
        }
        // Fails when no fragment contains "Am", a case in which the loop's own chord checks would
        // never run.
        QVERIFY(chordSeen);
    }

    void idWithNoRowChangesOnlyTheTabs() {
        const int id = f->db.addSong(u"Aurora"_s, u"Coral"_s, u"Am\r\nLetra"_s, u"Dois"_s, u"D"_s,
                                     u"m"_s, 2, {2});
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        w->Inicializa_Cadastro(id);
        f->click(w->lblMostraMusica[1]);
        // The database holds one song, so id + 100 has no row. The call must leave the title, key,
        // category, ticks and Tag of the song already in the form, and only switch from version 2,
        // clicked just before, to version 1.
        w->Inicializa_Cadastro(id + 100);
        QCOMPARE(w->txtCadTitulo->Tag, QString::number(id));
        QCOMPARE(w->txtCadTitulo->text(), u"Aurora"_s);
        QCOMPARE(w->txtCadLetra[1]->Text(), u"Dois"_s);
        QCOMPARE(w->cmbCadTom->currentText(), u"D"_s);
        QCOMPARE(w->cmbCadCategoria->ListIndex(), 1);
        QCOMPARE(f->ticked(), QStringList{u"Louvor"_s});
        QVERIFY(w->cmdExcluir->isEnabled());
        // The common last step: version 1 shown.
        QVERIFY(!w->txtCadLetra[0]->isHidden());
        QVERIFY(w->txtCadLetra[1]->isHidden());
        QCOMPARE(textColour(w->lblMostraMusica[0]), shownTab);

        // On an empty form too.
        f->toolbar(u"cadastro"_s);
        // Here the form has no song to keep: the Tag stays "0", the delete button stays disabled
        // and the key stays on C.
        w->Inicializa_Cadastro(id + 100);
        QCOMPARE(w->txtCadTitulo->Tag, u"0"_s);
        QVERIFY(!w->cmdExcluir->isEnabled());
        QCOMPARE(w->cmbCadTom->currentText(), u"C"_s);
    }

    void tabs() {
        const int id = f->db.addSong(u"Aurora"_s, u"Coral"_s, u"Um"_s, u"Dois"_s);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        w->Inicializa_Cadastro(id);
        // The focus is put on a field outside the boxes, to check that a click on a tab label
        // switches the box without taking the focus along.
        w->txtCadReferencia->setFocus();
        f->click(w->lblMostraMusica[1]);
        QVERIFY(w->txtCadLetra[0]->isHidden());
        QVERIFY(!w->txtCadLetra[1]->isHidden());
        QCOMPARE(textColour(w->lblMostraMusica[0]), hiddenTab);
        QCOMPARE(textColour(w->lblMostraMusica[1]), shownTab);
        QCOMPARE(w->focusWidget(), w->txtCadReferencia);
        QCOMPARE(w->txtCadLetra[0]->Text(), u"Um"_s);
        QCOMPARE(w->txtCadLetra[1]->Text(), u"Dois"_s);
        // A second click on the tab already shown must not act as a toggle: version 2 stays
        // visible.
        f->click(w->lblMostraMusica[1]);
        QVERIFY(!w->txtCadLetra[1]->isHidden());
        f->click(w->lblMostraMusica[0]);
        QVERIFY(!w->txtCadLetra[0]->isHidden());
        QVERIFY(w->txtCadLetra[1]->isHidden());
        QCOMPARE(textColour(w->lblMostraMusica[0]), shownTab);
        QCOMPARE(w->focusWidget(), w->txtCadReferencia);
    }
};

// Supplies main(), which runs the private slots above as tests. The moc output is included after
// it because a Q_OBJECT class declared in a .cpp file needs its generated code in the same
// translation unit.
QTEST_MAIN(tst_CadastroCarga)
#include "tst_cadastro_carga.moc"
