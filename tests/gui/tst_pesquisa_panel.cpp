// The search panel on the real window: the statement built from boxes, categories, themes and
// the alphabet bar; the timer; Enter and double clicks; the theme list; sorting; the view switch;
// the count label.
#include "tst_principal_fixture.h"

#include "platform/failure.h"
#include "platform/list_box.h"
#include "viewer/frm_visualizar.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;

namespace {

// Drives the real main window over a small catalogue and compares the exact statement left in
// Funcoes::SQL, the rows shown and the count label. The fixture and the songs are made before each
// test, and the window is loaded afterwards so that it reads them. Typing only arms Timer1, while
// categories, themes and the alphabet bar search at once; most tests call Timer1_Timer() directly
// instead of waiting. Songs that the window asks to open are collected in f->opened, so a test can
// count and identify them without a viewer. The theme list, sorting and the view switch are
// exercised through real clicks and keys.
const QString head = u"SELECT DISTINCT MUSICA.ID, MUSICA.TITULO, MUSICA.REFERENCIA, MUSICA.TOM, "
                     u"MUSICA.VARIACAO, MUSICA.CONTADOR, MUSICA.MUSICA  FROM MUSICA INNER JOIN "
                     u"TEMA_MUSICA ON MUSICA.ID = TEMA_MUSICA.ID_MUSICA "_s;
// Statements are compared character by character, so the spaces at both ends belong to the
// expectation: a condition that ends in a space is followed by two before ORDER.
const QString orderBy = u" ORDER BY MUSICA.TITULO "_s;

// Clicks the middle of the row on the viewport, so the list box reacts as it does to a user. A
// second click on the same row would take the tick away again.
void clickRow(ListBox* box, int row) {
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                      box->visualItemRect(box->item(row)).center());
}

// Aims at the indicator near the left edge, since the middle of a box wider than its caption can
// lie outside the area that takes clicks. The click toggles, so the box has to be ticked
// beforehand.
void untick(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

} // namespace

// init() gives every test its own window and catalogue. The two tests that need other songs throw
// that fixture away and build a second one.
class tst_PesquisaPanel : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;

    // Themes in the list: 0 Adoração (1), 1 Louvor (2), 2 Comunhão (4), 3 Natal (3), 4 Sem Tema.
    void addCatalogue() {
        // The third and fourth texts are the lyrics of versions 1 and 2. "mar azul" stands in
        // version 2 here and in version 1 of Beta, which lets a lyrics search show which version
        // it reads.
        f->db.addSong(u"Alfa um"_s, u"Banda Sol"_s, u"luz do dia"_s, u"mar azul"_s, u"C"_s,
                      QString(), 1, {1});
        f->db.addSong(u"Beta"_s, u"Coral"_s, u"mar azul"_s, QString(), u"C"_s, QString(), 2, {2});
        // The one song with two themes: searching for both would list it twice without DISTINCT.
        f->db.addSong(u"Bravo"_s, u"Banda Sol"_s, u"noite"_s, QString(), u"C"_s, QString(), 1,
                      {1, 2});
        // This title and the next differ only in the apostrophe, so a search that drops
        // apostrophes can be seen to find one and miss the other.
        f->db.addSong(u"Fonte dágua"_s, QString(), QString(), QString(), u"C"_s, QString(), 1, {3});
        f->db.addSong(u"Olhos d'água"_s, QString(), QString(), QString(), u"C"_s, QString(), 1,
                      {3});
        // Without a theme this song has no partner in the inner join, so a search over everything
        // finds six of the seven songs.
        f->db.addSong(u"Bis sem tema"_s, QString(), QString(), QString(), u"C"_s, QString(), 1, {});
        f->db.addSong(u"Brisa"_s, QString(), QString(), QString(), u"C"_s, QString(), 2, {4});
    }
    QStringList titles() const {
        QStringList result;
        // The four characters cut off are the key, as in "Beta (C)". Songs with a longer key or a
        // variation would be cut wrongly, so this helper suits only the catalogue above.
        for (QString text : f->column())
            result.append(text.chopped(4)); // " (C)"
        return result;
    }

