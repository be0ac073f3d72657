// The set-list editor on the real panel: its controls, the preparation by "Lista", the available
// songs and their filter, adding, removing and moving with the remembered index, the keys of the
// chosen list, "&Limpar", the dates and "&Salvar", with saves that fail half way.
#include "tst_lista_fixture.h"

#include "platform/clickable_label.h"
#include "platform/units.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both texts are compared whole against what the prompt recorded, so a change of wording in the
// program has to be repeated here. The refusal is one text for two causes: an empty name and an
// unusable date end in the same message.
const QString refusal = u"Preencha o nome e a data da lista corretamente."_s;
// The same question is expected from two paths, mnuLista_Click and the click on cmdLimpar, and in
// both it depends on the flag that marks the chosen list as modified.
const QString question = u"Deseja descartar as modificações na lista?"_s;

// Gives the current day in the form that the date box displays, with leading zeros, so that 5
// March 2010 becomes 05/03/2010. A new or reset list is expected to carry this date.
QString today() {
    return QDate::currentDate().toString(u"dd/MM/yyyy"_s);
}

// QTest::keyClick sends the press of a held Shift or Ctrl as an event of its own before the key
// itself. A Shift+Up made here therefore reaches the list as Shift and then Up, and the Shift
// press by itself already raises the modified flag.
void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(widget, key, modifiers);
}