private slots:
    void init() {
        f = std::make_unique<MainWindowFixture>();
        addCatalogue();
    }
    void cleanup() { f.reset(); }

    void statement_data() {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("letra");
        QTest::addColumn<QStringList>("untick");
        QTest::addColumn<QList<int>>("themeRows");
        QTest::addColumn<int>("letter"); // an alphabet-bar index, or -1 for the timer
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QStringList>("found");
        // Index 1 of the bar is B. Bravo also begins with B but is of category 1, so the category
        // still narrows a letter search.
        QTest::newRow("letter B with only Secular ticked")
            << QString() << QString() << QString() << QStringList{u"chkReligiosa"_s} << QList<int>{}
            << 1 << u" WHERE MUSICA.CATEGORIA IN (2)  AND MUSICA.TITULO LIKE 'B%' "_s + orderBy
            << QStringList{u"Beta"_s, u"Brisa"_s};
        // The apostrophe is dropped from the typed text only. The stored "Olhos d'água" keeps its
        // own and does not match '%dágua%'.
        QTest::newRow("apostrophe dropped from a box")
            << u"d'água"_s << QString() << QString() << QStringList{} << QList<int>{} << -1
            << u" WHERE MUSICA.CATEGORIA IN (1,2)  AND MUSICA.TITULO LIKE '%dágua%' "_s + orderBy
            << QStringList{u"Fonte dágua"_s};
        // Clearing both boxes gives the same IN (1,2) as ticking both, rather than an empty list.
        QTest::newRow("neither category searches both")
            << QString() << QString() << QString()
            << QStringList{u"chkReligiosa"_s, u"chkSecular"_s} << QList<int>{} << -1
            << u" WHERE MUSICA.CATEGORIA IN (1,2) "_s + orderBy
            << QStringList{u"Alfa um"_s, u"Beta"_s,        u"Bravo"_s,
                           u"Brisa"_s,   u"Fonte dágua"_s, u"Olhos d'água"_s};
        QTest::newRow("only Religiosa")
            << QString() << QString() << QString() << QStringList{u"chkSecular"_s} << QList<int>{}
            << -1 << u" WHERE MUSICA.CATEGORIA IN (1) "_s + orderBy
            << QStringList{u"Alfa um"_s, u"Bravo"_s, u"Fonte dágua"_s, u"Olhos d'água"_s};
        // List rows 0 and 1 stand for theme ids 1 and 2. Bravo has both and still appears once.
        QTest::newRow("two themes ticked list a song of both once")
            << QString() << QString() << QString() << QStringList{} << QList<int>{0, 1} << -1
            << u" WHERE MUSICA.CATEGORIA IN (1,2)  AND TEMA_MUSICA.ID_TEMA IN (1,2) "_s + orderBy
            << QStringList{u"Alfa um"_s, u"Beta"_s, u"Bravo"_s};
        // Natal (row 3, id 3) is clicked before Comunhão (row 2, id 4), yet the statement says
        // (4,3): the ids follow the list from the top, neither the clicks nor the numbers.
        QTest::newRow("themes from the top of the list")
            << QString() << QString() << QString() << QStringList{} << QList<int>{3, 2} << -1
            << u" WHERE MUSICA.CATEGORIA IN (1,2)  AND TEMA_MUSICA.ID_TEMA IN (4,3) "_s + orderBy
            << QStringList{u"Brisa"_s, u"Fonte dágua"_s, u"Olhos d'água"_s};
        QTest::newRow("reference anywhere, any case")
            << QString() << u"BANDA"_s << QString() << QStringList{} << QList<int>{} << -1
            << u" WHERE MUSICA.CATEGORIA IN (1,2)  AND MUSICA.REFERENCIA LIKE '%BANDA%' "_s +
                   orderBy
            << QStringList{u"Alfa um"_s, u"Bravo"_s};
        // Ban'da and lu'z become Banda and luz. Bravo shares the reference, but its lyrics are
        // "noite", so only Alfa um is left.
        QTest::newRow("apostrophes dropped from reference and lyrics")
            << QString() << u"Ban'da"_s << u"lu'z"_s << QStringList{} << QList<int>{} << -1
            << u" WHERE MUSICA.CATEGORIA IN (1,2)  AND MUSICA.REFERENCIA LIKE '%Banda%'  AND "
               u"MUSICA.MUSICA LIKE '%luz%' "_s +
                   orderBy
            << QStringList{u"Alfa um"_s};
        QTest::newRow("lyrics search version 1 only")
            << QString() << QString() << u"mar"_s << QStringList{} << QList<int>{} << -1
            << u" WHERE MUSICA.CATEGORIA IN (1,2)  AND MUSICA.MUSICA LIKE '%mar%' "_s + orderBy
            << QStringList{u"Beta"_s};
        // Fixes the order of the conditions: category, title, reference, lyrics, theme. Alfa um
        // passes them all with "Banda Sol" for o and "luz do dia" for i; Bravo does so with
        // "noite" for i.
        QTest::newRow("every piece in order")
            << u"a"_s << u"o"_s << u"i"_s << QStringList{u"chkSecular"_s} << QList<int>{0} << -1
            << u" WHERE MUSICA.CATEGORIA IN (1)  AND MUSICA.TITULO LIKE '%a%'  AND "
               u"MUSICA.REFERENCIA LIKE '%o%'  AND MUSICA.MUSICA LIKE '%i%'  AND "
               u"TEMA_MUSICA.ID_TEMA IN (1) "_s +
                   orderBy
            << QStringList{u"Alfa um"_s, u"Bravo"_s};
        // None of the three boxes nor the Natal tick reaches the statement; applying any one of
        // them would lose at least one of the songs expected.
        QTest::newRow("letter ignores boxes and themes")
            << u"Alfa"_s << u"Coral"_s << u"noite"_s << QStringList{} << QList<int>{3} << 1
            << u" WHERE MUSICA.CATEGORIA IN (1,2)  AND MUSICA.TITULO LIKE 'B%' "_s + orderBy
            << QStringList{u"Beta"_s, u"Bravo"_s, u"Brisa"_s};
    }
    void statement() {
        QFETCH(QString, titulo);
        QFETCH(QString, referencia);
        QFETCH(QString, letra);
        QFETCH(QStringList, untick);
        QFETCH(QList<int>, themeRows);
        QFETCH(int, letter);
        QFETCH(QString, tail);
        QFETCH(QStringList, found);
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        typeText(w->txtTitulo, titulo);
        typeText(w->txtReferencia, referencia);
        typeText(w->txtLetra, letra);
        // The leading :: is needed because the fetched list of the same name hides the helper
        // function.
        for (const QString& name : untick)
            ::untick(w->findChild<QCheckBox*>(name));
        for (int row : themeRows)
            clickRow(w->lstTema, row);
        // Unticking and theme clicks have already searched by themselves. This last action
        // overwrites Funcoes::SQL, so the comparison below sees the complete set of conditions.
        if (letter >= 0)
            QTest::mouseClick(w->lblAlfa[letter], Qt::LeftButton);
        else
            w->Timer1_Timer();
        QCOMPARE(Funcoes::SQL, head + tail);
        QCOMPARE(titles(), found);
        QVERIFY(f->prompt.calls().isEmpty());
    }

    void tudoRunsTheOrdinarySearch() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        w->txtTitulo->setText(u"Alfa"_s);
        clickRow(w->lstTema, 0);
        QTest::mouseClick(w->lblAlfa[1], Qt::LeftButton);
        QCOMPARE(titles(), (QStringList{u"Beta"_s, u"Bravo"_s, u"Brisa"_s}));
        // The boxes and ticks stayed; "Tudo" searches with them.
        QCOMPARE(w->txtTitulo->text(), u"Alfa"_s);
        // The letters take indexes 0 to 25, and "Tudo" follows them at 26.
        QTest::mouseClick(w->lblAlfa[26], Qt::LeftButton);
        QCOMPARE(Funcoes::SQL, head +
                                   u" WHERE MUSICA.CATEGORIA IN (1,2)  AND MUSICA.TITULO LIKE "
                                   u"'%Alfa%'  AND TEMA_MUSICA.ID_TEMA IN (1) "_s +
                                   orderBy);
        QCOMPARE(titles(), QStringList{u"Alfa um"_s});
    }

    void clicksSearchWithoutStoppingTheTimer() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        QTest::keyClicks(w->txtTitulo, u"Br"_s);
        QVERIFY(w->Timer1->isActive());
        // The search runs at once with what has been typed: "Br" matches Bravo and Brisa, and
        // Brisa falls out with category 2.
        untick(w->chkSecular);
        QCOMPARE(titles(), QStringList{u"Bravo"_s});
        QVERIFY(w->Timer1->isActive());
        clickRow(w->lstTema, 1);
        QVERIFY(w->Timer1->isActive());
        // The letter search sets the typed "Br" aside, so Alfa um appears although it does not
        // contain it. The timer started by the typing is still pending after all three clicks.
        QTest::mouseClick(w->lblAlfa[0], Qt::LeftButton);
        QCOMPARE(titles(), QStringList{u"Alfa um"_s});
        QVERIFY(w->Timer1->isActive());
    }

    void burstOfTypingGivesOneSearch() {
        frmPrincipal* w = f->load();
        // Loading leaves the timer armed; without stopping it, its own search could be counted
        // with the one under test.
        w->Timer1->stop();
        // A fill resets the model, so counting resets counts the searches that reached the list.
        QSignalSpy fills(f->list()->model(), &QAbstractItemModel::modelReset);
        QSignalSpy ticks(w->Timer1, &QTimer::timeout);
        QTest::keyClicks(w->txtTitulo, u"alf"_s);
        QVERIFY(w->Timer1->isActive());
        QCOMPARE(w->Timer1->interval(), 200);
        QVERIFY(w->Timer1->isSingleShot());
        // The keys alone have not searched: each one started the 200 ms again, and a single
        // timeout serves all three.
        QCOMPARE(fills.count(), 0);
        QVERIFY(ticks.wait(5000));
        QCOMPARE(ticks.count(), 1);
        QCOMPARE(fills.count(), 1);
        QVERIFY(!w->Timer1->isActive());
        QCOMPARE(titles(), QStringList{u"Alfa um"_s});
    }

    void everyChangeRestartsTheTimer() {
        frmPrincipal* w = f->load();
        for (QLineEdit* box : {w->txtTitulo, w->txtReferencia, w->txtLetra}) {
            w->Timer1->start();
            // Let the pending timer age without handling events (it cannot fire meanwhile).
            QElapsedTimer aged;
            aged.start();
            // Burns time until at most 150 of the 200 ms remain. The limit of five seconds keeps
            // the loop from running for ever.
            while (w->Timer1->remainingTime() > 150 && aged.elapsed() < 5000) {
            }
            QTest::keyClicks(box, u"x"_s);
            QVERIFY(w->Timer1->isActive());
            // An untouched timer would show 150 or less here, so more than 160 proves a fresh
            // start and leaves 40 ms for the key press itself.
            QVERIFY2(w->Timer1->remainingTime() > 160, "a pending timer is started again");
        }
    }

    void timerStopsItselfAndSearches() {
        frmPrincipal* w = f->load();
        QVERIFY(w->Timer1->isActive()); // armed by the loading
        QCOMPARE(w->lblResultado->text(), u"0 Músicas Encontradas"_s);
        w->Timer1_Timer();
        // The handler was called directly and the timer had not fired, so it is the handler that
        // stops it; otherwise a second search would follow.
        QVERIFY(!w->Timer1->isActive());
        QCOMPARE(w->lblResultado->text(), u"6 Registro(s) Encontrado(s)."_s);
    }

    void doubleClickEmptiesABox() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        w->txtReferencia->setText(u"Coral"_s);
        w->Timer1_Timer();
        QCOMPARE(titles(), QStringList{u"Beta"_s});
        QTest::mouseDClick(w->txtReferencia, Qt::LeftButton);
        QCOMPARE(w->txtReferencia->text(), QString());
        // The direct call above had stopped the timer, so it can only be running because emptying
        // the box counted as a change.
        QVERIFY(w->Timer1->isActive());
        w->Timer1_Timer();
        QCOMPARE(f->list()->rowCount(), 6);
    }

    void enterInABoxOpensTheFirstRow_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
    void enterInABoxOpensTheFirstRow() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        // Sorted descending by title, the first row is the last title.
        f->clickHeader(0);
        // Noted before the typing, because the tag identifies the song whatever happens to the
        // rows later.
        const double first = f->list()->tag(0);
        QCOMPARE(f->column().first(), u"Olhos d'água (C)"_s);
        QTest::keyClicks(w->txtLetra, u"zzz"_s);
        QTest::keyClick(w->txtLetra, Qt::Key(key), modifiers);
        // The previous result's first row; the pending search runs afterwards.
        QCOMPARE(f->opened, QList<double>{first});
        QCOMPARE(f->openedLists, QList<double>{0});
        QVERIFY(w->Timer1->isActive());
        // "zzz" matches nothing, so the list is now empty and the next Enter has no first row to
        // open: the count stays at 1.
        w->Timer1_Timer();
        QCOMPARE(w->lblResultado->text(), u"0 Registro(s) Encontrado(s)."_s);
        QTest::keyClick(w->txtTitulo, Qt::Key(key), modifiers);
        QCOMPARE(f->opened.size(), 1);
    }

    void listActionsOpenTheCurrentRow() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        QTreeView* view = f->list()->reportView();
        // No current row after a fill: nothing opens.
        QCOMPARE(f->list()->currentRow(), -1);
        // The handlers are called directly with no current row, which they must bear without
        // opening anything.
        w->lstMusicas_DblClick();
        w->lstMusicas_KeyDown(Qt::Key_Return);
        QCOMPARE(f->opened.size(), 0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, f->rowRect(2).center());
        QTest::keyClick(view, Qt::Key_Return);
        QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
        // A user's double click starts with a press, which makes the row current.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, f->rowRect(3).center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, f->rowRect(3).center());
        // Return and keypad Enter on row 2 and the double click on row 3 make three openings; the
        // single clicks add none.
        const QList<double> expected{f->list()->tag(2), f->list()->tag(2), f->list()->tag(3)};
        QCOMPARE(f->opened, expected);
        // Opened twice, asked for twice.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, f->rowRect(3).center());
        QCOMPARE(f->opened.size(), 4);
        QCOMPARE(f->opened.last(), f->list()->tag(3));
        // A click below the rows drops the choice: a double click there opens nothing, though
        // Qt keeps the last row current.
        const int last = f->list()->rowCount() - 1;
        // The point must lie under the last row and still inside the viewport, which the next line
        // checks; a click outside would prove nothing.
        const QPoint below(f->rowRect(last).center().x(), f->rowRect(last).bottom() + 20);
        QVERIFY(view->viewport()->rect().contains(below));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, below);
        // The current row is still 3 here, so it alone cannot be what decides whether a double
        // click opens a song.
        QCOMPARE(f->list()->currentRow(), 3);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(f->opened.size(), 4);
    }

    // Reached by Tab, the list makes its first row current without selecting it: Enter there
    // opens nothing until a row is chosen.
    void enterInTheListNeedsAChosenRow() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        // Focus moves by Tab only in an active window, so activation is awaited before any key is
        // sent.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTreeView* view = f->list()->reportView();
        QTest::mouseClick(w->txtLetra, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), w->txtLetra);
        // Counting the presses ends the loop if the list can never be reached; the comparison
        // after it then fails.
        for (int presses = 0; QApplication::focusWidget() != view && presses < 10; ++presses)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view);
        QCOMPARE(f->list()->currentRow(), 0);
        QTest::keyClick(view, Qt::Key_Return);
        QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(f->opened.isEmpty());
        QTest::keyClick(view, Qt::Key_Down);
        // The row is read back instead of assumed, so the test does not depend on where the Down
        // key lands from an unselected current row.
        const int row = f->list()->chosenRow();
        QVERIFY(row >= 0);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(f->opened, QList<double>{f->list()->tag(row)});
    }

    // After the count label switched to the list view, Enter and a double click there open the
    // chosen row as in the report view.
    void listViewActionsOpenTheCurrentRow() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        QTest::mouseClick(w->lblResultado, Qt::LeftButton);
        QCOMPARE(f->list()->view(), SongListView::View::List);
        QListView* view = f->list()->listView();
        QVERIFY(view->isVisible());
        // The rectangles are taken from the list view itself, as its layout differs from that of
        // the report view.
        const QRect second = view->visualRect(view->model()->index(1, 0));
        const QRect third = view->visualRect(view->model()->index(2, 0));
        QVERIFY(second.isValid() && third.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(f->list()->currentRow(), 1);
        QTest::keyClick(view, Qt::Key_Return);
        QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, third.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, third.center());
        const QList<double> expected{f->list()->tag(1), f->list()->tag(1), f->list()->tag(2)};
        QCOMPARE(f->opened, expected);
        // A row selected there is selected for the export too.
        QCOMPARE(w->Musicas_Selecionadas(), QString::number(f->list()->tag(2)) + u","_s);
    }

    void aFailingViewerIsIgnored() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        // The real viewer, whose loading fails on a table that has gone.
        Funcoes::viewerOpenHook = nullptr;
        // The table goes only after the search, so the list still has a first row to open and the
        // failure arises in the viewer's own loading.
        f->db.exec(u"DROP TABLE MUSICA"_s);
        w->Abre_Primeira_Musica();
        QVERIFY(f->prompt.calls().isEmpty());
        // The viewer must be gone as well; QTRY_COMPARE allows for its removal happening in a
        // later event.
        QTRY_COMPARE(openViewerCount(), 0);
    }

    void sortingSequence() {
        // The old fixture is destroyed first. Assigning directly would construct the new one while
        // the old window and its shared Funcoes state were still alive.
        f.reset();
        f = std::make_unique<MainWindowFixture>();
        // Titles and references that letter case and accents must not separate.
        const QList<std::pair<QString, QString>> songs{{u"Zebra"_s, u"eduardo"_s},
                                                       {u"avião"_s, u"Fábio"_s},
                                                       {u"Ávila"_s, u"Érico"_s},
                                                       {u"abacate"_s, u"zeca"_s},
                                                       {u"Bola"_s, u"Abel"_s}};
        for (const auto& [title, reference] : songs)
            f->db.addSong(title, reference);
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        const QStringList ascending{u"abacate (C)"_s, u"avião (C)"_s, u"Ávila (C)"_s, u"Bola (C)"_s,
                                    u"Zebra (C)"_s};
        QCOMPARE(f->column(), ascending);
        f->clickHeader(0);
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(f->column(), descending);
        // The direction turned to descending on the first click and turns again here, so the
        // references come out ascending although the column is new.
        f->clickHeader(1);
        // Case and accents are ignored: eduardo precedes Érico because d comes before r.
        const QStringList references{u"Abel"_s, u"eduardo"_s, u"Érico"_s, u"Fábio"_s, u"zeca"_s};
        QCOMPARE(f->column(1), references);
        // A new search keeps the column and direction.
        w->Timer1_Timer();
        QCOMPARE(f->column(1), references);
        f->clickHeader(1);
        QStringList referencesDescending = references;
        std::reverse(referencesDescending.begin(), referencesDescending.end());
        QCOMPARE(f->column(1), referencesDescending);
        // The row tags travel with their rows.
        for (int row = 0; row < f->list()->rowCount(); ++row)
            QCOMPARE(f->db.scalar(
                         u"SELECT REFERENCIA FROM MUSICA WHERE ID = %1"_s.arg(f->list()->tag(row))),
                     referencesDescending[row]);
    }

    void firstClickOnAnyColumnFlipsTheDirection() {
        // The direction flips on every click, also when the click changes the column.
        f.reset();
        f = std::make_unique<MainWindowFixture>();
        for (const auto& [title, reference] : QList<std::pair<QString, QString>>{
                 {u"a"_s, u"Bia"_s}, {u"b"_s, u"Ana"_s}, {u"c"_s, u"Caio"_s}})
            f->db.addSong(title, reference);
        QVERIFY(f->loadAndSearch());
        f->clickHeader(1);
        // The list starts ascending by title, so a single click on another column already sorts it
        // descending.
        QCOMPARE(f->column(1), (QStringList{u"Caio"_s, u"Bia"_s, u"Ana"_s}));
        f->clickHeader(0);
        QCOMPARE(f->column(), (QStringList{u"a (C)"_s, u"b (C)"_s, u"c (C)"_s}));
    }

    void viewSwitch() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        QCOMPARE(f->list()->view(), SongListView::View::Report);
        QVERIFY(f->list()->reportView()->isVisible());
        QTest::mouseClick(w->lblResultado, Qt::LeftButton);
        QCOMPARE(f->list()->view(), SongListView::View::List);
        QVERIFY(f->list()->listView()->isVisible());
        QVERIFY(!f->list()->reportView()->isVisible());
        // The list view shows the row texts.
        QCOMPARE(f->list()->listView()->model()->index(0, 0).data().toString(), u"Alfa um (C)"_s);
        // A new search refills the list but must not bring the report view back.
        w->Timer1_Timer();
        QCOMPARE(f->list()->view(), SongListView::View::List);
        QTest::mouseClick(w->lblResultado, Qt::LeftButton);
        QCOMPARE(f->list()->view(), SongListView::View::Report);
    }

    void rowsAsTheDataModelGivesThem() {
        // The links to the themes go along with the songs, leaving only the two rows added below.
        f->db.exec(u"DELETE FROM TEMA_MUSICA; DELETE FROM MUSICA"_s);
        const int noite = f->db.addSong(u"Noite"_s, u"Coral Vozes"_s, QString(), QString(), u"D"_s,
                                        u"m"_s, 1, {3, 2});
        f->db.exec(u"UPDATE MUSICA SET CONTADOR = 7 WHERE ID = %1"_s.arg(noite));
        const int vazia =
            f->db.addSong(u"x"_s, QString(), QString(), QString(), QString(), QString(), 1, {1});
        // Nulls are written by a separate update, so the columns are null whatever addSong()
        // stores for a null string.
        f->db.exec(
            u"UPDATE MUSICA SET TITULO = NULL, REFERENCIA = NULL, TOM = NULL, VARIACAO = NULL "
            u"WHERE ID = %1"_s.arg(vazia));
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        const SongListModel* model = f->list()->model();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(w->lblResultado->text(), u"2 Registro(s) Encontrado(s)."_s);
        // Finds the song by its id rather than by an assumed position; with two rows in the list,
        // the other one is 1 - row.
        const int row = f->list()->tag(0) == noite ? 0 : 1;
        auto cell = [&](int r, int column, int role) {
            return model->index(r, column).data(role).toString();
        };
        QCOMPARE(cell(row, 0, Qt::DisplayRole), u"Noite (Dm)"_s);
        // The tooltip puts the counter between title and key, here the 7 set above, while the cell
        // text leaves it out.
        QCOMPARE(cell(row, 0, Qt::ToolTipRole), u"Noite [7] (Dm)"_s);
        QCOMPARE(cell(row, 1, Qt::DisplayRole), u"Coral Vozes"_s);
        QCOMPARE(cell(row, 1, Qt::ToolTipRole), u"Coral Vozes"_s);
        QCOMPARE(cell(row, 2, Qt::DisplayRole), u"Louvor, Natal"_s);
        QCOMPARE(cell(row, 2, Qt::ToolTipRole), u"Louvor, Natal"_s);
        QCOMPARE(model->index(row, 1).data(SongListModel::TagRole).toDouble(), double(noite));
        // Null columns contribute empty text.
        QCOMPARE(cell(1 - row, 0, Qt::DisplayRole), u" ()"_s);
        // Title, key and variation are empty, but the spaces, brackets and counter remain, so the
        // text is never null.
        QCOMPARE(cell(1 - row, 0, Qt::ToolTipRole), u" [0] ()"_s);
        QCOMPARE(cell(1 - row, 1, Qt::DisplayRole), QString());
        QCOMPARE(cell(1 - row, 2, Qt::DisplayRole), u"Adoração"_s);
    }

    void countLabel() {
        frmPrincipal* w = f->load();
        QCOMPARE(w->lblResultado->text(), u"0 Músicas Encontradas"_s);
        w->Timer1_Timer();
        QCOMPARE(w->lblResultado->text(), u"6 Registro(s) Encontrado(s)."_s);
        w->txtTitulo->setText(u"não existe"_s);
        w->Timer1_Timer();
        QCOMPARE(w->lblResultado->text(), u"0 Registro(s) Encontrado(s)."_s);
        QCOMPARE(f->list()->rowCount(), 0);
    }

    void failingStatementKeepsAguarde() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        // The statement joins this table, so the next search fails in the database after the list
        // has been emptied and the label changed.
        f->db.exec(u"DROP TABLE TEMA_MUSICA"_s);
        QTest::mouseClick(w->lblAlfa[1], Qt::LeftButton);
        // The count is written only after a successful fill, so the waiting text stays. The error
        // itself is shown once, and its text names the table.
        QCOMPARE(w->lblResultado->text(), u"Aguarde..."_s);
        QCOMPARE(f->list()->rowCount(), 0);
        QCOMPARE(f->prompt.calls().size(), 1);
        QVERIFY(f->prompt.calls().first().text.contains(u"TEMA_MUSICA"_s));
        QCOMPARE(f->prompt.calls().first().title, u"Melvora"_s);
    }

    void themeList() {
        frmPrincipal* w = f->load();
        // The list is not ordered by id: Comunhão (4) stands before Natal (3), so row numbers must
        // not be used as ids.
        const QStringList expected{u"Adoração"_s, u"Louvor"_s, u"Comunhão"_s, u"Natal"_s,
                                   u"Sem Tema"_s};
        QCOMPARE(w->lstTema->ListCount(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(w->lstTema->item(i)->text(), expected[i]);
            QVERIFY(!w->lstTema->isSelected(i));
        }
        // Row 3 is Natal, whose id happens to be 3 as well; row 2 would give 4.
        QCOMPARE(w->lstTema->itemId(3), 3.0);
        QCOMPARE(w->lblResultado->text(), u"0 Músicas Encontradas"_s);
    }

    void typedLetterMovesToAThemeWithoutTicking() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        const QString before = Funcoes::SQL;
        w->lstTema->setFocus();
        QTest::keyClick(w->lstTema, Qt::Key_L);
        QCOMPARE(w->lstTema->ListIndex(), 1); // Louvor
        QVERIFY(!w->lstTema->isSelected(1));
        // Moving by letter leaves the last statement untouched: the tick triggers a search, not
        // the change of current row. Space then ticks Louvor and searches at once.
        QCOMPARE(Funcoes::SQL, before);
        QTest::keyClick(w->lstTema, Qt::Key_Space);
        QVERIFY(w->lstTema->isSelected(1));
        QVERIFY(Funcoes::SQL.contains(u" AND TEMA_MUSICA.ID_TEMA IN (2) "_s));
        QCOMPARE(titles(), (QStringList{u"Beta"_s, u"Bravo"_s}));
    }

    void singleThemeIsTickedAndSearchedAtOnce() {
        // Done before the loading, which reads the themes. The links in TEMA_MUSICA stay, so theme
        // 2 still leads to Beta and Bravo.
        f->db.exec(u"DELETE FROM TEMA WHERE ID <> 2"_s);
        frmPrincipal* w = f->load();
        QCOMPARE(w->lstTema->ListCount(), 1);
        QVERIFY(w->lstTema->isSelected(0));
        // The search ran inside the loading, before the timer's first search.
        QVERIFY(w->Timer1->isActive());
        QVERIFY(Funcoes::SQL.contains(u" AND TEMA_MUSICA.ID_TEMA IN (2) "_s));
        QCOMPARE(titles(), (QStringList{u"Beta"_s, u"Bravo"_s}));
        QCOMPARE(w->lblResultado->text(), u"2 Registro(s) Encontrado(s)."_s);
    }

    void emptyThemeTable() {
        f->db.exec(u"DELETE FROM TEMA"_s);
        frmPrincipal* w = f->load();
        // The single row is a notice, not a theme. It must stay unticked, unlike a real single
        // theme, which the loading ticks and searches for.
        QCOMPARE(w->lstTema->ListCount(), 1);
        QCOMPARE(w->lstTema->item(0)->text(), u"Não há dados a serem mostrados."_s);
        QVERIFY(!w->lstTema->isSelected(0));
    }
};

QTEST_MAIN(tst_PesquisaPanel)
#include "tst_pesquisa_panel.moc"