// Shift's own press and release as X11 delivers them: one event each, carrying the modifiers
// held before the press (none for Shift pressed alone, Shift for the other Shift key pressed
// while one is held). QTest::keyPress would send a press of Shift of its own first.
void pressShiftAsX11(QWidget* widget, Qt::KeyboardModifiers heldBefore) {
    // sendEvent delivers synchronously, so the events can live on the stack. The press has to
    // carry the state before it: for Shift pressed alone that is no modifier, which a handler
    // testing only for ShiftModifier would not recognise. The release carries Shift, because the
    // key is still down when it is released.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, heldBefore);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, heldBefore | Qt::ShiftModifier);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace

// Drives the set-list panel through real clicks and key presses, then compares the widgets, the
// recorded prompts and the rows in the database. Tests prepare songs and lists first, open the
// panel, act, and check. The modified flag is the Tag of lstMusicasSelecionadas: tests set it to
// "0" just before the action under test and read it back through f->flag(). The Tag of txtNome
// holds the id of the list being edited, or "0" for a new one, and decides between insert and
// update on saving.
class tst_ListaEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<SetListFixture> f;
    // Ids of the four songs, written by addNumberSongs. Qt Test runs all the slots on one object,
    // so the values outlast a test. A test that has not called addNumberSongs must not rely on
    // them.
    int um = 0, dois = 0, tres = 0, quatro = 0;

    // Four songs of category 1 and theme 1, titled so that the filter finds each alone.
    void addNumberSongs() {
        // The filter matches the start of a title, so "tr" finds Tres although Quatro also
        // contains those letters. The distinct references R1 to R4 let a row be recognised in
        // full.
        um = f->db.addSong(u"Um"_s, u"R1"_s);
        dois = f->db.addSong(u"Dois"_s, u"R2"_s);
        tres = f->db.addSong(u"Tres"_s, u"R3"_s);
        quatro = f->db.addSong(u"Quatro"_s, u"R4"_s);
    }
    // The songs go in before the panel opens, because opening it is what reads the available
    // songs. Callers check the returned window with QVERIFY before they use it.
    frmPrincipal* openWithNumbers() {
        addNumberSongs();
        return f->openLista();
    }
    // Builds the expected rows of either song list from titles, keeping their order and repeats:
    // {Um, Um} gives "Um - R1" twice. A title outside the four gets an empty reference, since the
    // lookup in the const hash yields a default value.
    QStringList numbers(const QStringList& titles) const {
        QStringList rows;
        const QHash<QString, QString> refs{
            {u"Um"_s, u"R1"_s}, {u"Dois"_s, u"R2"_s}, {u"Tres"_s, u"R3"_s}, {u"Quatro"_s, u"R4"_s}};
        for (const QString& title : titles)
            rows.append(title + u" - "_s + refs[title]);
        return rows;
    }

private slots:
    // Qt Test calls init and cleanup around each data row as well as around each plain test.
    // cleanup also runs after a failed check, so the old fixture is gone before the next one is
    // built.
    void init() { f = std::make_unique<SetListFixture>(); }
    void cleanup() { f.reset(); }

    // Fixes the look and the starting state of the panel without changing anything: captions,
    // tooltips, images, selection modes and positions. Moving or renaming a control in the program
    // has to be matched here.
    void controls() {
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        QCOMPARE(w->lblNome->text(), u"Nome:"_s);
        QCOMPARE(w->lblData->text(), u"Data:"_s);
        QCOMPARE(w->lblMusicas->text(), u"Músicas:"_s);
        QCOMPARE(w->optTipo[0]->text(), u"Religiosas"_s);
        QCOMPARE(w->optTipo[1]->text(), u"Seculares"_s);
        QVERIFY(w->optTipo[0]->isChecked());
        QCOMPARE(w->cmdLimpar->text(), u"&Limpar"_s);
        QCOMPARE(w->cmdSalvar->text(), u"&Salvar"_s);
        QCOMPARE(w->txtNome->Tag, u"0"_s);
        // In a Qt input mask 9 allows a digit but does not demand one, and the underscore is shown
        // for an empty position. The box can therefore hold an unfinished date, which is why
        // saving has to check it.
        QCOMPARE(w->txtData->inputMask(), u"99/99/9999;_"_s);
        QCOMPARE(w->lblLista->text(), u"0 Música(s) Selecionada(s)"_s);
        // Only the two moves carry tooltips.
        QCOMPARE(w->cmdUp->toolTip(), u"Sobe a música selecionada"_s);
        QCOMPARE(w->cmdDown->toolTip(), u"Desce a música selecionada"_s);
        // The element type is spelled out because the widgets have different classes and a braced
        // list could not deduce a common one.
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 w->txtNome, w->txtData, w->cmbTema, w->txtFiltro, w->lstMusicasLista,
                 w->lstMusicasSelecionadas, w->cmdAdicionar, w->cmdRemover, w->cmdLimpar,
                 w->cmdSalvar})
            QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->objectName()));
        // A null pixmap would mean that the image was not loaded. The size agrees with the 330
        // twips in the table below: at 15 twips to the pixel, 330 / 15 = 22.
        for (ClickableLabel* image : {w->cmdAdicionar, w->cmdRemover, w->cmdUp, w->cmdDown}) {
            QVERIFY(!image->pixmap().isNull());
            QCOMPARE(image->size(), QSize(22, 22));
        }
        QCOMPARE(w->lstMusicasLista->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(w->lstMusicasSelecionadas->selectionMode(), QAbstractItemView::SingleSelection);

        // Positions are given in twips and converted by twipsRect. geometry() is relative to the
        // parent widget, so the numbers mean something only together with the check that the
        // parent is pctFrame[1].
        const QList<std::pair<QWidget*, QRect>> places{
            {w->lblNome, twipsRect(120, 720, 5295, 240)},
            {w->txtNome, twipsRect(120, 960, 5295, 285)},
            {w->lblData, twipsRect(5640, 720, 1275, 240)},
            {w->txtData, twipsRect(5640, 960, 1275, 285)},
            {w->lstMusicasLista, twipsRect(120, 2160, 6495, 2190)},
            {w->cmdAdicionar, twipsRect(7200, 2760, 330, 330)},
            {w->cmdRemover, twipsRect(7200, 3180, 330, 330)},
            {w->lstMusicasSelecionadas, twipsRect(8040, 1560, 6615, 2730)},
            {w->cmdUp, twipsRect(14700, 1560, 330, 330)},
            {w->cmdDown, twipsRect(14700, 3960, 330, 330)},
            {w->cmdLimpar, twipsRect(11880, 4800, 1455, 375)},
            {w->cmdSalvar, twipsRect(13545, 4800, 1455, 375)},
            {w->lstLista, twipsRect(165, 5400, 14835, 4155)},
        };
        for (const auto& [widget, rect] : places) {
            QCOMPARE(widget->parentWidget(), w->pctFrame[1]);
            QCOMPARE(widget->geometry(), rect);
        }
        // For these controls the height is left unchecked, and for some the width too. The 1
        // passed to twipsRect only fills the argument, since nothing but the top left corner is
        // taken from the result.
        QCOMPARE(w->cmbTema->geometry().topLeft(), twipsRect(120, 1560, 6495, 1).topLeft());
        QCOMPARE(w->cmbTema->width(), twipsToPixels(6495));
        QCOMPARE(w->txtFiltro->geometry().topLeft(), twipsRect(120, 1920, 1, 1).topLeft());
        QCOMPARE(w->optTipo[0]->pos(), twipsRect(960, 1320, 1, 1).topLeft());
        QCOMPARE(w->optTipo[1]->pos(), twipsRect(2160, 1320, 1, 1).topLeft());
        QCOMPARE(w->lblLista->pos(), twipsRect(8040, 1320, 1, 1).topLeft());
        // Every control lies inside the panel.
        for (QWidget* child : w->pctFrame[1]->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(w->pctFrame[1]->rect().contains(child->geometry()),
                     qPrintable(child->objectName()));
    }

    // Opens the panel twice. The first pass checks a fresh start; the second changes both the
    // database and the panel, to separate what mnuLista_Click reads anew from what it leaves
    // alone.
    void listaPreparesThePanel() {
        f->db.addSong(u"Aurora"_s, u"Coral"_s);
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        QCOMPARE(f->prompt.calls().size(), 0);
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->txtNome));
        QCOMPARE(w->txtData->displayText(), today());
        QCOMPARE(w->cmbTema->itemText(0), u"TODAS"_s);
        // TODAS, the row for no restriction by theme, carries the id 0. The count of 6 is this row
        // plus the five themes present at the start, so one inserted theme makes it 7 below.
        QCOMPARE(w->cmbTema->itemId(0), 0.0);
        QCOMPARE(w->cmbTema->ListCount(), 6);
        QCOMPARE(w->cmbTema->ListIndex(), 0);
        QCOMPARE(f->available(), QStringList{u"Aurora - Coral"_s});
        QCOMPARE(w->lblMusicasEncontradas->text(), u"1 Música(s) disponível(is)"_s);
        QCOMPARE(w->lblResultado2->text(), u"0 Registro(s) Encontrado(s)."_s);

        // Built again: the saved lists, the themes and the available songs are read anew, the
        // filter and the options keep what they held.
        f->click(w->optTipo[1]);
        w->txtFiltro->setText(u"s"_s);
        // Sol belongs to category 2 and starts with "s", so it is listed only if both the second
        // option and the filter survive the rebuild. Aurora fails both conditions and has to
        // disappear.
        f->db.addSong(u"Sol"_s, u"Banda"_s, {}, {}, u"C"_s, {}, 2, {2});
        f->db.exec(u"INSERT INTO TEMA (DESCRICAO, ORDEM) VALUES ('Paz', 9)"_s);
        f->addList(u"Culto"_s, u"2010-03-05"_s);
        // Moves the theme away from TODAS first; otherwise an index of 0 after the rebuild would
        // not prove that the theme was reset.
        w->cmbTema->setListIndex(2);
        w->mnuLista_Click();
        QCOMPARE(w->cmbTema->ListCount(), 7);
        QCOMPARE(w->cmbTema->itemText(6), u"Paz"_s);
        QCOMPARE(w->cmbTema->ListIndex(), 0);
        QVERIFY(w->optTipo[1]->isChecked());
        QCOMPARE(w->txtFiltro->text(), u"s"_s);
        QCOMPARE(f->available(), QStringList{u"Sol - Banda"_s});
        QCOMPARE(w->lblResultado2->text(), u"1 Registro(s) Encontrado(s)."_s);
    }

    // With a single theme in the catalogue the combo starts on that theme instead of on TODAS. The
    // song is put in theme 2 explicitly, because the default theme 1 has just been deleted.
    void oneThemeIsSelected() {
        f->db.exec(u"DELETE FROM TEMA WHERE ID <> 2"_s);
        f->db.addSong(u"Aurora"_s, u"Coral"_s, {}, {}, u"C"_s, {}, 1, {2});
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        QCOMPARE(w->cmbTema->ListCount(), 2);
        QCOMPARE(w->cmbTema->itemText(0), u"TODAS"_s);
        QCOMPARE(w->cmbTema->ListIndex(), 1);
        QCOMPARE(w->cmbTema->currentText(), u"Louvor"_s);
        QCOMPARE(f->available(), QStringList{u"Aurora - Coral"_s});
    }

    void listaWithUnsavedChanges_data() {
        QTest::addColumn<bool>("discard");
        QTest::newRow("No keeps the list") << false;
        QTest::newRow("Yes starts a new one") << true;
    }
    // Both answers have to leave the panel visible, the focus on the name and the saved lists read
    // again. The answer decides only whether the editor keeps its contents or starts a new list.
    void listaWithUnsavedChanges() {
        QFETCH(bool, discard);
        frmPrincipal* w = openWithNumbers();
        QVERIFY(w);
        f->chooseByTitle({u"Um"_s, u"Dois"_s});
        w->txtNome->setText(u"Culto"_s);
        // The "7" is a marker, not the id of a list stored here. It shows whether the id in the
        // Tag is kept on No and set back to "0" on Yes.
        w->txtNome->Tag = u"7"_s;
        w->Escreve_Maskedit(w->txtData, u"05/03/2010"_s);
        // The flag comes from choosing the two songs. Setting the name, its Tag or the date does
        // not raise it, as limparAsksOnlyWhileModified shows.
        QCOMPARE(f->flag(), u"1"_s);
        f->addList(u"Nova"_s, u"2011-01-01"_s);

        // The answer is given before the call, because the question is asked and answered inside
        // mnuLista_Click.
        f->prompt.answerMessage(discard ? MsgResult::Yes : MsgResult::No);
        w->mnuLista_Click();
        QCOMPARE(f->prompt.messages(), QStringList{question});
        QVERIFY(w->pctFrame[1]->isVisible());
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->txtNome));
        QCOMPARE(w->lblResultado2->text(), u"1 Registro(s) Encontrado(s)."_s);
        if (discard) {
            QCOMPARE(w->txtNome->text(), QString());
            QCOMPARE(w->txtNome->Tag, u"0"_s);
            QCOMPARE(w->txtData->displayText(), today());
            QCOMPARE(f->chosen(), QStringList());
            QCOMPARE(f->flag(), u"0"_s);
        } else {
            QCOMPARE(w->txtNome->text(), u"Culto"_s);
            QCOMPARE(w->txtNome->Tag, u"7"_s);
            QCOMPARE(w->txtData->displayText(), u"05/03/2010"_s);
            QCOMPARE(f->chosen(), numbers({u"Um"_s, u"Dois"_s}));
            QCOMPARE(w->lblLista->text(), u"2 Música(s) Selecionada(s)"_s);
            QCOMPARE(f->flag(), u"1"_s);
        }
    }

    // Each row gives the typed filter, the index of the option, the theme and the expected songs.
    // Option index 0 stands for category 1 and index 1 for category 2, which is why "category"
    // finds Aleluia.
    void filter_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("tema");
        QTest::addColumn<QStringList>("found");
        // The expected order ignores case: alvorada comes before Arco and Aurora, while a plain
        // binary sort would put the small letter last. Brisa and Davila contain an "a" but are
        // missing, since the match is at the start of the title.
        const QStringList aSongs{u"alvorada - Banda"_s, u"Arco - Y"_s, u"Aurora - Coral"_s};
        QTest::newRow("small letter") << u"a"_s << 0 << u"TODAS"_s << aSongs;
        QTest::newRow("capital letter") << u"A"_s << 0 << u"TODAS"_s << aSongs;
        QTest::newRow("theme") << u"a"_s << 0 << u"Louvor"_s << QStringList{u"alvorada - Banda"_s};
        QTest::newRow("category") << u"a"_s << 1 << u"TODAS"_s
                                  << QStringList{u"Aleluia - Secular"_s};
        QTest::newRow("quote and accent")
            << u"D'Á"_s << 0 << u"TODAS"_s << QStringList{u"D'Ávila canta - R"_s};
        QTest::newRow("percent is a wildcard")
            << u"B%a"_s << 0 << u"TODAS"_s << QStringList{u"Brisa - Coral"_s};
        // One arbitrary character and then an r: this fits Arco and Brisa. Aurora has its r in
        // third place and shows that the pattern is tied to the start.
        QTest::newRow("underscore is a wildcard")
            << u"_r"_s << 0 << u"TODAS"_s << QStringList{u"Arco - Y"_s, u"Brisa - Coral"_s};
        QTest::newRow("nothing") << u"zz"_s << 0 << u"TODAS"_s << QStringList();
    }
    // Checks that category, theme and text restrict the songs together. Davila is there as a decoy
    // for "D'Á", so that losing the quote or the accent would be noticed.
    void filter() {
        QFETCH(QString, filter);
        QFETCH(int, tipo);
        QFETCH(QString, tema);
        QFETCH(QStringList, found);
        f->db.addSong(u"Aurora"_s, u"Coral"_s);
        f->db.addSong(u"alvorada"_s, u"Banda"_s, {}, {}, u"C"_s, {}, 1, {2});
        f->db.addSong(u"Brisa"_s, u"Coral"_s);
        f->db.addSong(u"Arco"_s, u"Y"_s);
        f->db.addSong(u"D'Ávila canta"_s, u"R"_s);
        f->db.addSong(u"Davila"_s, u"R"_s);
        f->db.addSong(u"Aleluia"_s, u"Secular"_s, {}, {}, u"C"_s, {}, 2, {1, 2});
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        f->click(w->optTipo[tipo]);
        w->cmbTema->setCurrentIndex(w->cmbTema->findText(tema));
        typeText(w->txtFiltro, filter);
        QCOMPARE(w->txtFiltro->text(), filter);
        // An empty result is shown as a row of text inside the list itself, so the list is not
        // empty although the label counts 0 songs. That row is not selected automatically, unlike
        // a single real match.
        QCOMPARE(f->available(),
                 found.isEmpty() ? QStringList{u"Não há dados a serem mostrados."_s} : found);
        QCOMPARE(w->lblMusicasEncontradas->text(),
                 QString::number(found.size()) + u" Música(s) disponível(is)"_s);
        // One song left is selected, ready for Enter.
        QCOMPARE(w->lstMusicasLista->selectedIndex(), found.size() == 1 ? 0 : -1);
    }

    void enterAddsTheOneMatch_data() {
        QTest::addColumn<bool>("inList");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return in the filter") << false << int(Qt::Key_Return) << 0;
        QTest::newRow("keypad Enter in the filter")
            << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Ctrl+Return in the filter")
            << false << int(Qt::Key_Return) << int(Qt::ControlModifier);
        QTest::newRow("Return in the list") << true << int(Qt::Key_Return) << 0;
        QTest::newRow("keypad Enter in the list")
            << true << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    // Runs the same addition from the filter box and from the list, with Return, keypad Enter and
    // Ctrl+Return. In each case the key has to act on the one row that the filter left selected.
    void enterAddsTheOneMatch() {
        QFETCH(bool, inList);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        frmPrincipal* w = openWithNumbers();
        QVERIFY(w);
        typeText(w->txtFiltro, u"tr"_s);
        QCOMPARE(w->lstMusicasLista->selectedIndex(), 0);
        QWidget* target = inList ? static_cast<QWidget*>(w->lstMusicasLista) : w->txtFiltro;
        target->setFocus();
        // The second round shows that the filter and the selection survive an addition, and that
        // the same song may be chosen again.
        for (int round = 1; round <= 2; ++round) {
            pressKey(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(f->chosen().size(), round);
            QCOMPARE(f->ids(w->lstMusicasSelecionadas).last(), double(tres));
        }
        QCOMPARE(f->chosen(), numbers({u"Tres"_s, u"Tres"_s}));
        QCOMPARE(w->lblLista->text(), u"2 Música(s) Selecionada(s)"_s);
        QCOMPARE(f->flag(), u"1"_s);
        // The added rows are not selected.
        QCOMPARE(w->lstMusicasSelecionadas->selectedIndex(), -1);
    }

    void addingNothing_data() {
        QTest::addColumn<QString>("filter");
        QTest::newRow("no row selected") << u"d"_s; // Dois and Doze
        QTest::newRow("the nothing-found row selected") << u"zz"_s;
    }
    // Enter with nothing to add has to leave the chosen list empty. The flag is nevertheless
    // expected to go from "0" to "1", so Enter counts as a modification even when no song was
    // added.
    void addingNothing() {
        QFETCH(QString, filter);
        frmPrincipal* w = openWithNumbers();
        QVERIFY(w);
        // Doze is stored after the panel was opened, so it can appear only because typing in the
        // filter queries the database again. With Dois it makes two matches for "d", and then no
        // row is selected.
        f->db.addSong(u"Doze"_s, u"R"_s);
        typeText(w->txtFiltro, filter);
        if (filter == u"zz")
            f->clickRow(w->lstMusicasLista, 0);
        QCOMPARE(w->lstMusicasLista->selectedIndex(), filter == u"zz" ? 0 : -1);
        // The invented text shows that the label is written again even when the number of songs
        // has not changed.
        w->lblLista->setText(u"x"_s);
        QCOMPARE(f->flag(), u"0"_s);
        QTest::keyClick(w->txtFiltro, Qt::Key_Return);
        QCOMPARE(f->chosen(), QStringList());
        QCOMPARE(f->flag(), u"1"_s);
        QCOMPARE(w->lblLista->text(), u"0 Música(s) Selecionada(s)"_s);
    }

    // The available songs are sorted by title, so row 3 is Um and row 1 is Quatro. The chosen list
    // instead keeps the order of adding, and its rows carry the ids of the songs.
    void addByButtonAndDoubleClick() {
        frmPrincipal* w = openWithNumbers();
        QVERIFY(w);
        QCOMPARE(f->available(), numbers({u"Dois"_s, u"Quatro"_s, u"Tres"_s, u"Um"_s}));
        f->clickRow(w->lstMusicasLista, 3);
        f->click(w->cmdAdicionar);
        f->doubleClickRow(w->lstMusicasLista, 1);
        QCOMPARE(f->chosen(), numbers({u"Um"_s, u"Quatro"_s}));
        QCOMPARE(f->ids(w->lstMusicasSelecionadas), (QList<double>{double(um), double(quatro)}));
    }

    // The scenario number picks a branch of the switch in removalsAndMoves. The selected column is
    // the row selected in the widget, and indice is the separately remembered Indice_Selecionado.
    // The two can differ, as in the row after Limpar, where nothing is selected but 3 is still
    // remembered.
    void removalsAndMoves_data() {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("flag");
        QTest::newRow("removing the last of three selects the new last")
            << 0 << QStringList{u"Um"_s, u"Dois"_s} << 1 << 1 << u"1"_s;
        QTest::newRow("removing the only song leaves no selection")
            << 1 << QStringList() << -1 << -1 << u"1"_s;
        QTest::newRow("after Limpar a remembered 3 moves nothing")
            << 2 << QStringList{u"Um"_s, u"Dois"_s} << -1 << 3 << u"1"_s;
        QTest::newRow("Shift+Up on the first row moves nothing")
            << 3 << QStringList{u"Um"_s, u"Dois"_s, u"Tres"_s} << 0 << 0 << u"1"_s;
        QTest::newRow("Shift+Down moves and is swallowed")
            << 4 << QStringList{u"Dois"_s, u"Um"_s, u"Tres"_s} << 1 << 1 << u"1"_s;
        QTest::newRow("Shift alone sets the flag")
            << 5 << QStringList{u"Um"_s, u"Dois"_s, u"Tres"_s} << 1 << 1 << u"1"_s;
        QTest::newRow("the other Shift pressed while one is held sets the flag")
            << 12 << QStringList{u"Um"_s, u"Dois"_s, u"Tres"_s} << 1 << 1 << u"1"_s;
        QTest::newRow("focus with no selection forgets the index")
            << 6 << QStringList{u"Um"_s, u"Dois"_s} << -1 << -1 << u"1"_s;
        QTest::newRow("Up moves the remembered song")
            << 7 << QStringList{u"Um"_s, u"Tres"_s, u"Dois"_s} << 1 << 1 << u"1"_s;
        QTest::newRow("Delete on the keypad removes")
            << 8 << QStringList{u"Dois"_s} << 0 << 0 << u"1"_s;
        QTest::newRow("Ctrl+Delete passes to the list")
            << 9 << QStringList{u"Um"_s, u"Dois"_s} << 0 << 0 << u"0"_s;
        QTest::newRow("Shift+Ctrl+Up passes to the list")
            << 10 << QStringList{u"Um"_s, u"Dois"_s} << 0 << 0 << u"0"_s;
        QTest::newRow("removing the middle selects the one that moved up")
            << 11 << QStringList{u"Um"_s, u"Tres"_s} << 1 << 1 << u"1"_s;
    }
    // Choosing songs raises the flag, so the branches set the Tag back to "0" just before the
    // tested action. What is read at the end is then the effect of that action alone. A new
    // scenario needs the same step.
    void removalsAndMoves() {
        QFETCH(int, scenario);
        QFETCH(QStringList, rows);
        QFETCH(int, selected);
        QFETCH(int, indice);
        QFETCH(QString, flag);
        frmPrincipal* w = openWithNumbers();
        QVERIFY(w);
        TaggedListBox* list = w->lstMusicasSelecionadas;
        const QStringList three{u"Um"_s, u"Dois"_s, u"Tres"_s};
        switch (scenario) {
        // Index 2 no longer exists once two songs are left, so both the selection and the
        // remembered index fall back to 1, the new last row.
        case 0:
            f->chooseByTitle(three);
            f->clickRow(list, 2);
            list->Tag = u"0"_s;
            f->click(w->cmdRemover);
            break;
        case 1:
            f->chooseByTitle({u"Um"_s});
            f->clickRow(list, 0);
            list->Tag = u"0"_s;
            pressKey(list, Qt::Key_Delete);
            QCOMPARE(w->lblLista->text(), u"0 Música(s) Selecionada(s)"_s);
            break;
        // Limpar empties the list but leaves Indice_Selecionado at 3. The new list has rows 0 and
        // 1 only, so both moves have to notice that 3 is out of range and leave the order alone.
        // The flag still becomes "1".
        case 2:
            f->chooseByTitle({u"Um"_s, u"Dois"_s, u"Tres"_s, u"Quatro"_s});
            f->clickRow(list, 3);
            QCOMPARE(w->Indice_Selecionado, 3);
            f->click(w->cmdLimpar); // asked, and answered Yes
            QCOMPARE(f->prompt.messages(), QStringList{question});
            f->chooseByTitle({u"Um"_s, u"Dois"_s});
            list->Tag = u"0"_s;
            f->click(w->cmdUp);
            f->click(w->cmdDown);
            break;
        case 3:
            f->chooseByTitle(three);
            f->clickRow(list, 0);
            list->Tag = u"0"_s;
            pressKey(list, Qt::Key_Up, Qt::ShiftModifier);
            break;
        // Um goes from row 0 to row 1 and stays selected. If the key also reached the list's own
        // handling, Down would carry the selection on to row 2, so the expected 1 shows that the
        // key was consumed.
        case 4:
            f->chooseByTitle(three);
            f->clickRow(list, 0);
            list->Tag = u"0"_s;
            pressKey(list, Qt::Key_Down, Qt::ShiftModifier);
            break;
        case 5:
            f->chooseByTitle(three);
            f->clickRow(list, 1);
            list->Tag = u"0"_s;
            pressShiftAsX11(list, Qt::NoModifier);
            break;
        case 12:
            f->chooseByTitle(three);
            f->clickRow(list, 1);
            list->Tag = u"0"_s;
            pressShiftAsX11(list, Qt::ShiftModifier);
            break;
        // The remembered index is refreshed when the list gains focus. Setting focus on a widget
        // that already has it sends no event, so the focus goes to the name first and then comes
        // back. With -1 remembered, the two moves and the removal leave both songs in place.
        case 6:
            f->chooseByTitle({u"Um"_s, u"Dois"_s});
            f->clickRow(list, 1);
            list->clearSelection();
            w->txtNome->setFocus();
            list->setFocus();
            QCOMPARE(w->Indice_Selecionado, -1);
            list->Tag = u"0"_s;
            f->click(w->cmdDown);
            f->click(w->cmdUp);
            f->click(w->cmdRemover);
            break;
        // Tres goes from row 2 to row 1, and the selection and the remembered index follow it. A
        // second click would therefore move the same song again.
        case 7:
            f->chooseByTitle(three);
            f->clickRow(list, 2);
            list->Tag = u"0"_s;
            f->click(w->cmdUp);
            break;
        // Keys of the numeric keypad carry KeypadModifier, so a handler that compared the
        // modifiers with none would miss this Delete.
        case 8:
            f->chooseByTitle({u"Um"_s, u"Dois"_s});
            f->clickRow(list, 0);
            list->Tag = u"0"_s;
            pressKey(list, Qt::Key_Delete, Qt::KeypadModifier);
            break;
        // Neither the press of Ctrl sent first nor the Delete after it is taken as an editing key:
        // both songs stay and the flag remains "0".
        case 9:
            f->chooseByTitle({u"Um"_s, u"Dois"_s});
            f->clickRow(list, 0);
            list->Tag = u"0"_s;
            pressKey(list, Qt::Key_Delete, Qt::ControlModifier);
            break;
        case 10:
            f->chooseByTitle({u"Um"_s, u"Dois"_s});
            f->clickRow(list, 1);
            list->Tag = u"0"_s;
            // The combination alone, without the presses of Shift and Ctrl before it.
            {
                // pressKey would send Shift first, and that press alone raises the flag, which
                // would hide the expected "0". The list handles Up by itself here: the selection
                // goes from row 1 to row 0 and the songs keep their order.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Up,
                                Qt::ShiftModifier | Qt::ControlModifier);
                QApplication::sendEvent(list, &press);
            }
            break;
        // After Dois is removed, Tres moves up to index 1. The index stays the same but now points
        // to another song.
        case 11:
            f->chooseByTitle(three);
            f->clickRow(list, 1);
            list->Tag = u"0"_s;
            f->click(w->cmdRemover);
            break;
        }
        QCOMPARE(f->chosen(), numbers(rows));
        QCOMPARE(list->selectedIndex(), selected);
        QCOMPARE(int(w->Indice_Selecionado), indice);
        QCOMPARE(f->flag(), flag);
        QCOMPARE(w->lblLista->text(),
                 QString::number(scenario == 9 || scenario == 10 ? 2 : rows.size()) +
                     u" Música(s) Selecionada(s)"_s);
    }

    void tabsLeaveTheChosenList_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("forward");
        // Qt reports Shift+Tab as Key_Backtab with Shift held, not as Key_Tab, so the test has to
        // send that key.
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << true;
    }
    // The chosen list lies between lstMusicasLista and cmdLimpar in the tab order. A key handler
    // on the list that consumed Tab would trap the focus there.
    void tabsLeaveTheChosenList() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, forward);
        frmPrincipal* w = openWithNumbers();
        QVERIFY(w);
        f->chooseByTitle({u"Um"_s, u"Dois"_s});
        f->clickRow(w->lstMusicasSelecionadas, 1);
        w->lstMusicasSelecionadas->Tag = u"0"_s;
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->lstMusicasSelecionadas));
        pressKey(w->lstMusicasSelecionadas, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The focus keys move the focus; they are no keys of the list.
        QCOMPARE(w->focusWidget(),
                 forward ? static_cast<QWidget*>(w->cmdLimpar) : w->lstMusicasLista);
        QCOMPARE(f->chosen(), numbers({u"Um"_s, u"Dois"_s}));
        // Only the press of Shift before Tab sets the flag.
        QCOMPARE(f->flag(), forward ? u"0"_s : u"1"_s);
    }

    // The question depends on the flag and not on the contents of the fields. With a name, an id
    // and a date filled in but no song chosen, Limpar clears at once; after a song is added it
    // asks first.
    void limparAsksOnlyWhileModified() {
        frmPrincipal* w = openWithNumbers();
        QVERIFY(w);
        // Clean: no question, a new list dated today.
        w->txtNome->setText(u"Culto"_s);
        w->txtNome->Tag = u"4"_s;
        w->Escreve_Maskedit(w->txtData, u"01/01/2001"_s);
        f->click(w->cmdLimpar);
        QVERIFY(f->prompt.calls().isEmpty());
        QCOMPARE(w->txtNome->text(), QString());
        QCOMPARE(w->txtNome->Tag, u"0"_s);
        QCOMPARE(w->txtData->displayText(), today());

        // Modified: No keeps everything, Yes clears.
        w->txtNome->setText(u"Culto"_s);
        w->cmbTema->setListIndex(1);
        typeText(w->txtFiltro, u"u"_s);
        f->chooseByTitle({u"Um"_s});
        f->prompt.answerMessage(MsgResult::No);
        f->click(w->cmdLimpar);
        QCOMPARE(f->prompt.messages(), QStringList{question});
        QCOMPARE(w->txtNome->text(), u"Culto"_s);
        QCOMPARE(f->chosen(), numbers({u"Um"_s}));
        QCOMPARE(f->flag(), u"1"_s);
        f->prompt.answerMessage(MsgResult::Yes);
        f->click(w->cmdLimpar);
        QCOMPARE(f->prompt.messages().size(), 2);
        QCOMPARE(w->txtNome->text(), QString());
        QCOMPARE(f->chosen(), QStringList());
        QCOMPARE(w->lblLista->text(), u"0 Música(s) Selecionada(s)"_s);
        QCOMPARE(f->flag(), u"0"_s);
        // The available songs, the filter and the theme stay.
        QCOMPARE(w->cmbTema->ListIndex(), 1);
        QCOMPARE(w->txtFiltro->text(), QString());
    }

    // Each stored row is written as song id and position, counted from 0. The repeated song
    // therefore needs two rows that differ only in position, 0 and 2. The date is not set, since
    // opening the panel has already filled in today.
    void songAddedTwiceIsStoredTwice() {
        frmPrincipal* w = openWithNumbers();
        QVERIFY(w);
        f->chooseByTitle({u"Um"_s, u"Dois"_s, u"Um"_s});
        QCOMPARE(f->chosen(), numbers({u"Um"_s, u"Dois"_s, u"Um"_s}));
        w->txtNome->setText(u"Culto"_s);
        f->click(w->cmdSalvar);
        QCOMPARE(f->prompt.messages(), QStringList{u"Lista Cadastrada com Sucesso!"_s});
        QCOMPARE(f->prompt.calls().last().icon, MsgIcon::Information);
        const int lista = f->db.scalar(u"SELECT MAX(ID) FROM LISTA"_s).toInt();
        QCOMPARE(f->storedSongs(lista),
                 (QStringList{u"%1:0"_s.arg(um), u"%1:1"_s.arg(dois), u"%1:2"_s.arg(um)}));
    }

    // A leading "=" means that the rest is set as text instead of being typed. It is used for
    // blanks in the middle of the day and the month, which digits typed in sequence would not
    // leave. An empty stored value means that the save has to be refused.
    void dates_data() {
        QTest::addColumn<QString>("typed"); // digits typed into the box, or a text set on it
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored"); // "" when refused
        QTest::addColumn<bool>("otherLocale");
        QTest::newRow("a day") << u"05032010"_s << u"05/03/2010"_s << u"2010-03-05"_s << false;
        QTest::newRow("a day under a month-first locale")
            << u"05032010"_s << u"05/03/2010"_s << u"2010-03-05"_s << true;
        // 2012 is divisible by 4, so 29 February exists and is stored. The same day in 2011 does
        // not exist and has to be refused, not moved on to 1 March.
        QTest::newRow("29 February of a leap year")
            << u"29022012"_s << u"29/02/2012"_s << u"2012-02-29"_s << false;
        QTest::newRow("31 February") << u"31022011"_s << u"31/02/2011"_s << QString() << false;
        QTest::newRow("29 February of another year")
            << u"29022011"_s << u"29/02/2011"_s << QString() << false;
        QTest::newRow("day 0") << u"00032010"_s << u"00/03/2010"_s << QString() << false;
        QTest::newRow("month 13") << u"05132010"_s << u"05/13/2010"_s << QString() << false;
        QTest::newRow("year 0") << u"05030000"_s << u"05/03/0000"_s << QString() << false;
        QTest::newRow("a position not typed")
            << u"0503201"_s << u"05/03/201_"_s << QString() << false;
        QTest::newRow("blanks inside day and month")
            << u"=5_/3_/2010"_s << u"5_/3_/2010"_s << QString() << false;
        QTest::newRow("nothing typed") << QString() << u"__/__/____"_s << QString() << false;
    }
    // Follows a date through three forms: as entered, as displayed by the box, and as stored with
    // the year first. A refused date has to stay in the box unchanged, so that it can be
    // corrected.
    void dates() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        QFETCH(bool, otherLocale);
        // Keeps a copy of the default locale, which is global to the process. It is put back right
        // after the save and before the results are compared, because a failed QCOMPARE leaves the
        // function at once.
        const QLocale before;
        // The United States write the month first, so a conversion that followed the locale could
        // read 05/03/2010 as 3 May. The stored value has to remain 2010-03-05.
        if (otherLocale)
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        w->txtNome->setText(u"Culto"_s);
        if (typed.startsWith(u'=')) {
            w->txtData->setText(typed.mid(1));
        } else {
            // Opening the panel has put today's date in the box, so it is emptied first. Home then
            // sets the cursor on the first position, and the mask skips the slashes: 05032010
            // becomes 05/03/2010.
            w->txtData->clear();
            w->txtData->setFocus();
            QTest::keyClick(w->txtData, Qt::Key_Home);
            QTest::keyClicks(w->txtData, typed);
        }
        QCOMPARE(w->txtData->displayText(), shown);
        f->click(w->cmdSalvar);
        QLocale::setDefault(before);
        if (stored.isEmpty()) {
            QCOMPARE(f->prompt.messages(), QStringList{refusal});
            QCOMPARE(f->prompt.calls().last().icon, MsgIcon::Exclamation);
            QCOMPARE(f->prompt.calls().last().title, u"Melvora"_s);
            // The focus goes to the name even though the date is what was refused here.
            QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->txtNome));
            QCOMPARE(f->listCount(), 0);
            QCOMPARE(w->txtNome->text(), u"Culto"_s);
            QCOMPARE(w->txtData->displayText(), shown);
        } else {
            QCOMPARE(f->prompt.messages(), QStringList{u"Lista Cadastrada com Sucesso!"_s});
            QCOMPARE(f->db.scalar(u"SELECT DATA FROM LISTA"_s), stored);
            // The saved list shows the date as it is stored, and its tooltip gives the day-first
            // form.
            QCOMPARE(f->savedColumn(1), QStringList{stored});
            QCOMPARE(f->savedColumn(1, Qt::ToolTipRole), QStringList{shown});
        }
    }

    // Only an empty name is refused. Blanks count as a name and are stored untrimmed, and quotes
    // have to reach the database unchanged. The date filled in on opening is valid, so the name
    // alone decides the result.
    void names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks") << u"   "_s << true;
        QTest::newRow("quotes") << u"Culto d'Ávila 'noite'"_s << true;
    }
    void names() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        w->txtNome->setText(name);
        f->click(w->cmdSalvar);
        QCOMPARE(f->prompt.messages(),
                 QStringList{accepted ? u"Lista Cadastrada com Sucesso!"_s : refusal});
        QCOMPARE(f->listCount(), accepted ? 1 : 0);
        if (accepted) {
            QCOMPARE(f->db.scalar(u"SELECT NOME FROM LISTA"_s), name);
            QCOMPARE(f->savedColumn(0), QStringList{name});
        }
    }

    void newListWithoutSongs() {
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        w->txtNome->setText(u"Vazia"_s);
        w->Escreve_Maskedit(w->txtData, u"05/03/2010"_s);
        // The flag is raised by hand, since no song was chosen. The reset after the save has to
        // pass over it without asking, so the success message is the only one expected.
        w->lstMusicasSelecionadas->Tag = u"1"_s;
        f->click(w->cmdSalvar);
        // Saved, then reset without the unsaved-changes question.
        QCOMPARE(f->prompt.messages(), QStringList{u"Lista Cadastrada com Sucesso!"_s});
        QCOMPARE(f->listCount(), 1);
        QCOMPARE(f->db.scalar(u"SELECT COUNT(*) FROM LISTA_MUSICA"_s), u"0"_s);
        QCOMPARE(w->txtNome->text(), QString());
        QCOMPARE(w->txtNome->Tag, u"0"_s);
        QCOMPARE(w->txtData->displayText(), today());
        QCOMPARE(f->flag(), u"0"_s);
        QCOMPARE(f->savedColumn(0), QStringList{u"Vazia"_s});
        QCOMPARE(w->lblResultado2->text(), u"1 Registro(s) Encontrado(s)."_s);
    }

    // Loads a stored list for editing, changes its songs, name and date, and saves it over the old
    // one. The id kept in the Tag of txtNome leads to an update, so there is still one list
    // afterwards.
    void editedListOfThreeSavedAsTwo() {
        addNumberSongs();
        const int lista = f->addList(u"Culto"_s, u"2010-03-05"_s, {um, dois, tres});
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        auto reached = f->answerSaved(0, &frmMensagem2::cmdEditar);
        // Checked first, because if the edit choice had not been reached the editor would be empty
        // and the steps below would mean nothing.
        QVERIFY(*reached);
        QCOMPARE(f->chosen(), numbers({u"Um"_s, u"Dois"_s, u"Tres"_s}));
        f->clickRow(w->lstMusicasSelecionadas, 0);
        f->click(w->cmdRemover);
        w->txtNome->setText(u"Culto d'hoje"_s);
        w->Escreve_Maskedit(w->txtData, u"06/03/2010"_s);
        f->click(w->cmdSalvar);
        QCOMPARE(f->prompt.messages(), QStringList{u"Lista Alterada com Sucesso!"_s});
        QCOMPARE(f->listCount(), 1);
        QCOMPARE(f->db.scalar(u"SELECT NOME || '|' || DATA FROM LISTA"_s),
                 u"Culto d'hoje|2010-03-06"_s);
        // The positions are numbered again without a gap: Dois goes from 1 to 0 and Tres from 2 to
        // 1, and the row of the removed song is gone.
        QCOMPARE(f->storedSongs(lista), (QStringList{u"%1:0"_s.arg(dois), u"%1:1"_s.arg(tres)}));
        QCOMPARE(w->txtNome->Tag, u"0"_s);
        QCOMPARE(f->chosen(), QStringList());
        QCOMPARE(f->savedColumn(0), QStringList{u"Culto d'hoje"_s});
    }

    void failingWritesLeaveAllAsItWas_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("save of a stored list") << u"update"_s;
        QTest::newRow("save of a new list") << u"insert"_s;
        QTest::newRow("deletion") << u"delete"_s;
    }
    // Makes the database refuse a write in the middle of a save or a deletion, then checks that
    // the database and the editor are as before. At the end it removes the cause and repeats the
    // action, which shows that the failure left nothing behind that blocks it.
    void failingWritesLeaveAllAsItWas() {
        QFETCH(QString, what);
        addNumberSongs();
        const int lista = f->addList(u"Culto"_s, u"2010-03-05"_s, {um, dois, tres});
        const QStringList stored = f->storedSongs(lista);
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        if (what != u"insert")
            QVERIFY(*f->answerSaved(0, &frmMensagem2::cmdEditar));
        else
            f->chooseByTitle({u"Um"_s, u"Dois"_s});
        f->clickRow(w->lstMusicasSelecionadas, 0);
        f->click(w->cmdRemover);
        w->txtNome->setText(u"Outro"_s);
        // The id that the editor should hold after the failure. The deletion case is compared with
        // "0" further down instead.
        const QString tag = what == u"update" ? QString::number(lista) : u"0"_s;
        QCOMPARE(w->txtNome->Tag, what == u"insert" ? u"0"_s : QString::number(lista));
        const QStringList chosen = f->chosen();
        // Drops the prompts recorded during the preparation, so that first(), last() and the
        // search for "Sucesso" see only those of the failing action.
        f->prompt.clear();

        if (what == u"delete") {
            // RAISE(ABORT) in SQLite undoes the current statement but leaves an open transaction
            // open. What earlier statements of the same action have done remains until the program
            // itself rolls back.
            f->db.exec(u"CREATE TRIGGER forced BEFORE DELETE ON LISTA BEGIN "
                       u"SELECT RAISE(ABORT, 'forced failure'); END"_s);
            f->prompt.answerMessage(MsgResult::Yes); // the deletion is confirmed
            QVERIFY(*f->answerSaved(0, &frmMensagem2::cmdExcluir));
            QCOMPARE(f->prompt.messages().first(), u"Deseja realmente excluir essa lista?"_s);
        } else {
            // The trigger strikes at the songs, not at the row in LISTA. For a new list the count
            // of 1 below therefore means that no list without its songs was left behind.
            f->db.exec(u"CREATE TRIGGER forced BEFORE INSERT ON LISTA_MUSICA BEGIN "
                       u"SELECT RAISE(ABORT, 'forced failure'); END"_s);
            f->click(w->cmdSalvar);
        }
        // The failure is shown, no success.
        const PromptCall& failure = f->prompt.calls().last();
        QCOMPARE(failure.icon, MsgIcon::Critical);
        QVERIFY2(failure.text.contains(u"forced failure"_s), qPrintable(failure.text));
        for (const QString& message : f->prompt.messages())
            QVERIFY2(!message.contains(u"Sucesso"_s), qPrintable(message));
        // The stored list is whole; nothing else was stored.
        QCOMPARE(f->listCount(), 1);
        QCOMPARE(f->db.scalar(u"SELECT NOME || '|' || DATA FROM LISTA"_s), u"Culto|2010-03-05"_s);
        QCOMPARE(f->storedSongs(lista), stored);
        QCOMPARE(f->db.scalar(u"SELECT COUNT(*) FROM LISTA_MUSICA"_s), u"3"_s);
        // A transaction left open would hold the changes back and get in the way of the repeated
        // attempt below.
        QVERIFY(!Funcoes::Conexao->inTransaction());
        // The editor as it was (the double click has made its id "0").
        QCOMPARE(w->txtNome->text(), u"Outro"_s);
        QCOMPARE(w->txtNome->Tag, what == u"delete" ? u"0"_s : tag);
        QCOMPARE(f->chosen(), chosen);
        QCOMPARE(f->flag(), u"1"_s);
        QCOMPARE(f->savedColumn(0), QStringList{u"Culto"_s});

        // Once the fault is gone the same action succeeds.
        f->db.exec(u"DROP TRIGGER forced"_s);
        f->prompt.clear();
        if (what == u"delete") {
            f->prompt.answerMessage(MsgResult::Yes);
            QVERIFY(*f->answerSaved(0, &frmMensagem2::cmdExcluir));
            QCOMPARE(f->listCount(), 0);
        } else {
            f->click(w->cmdSalvar);
            // Saving the stored list replaces its three songs by the two that are left, which
            // makes 2. Saving the new list adds its one remaining song to the three already
            // stored, which makes 4.
            QCOMPARE(f->db.scalar(u"SELECT COUNT(*) FROM LISTA_MUSICA"_s),
                     what == u"update" ? u"2"_s : u"4"_s);
        }
    }

    // A save by id can find that its row is gone without any database error. That has to be
    // reported as a failure: neither the list nor its songs may be written again, and the editor
    // keeps its contents, id and flag so that the work is not lost.
    void listDeletedMeanwhileIsNoSuccess() {
        addNumberSongs();
        const int lista = f->addList(u"Culto"_s, u"2010-03-05"_s, {um, dois, tres});
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        QVERIFY(*f->answerSaved(0, &frmMensagem2::cmdEditar));
        f->clickRow(w->lstMusicasSelecionadas, 0);
        f->click(w->cmdRemover);
        w->txtNome->setText(u"Outro"_s);
        const QStringList chosen = f->chosen();
        // Another program deletes the list while it is being edited.
        f->db.exec(u"DELETE FROM LISTA_MUSICA; DELETE FROM LISTA"_s);
        f->prompt.clear();
        f->click(w->cmdSalvar);
        QCOMPARE(f->prompt.messages(), QStringList{u"A lista não existe mais no catálogo."_s});
        QCOMPARE(f->prompt.calls().first().icon, MsgIcon::Critical);
        QCOMPARE(f->listCount(), 0);
        QCOMPARE(f->db.scalar(u"SELECT COUNT(*) FROM LISTA_MUSICA"_s), u"0"_s);
        QVERIFY(!Funcoes::Conexao->inTransaction());
        QCOMPARE(w->txtNome->text(), u"Outro"_s);
        QCOMPARE(w->txtNome->Tag, QString::number(lista));
        QCOMPARE(f->chosen(), chosen);
        QCOMPARE(f->flag(), u"1"_s);
    }
};

// Supplies a main function that creates the application object and runs the private slots. The
// class with Q_OBJECT is defined in a source file and not in a header, so the moc output has to be
// included after it.
QTEST_MAIN(tst_ListaEditor)
#include "tst_lista_editor.moc"
