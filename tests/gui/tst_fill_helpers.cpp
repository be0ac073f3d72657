// Preenche_Combo and Preenche_ListBox on real controls: selection rules, placeholders and the
// Click raised by the program's own selection.
#include "platform/combo_box.h"
#include "platform/failure.h"
#include "platform/list_box.h"
#include "startup/fill_helpers.h"
#include "support/test_database.h"

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QListView>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using Funcoes::Preenche_Combo;
using Funcoes::Preenche_ListBox;
using Funcoes::Selecao;

namespace {
// Walks the rows by index, so the result is in ascending order whatever the order of selection.
// Expected lists have to be written ascending too.
QList<int> selectedRows(const ListBox& box) {
    QList<int> rows;
    for (int i = 0; i < box.ListCount(); ++i)
        if (box.isSelected(i))
            rows.append(i);
    return rows;
}

// Rows (id, text) in a scratch table.
void makeRows(TestDatabase& database, const QList<QPair<int, QString>>& rows) {
    // Creates the table itself, so it can be called once for a database. Texts go into the SQL
    // literal unchanged, so a row's text must hold neither a single quote nor a marker such as %3,
    // which the next arg() would replace.
    database.exec(u"CREATE TABLE ITENS (ID INTEGER, TEXTO TEXT, ORDEM INTEGER)"_s);
    int order = 0;
    // ORDEM gets the position in the list, 0 upwards, so a query sorted by it gives the rows back
    // in the order the test wrote them, not in the order of their ids or texts.
    for (const auto& [id, text] : rows)
        database.exec(u"INSERT INTO ITENS VALUES (%1, '%2', %3)"_s.arg(id).arg(text).arg(order++));
}
// The fill functions take the id from the first column and the text from the second.
const QString itens = u"SELECT ID, TEXTO FROM ITENS ORDER BY ORDEM"_s;
} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and the suffix _data. Each
// test that reads from a database builds its own TestDatabase and creates ITENS in it, so no rows
// pass from one test to the next.
class tst_FillHelpers : public QObject {
    Q_OBJECT

private slots:
    // The column byText decides which of id and text is used; the other holds a filler. The last
    // two columns are the row selected at the end and the number of Clicks raised on the way,
    // which differ when the fill selects more than once.
    void comboSelection_data() {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("byText");
        QTest::addColumn<double>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("clicks");
        const QList<int> ids{5, 1, 7};
        const QStringList texts{u"M"_s, u"1"_s, u"m"_s};
        QTest::newRow("number names the id wherever it stands")
            << ids << texts << false << 1.0 << QString() << QString() << 1 << 1;
        QTest::newRow("minus one selects nothing")
            << ids << texts << false << -1.0 << QString() << QString() << -1 << 0;
        // Here the table really holds an id of -1, at row 0, and asking for -1 still selects
        // nothing.
        QTest::newRow("a negative number never names a row")
            << QList<int>{-1, 2} << QStringList{u"a"_s, u"b"_s} << false << -1.0 << QString()
            << QString() << -1 << 0;
        // Taken as an id, 1 would give row 0; taken as a text, it gives row 1. The expected 1
        // therefore tells the two rules apart.
        QTest::newRow("text 1 names the text, not the id")
            << QList<int>{1, 9} << QStringList{u"x"_s, u"1"_s} << true << 0.0 << u"1"_s << QString()
            << 1 << 1;
        QTest::newRow("text is case-sensitive")
            << ids << texts << true << 0.0 << u"m"_s << QString() << 2 << 1;
        QTest::newRow("empty text names the empty row")
            << QList<int>{1, 2} << QStringList{u""_s, u"m"_s} << true << 0.0 << QString()
            << QString() << 0 << 1;
        // A match is selected as its row arrives: "a" matches row 0, then row 2. The selection
        // ends on 2, and two Clicks have been raised.
        QTest::newRow("later duplicate wins")
            << QList<int>{1, 2, 3} << QStringList{u"a"_s, u"b"_s, u"a"_s} << true << 0.0 << u"a"_s
            << QString() << 2 << 2;
        QTest::newRow("primeiro stays selected")
            << ids << texts << false << -1.0 << QString() << u"TODAS"_s << 0 << 1;
        // "TODAS" takes row 0 and is selected first; the only row of the query then stands at 1
        // and takes the selection from it. That makes two Clicks.
        QTest::newRow("single row wins over primeiro")
            << QList<int>{4} << QStringList{u"only"_s} << false << -1.0 << QString() << u"TODAS"_s
            << 1 << 2;
        // No row has the text "zzz", yet the single row is selected, because the fourth argument
        // of the fill is true.
        QTest::newRow("single row selected by text rule too")
            << QList<int>{4} << QStringList{u"only"_s} << true << 0.0 << u"zzz"_s << QString() << 0
            << 1;
    }
    void comboSelection() {
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, texts);
        QFETCH(bool, byText);
        QFETCH(double, id);
        QFETCH(QString, text);
        QFETCH(QString, primeiro);
        QFETCH(int, selected);
        QFETCH(int, clicks);
        // The fill is handed no connection, so the database object has to be alive before the call
        // and during it.
        TestDatabase database;
        QList<QPair<int, QString>> rows;
        for (int i = 0; i < ids.size(); ++i)
            rows.append({ids[i], texts[i]});
        makeRows(database, rows);
        ComboBox combo;
        int clicked = 0;
        // Connected before the fill, so that the Clicks raised by the fill's own selections are
        // counted.
        combo.onClick = [&] { ++clicked; };
        // The type given to Selecao picks the rule: a QString is compared with the texts, a number
        // with the ids.
        Preenche_Combo(&combo, itens, byText ? Selecao(text) : Selecao(id), true, primeiro);
        QCOMPARE(combo.ListIndex(), selected);
        QCOMPARE(clicked, clicks);
        // A non-empty primeiro adds one row ahead of those from the query, and that row carries
        // the id 0.
        QCOMPARE(combo.ListCount(), ids.size() + (primeiro.isEmpty() ? 0 : 1));
        if (!primeiro.isEmpty())
            QCOMPARE(combo.itemId(0), 0.0);
        // The last row comes from the query with or without primeiro, so this index needs no
        // correction for it.
        QCOMPARE(combo.itemId(combo.ListCount() - 1), double(ids.last()));
    }

    // With the fourth argument false, a result of one row is left unselected in both kinds of
    // control; true would select it.
    void comboSingleRowNeedsUnico() {
        TestDatabase database;
        makeRows(database, {{4, u"only"_s}});
        ComboBox combo;
        Preenche_Combo(&combo, itens, Selecao(-1), false);
        QCOMPARE(combo.ListIndex(), -1);
        ListBox box;
        Preenche_ListBox(&box, itens, QString(), false);
        QVERIFY(selectedRows(box).isEmpty());
    }

    // An empty result gives one selected row, "Não Cadastrado", and one Click. The requested
    // "TODAS" does not appear, so it neither adds a row nor raises a Click of its own. An editable
    // combo stays empty instead.
    void comboEmptyResult() {
        TestDatabase database;
        makeRows(database, {});
        ComboBox list;
        int clicked = 0;
        list.onClick = [&] { ++clicked; };
        Preenche_Combo(&list, itens, Selecao(-1), true, u"TODAS"_s);
        QCOMPARE(clicked, 1);
        QCOMPARE(list.ListCount(), 1);
        QCOMPARE(list.itemText(0), u"Não Cadastrado"_s);
        QCOMPARE(list.ListIndex(), 0);
        ComboBox editable;
        editable.setEditable(true);
        Preenche_Combo(&editable, itens, Selecao(-1), true);
        QCOMPARE(editable.ListCount(), 0);
    }

    void comboNullsAndRefill() {
        TestDatabase database;
        // Written out here because makeRows puts quotes round the text and takes an int id, so it
        // cannot store a NULL.
        database.exec(u"CREATE TABLE ITENS (ID INTEGER, TEXTO TEXT, ORDEM INTEGER)"_s);
        database.exec(u"INSERT INTO ITENS VALUES (NULL, NULL, 0), (3, 'c', 1)"_s);
        ComboBox combo;
        combo.addEntry(u"old"_s, 99);
        // The entry with id 99 is gone afterwards: a fill replaces the rows. A NULL id reads as 0
        // and a NULL text as an empty one, and the row is kept. With two rows, the rule for a
        // single row does not apply.
        Preenche_Combo(&combo, itens, Selecao(-1), true);
        QCOMPARE(combo.ListCount(), 2);
        QCOMPARE(combo.itemText(0), QString());
        QCOMPARE(combo.itemId(0), 0.0);
        QCOMPARE(combo.ListIndex(), -1); // adding rows selects nothing
    }

    // Selection happens while the rows are being added. Id 2 is added, then selected, its Click
    // throws, and the failure reaches the caller before the third row is added. Hence two rows
    // remain.
    void comboClickFailureStopsTheFill() {
        TestDatabase database;
        makeRows(database, {{1, u"a"_s}, {2, u"b"_s}, {3, u"c"_s}});
        ComboBox combo;
        combo.onClick = [] { fail(u"boom"_s); };
        QVERIFY_THROWS_EXCEPTION(Failure, Preenche_Combo(&combo, itens, Selecao(2), true));
        QCOMPARE(combo.ListCount(), 2);
    }

    // The old row does not survive a statement that fails: the caller gets the Failure and an
    // empty combo, not the previous contents.
    void comboFailingStatementLeavesItEmpty() {
        TestDatabase database;
        ComboBox combo;
        combo.addEntry(u"old"_s, 1);
        QVERIFY_THROWS_EXCEPTION(Failure,
                                 Preenche_Combo(&combo, u"SELECT * FROM NADA"_s, Selecao(-1)));
        QCOMPARE(combo.ListCount(), 0);
    }

    void listSelection_data() {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QString>("selecionados");
        QTest::addColumn<QList<int>>("selected");
        // 3 and 13 are both present so that a match on part of a number would show up.
        const QList<int> ids{3, 5, 7, 13};
        QTest::newRow("two ids") << ids << u"3,7"_s << QList<int>{0, 2};
        // The empty piece after the last comma selects nothing and does no harm to the ids before
        // it.
        QTest::newRow("trailing comma") << ids << u"3,7,"_s << QList<int>{0, 2};
        // Pieces are not trimmed: " 3" does not match id 3, so only 7, at row 2, is selected.
        QTest::newRow("blank before digits") << ids << u" 3,7"_s << QList<int>{2};
        QTest::newRow("no prefix match") << ids << u"1"_s << QList<int>{};
        // With no ids given, a single row is selected because the test passes true as the fourth
        // argument; several rows are left alone.
        QTest::newRow("one row, none given") << QList<int>{9} << QString() << QList<int>{0};
        QTest::newRow("several rows, none given") << ids << QString() << QList<int>{};
    }
    void listSelection() {
        QFETCH(QList<int>, ids);
        QFETCH(QString, selecionados);
        QFETCH(QList<int>, selected);
        TestDatabase database;
        QList<QPair<int, QString>> rows;
        for (int id : ids)
            rows.append({id, u"t%1"_s.arg(id)});
        makeRows(database, rows);
        ListBox box;
        int clicked = 0;
        box.onClick = [&] { ++clicked; };
        Preenche_ListBox(&box, itens, selecionados, true);
        QCOMPARE(box.ListCount(), ids.size());
        QCOMPARE(selectedRows(box), selected);
        // One Click for each selected row, none for the rows passed by.
        QCOMPARE(clicked, selected.size());
    }

    // The placeholder is a single row, but neither the rule for a single row nor the id "1"
    // selects it. Its id is 0, and isPlaceholder tells it from a real row.
    void listEmptyResult() {
        TestDatabase database;
        makeRows(database, {});
        ListBox box;
        Preenche_ListBox(&box, itens, u"1"_s, true);
        QCOMPARE(box.ListCount(), 1);
        QCOMPARE(box.item(0)->text(), u"Não há dados a serem mostrados."_s);
        QCOMPARE(box.itemId(0), 0.0);
        QVERIFY(box.isPlaceholder(0));
        QVERIFY(selectedRows(box).isEmpty());
    }

    void listFillsInOneBatch() {
        TestDatabase database;
        QList<QPair<int, QString>> rows;
        // Numbers are padded to three digits, so 1 gives "t001" and 300 gives "t300".
        for (int i = 1; i <= 300; ++i)
            rows.append({i, u"t%1"_s.arg(i, 3, 10, QChar(u'0'))});
        makeRows(database, rows);
        ListBox box;
        box.setSelectionMode(QAbstractItemView::SingleSelection);
        // Counts the insertions the model announces, not the rows: 300 rows added one by one would
        // give 300 signals instead of 1.
        QSignalSpy inserted(box.model(), &QAbstractItemModel::rowsInserted);
        Preenche_ListBox(&box, itens, QString(), true);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(box.ListCount(), 300);
        QCOMPARE(box.item(299)->text(), u"t300"_s);
        QCOMPARE(box.itemId(299), 300.0);
        QVERIFY(!box.isPlaceholder(0));
        // A later fill replaces the rows, also in one batch.
        Preenche_ListBox(&box, itens, QString(), true);
        // The spy keeps counting across both fills, so 2 means that the second one added a single
        // signal.
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(box.ListCount(), 300);
    }

    void singleSelectionKeepsOneRow() {
        TestDatabase database;
        makeRows(database, {{1, u"a"_s}, {2, u"b"_s}});
        ListBox box;
        box.setSelectionMode(QAbstractItemView::SingleSelection);
        Preenche_ListBox(&box, itens, QString(), true);
        int clicked = 0;
        // Connected after the fill, so the count covers only the three calls below. Selecting row
        // 1 also deselects row 0, but that raises one Click, not two; clearing the selection
        // raises the third.
        box.onClick = [&] { ++clicked; };
        box.setSelected(0, true);
        box.setSelected(1, true);
        QCOMPARE(selectedRows(box), QList<int>{1});
        QCOMPARE(box.selectedIndex(), 1);
        box.clearSelected();
        QCOMPARE(box.selectedIndex(), -1);
        QCOMPARE(clicked, 3);
    }

    // Unlike the combo, the list does not accept a NULL text: the fill throws at row 2. Row 1,
    // read before it, still arrives in the list, and the row after it is not added.
    void listNullStopsAtThatRow() {
        TestDatabase database;
        database.exec(u"CREATE TABLE ITENS (ID INTEGER, TEXTO TEXT, ORDEM INTEGER)"_s);
        database.exec(u"INSERT INTO ITENS VALUES (1, 'a', 0), (2, NULL, 1), (3, 'c', 2)"_s);
        ListBox box;
        QVERIFY_THROWS_EXCEPTION(Failure, Preenche_ListBox(&box, itens, QString(), true));
        QCOMPARE(box.ListCount(), 1);
    }

    // The second Click throws, but Preenche_ListBox lets nothing out. Row 1 stays selected, since
    // its Click comes after the selection, and row 2 is not reached. In the combo, the same
    // failure goes on to the caller.
    void listClickFailureWhileSelectingIsPassedOver() {
        TestDatabase database;
        makeRows(database, {{1, u"a"_s}, {2, u"b"_s}, {3, u"c"_s}});
        ListBox box;
        int clicked = 0;
        box.onClick = [&] {
            if (++clicked == 2)
                fail(u"boom"_s);
        };
        Preenche_ListBox(&box, itens, u"1,2,3"_s, true);
        QCOMPARE(selectedRows(box), (QList<int>{0, 1}));
    }

    void typedLetterMovesTheCurrentRow_data() {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QList<int>>("ticked"); // before the letter
        QTest::addColumn<int>("from");          // the current row before the letter
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("selected"); // after the letter
        QTest::addColumn<int>("clicks");          // raised by the letter
        QTest::addColumn<QList<int>>("afterSpace");
        // Many selections: a selected row is a ticked one, which only Space or a click changes.
        QTest::newRow("many: letter moves, Space ticks")
            << false << QList<int>{} << 0 << 1 << QList<int>{} << 0 << QList<int>{1};
        QTest::newRow("many: letter again goes on to the next row")
            << false << QList<int>{} << 1 << 2 << QList<int>{} << 0 << QList<int>{2};
        // The letter moves from row 0 to row 1, which is already ticked; Space then unticks it,
        // leaving only row 0.
        QTest::newRow("many: letter leaves the ticked rows ticked")
            << false << QList<int>{0, 1} << 0 << 1 << QList<int>{0, 1} << 0 << QList<int>{0};
        // One selection: the letter selects the row it moves to.
        QTest::newRow("one: letter selects")
            << true << QList<int>{} << 0 << 1 << QList<int>{1} << 1 << QList<int>{1};
        QTest::newRow("one: letter again selects the next row")
            << true << QList<int>{} << 1 << 2 << QList<int>{2} << 1 << QList<int>{2};
    }
    void typedLetterMovesTheCurrentRow() {
        QFETCH(bool, single);
        QFETCH(QList<int>, ticked);
        QFETCH(int, from);
        QFETCH(int, current);
        QFETCH(QList<int>, selected);
        QFETCH(int, clicks);
        QFETCH(QList<int>, afterSpace);
        ListBox box;
        if (single)
            box.setSelectionMode(QAbstractItemView::SingleSelection);
        // Two neighbouring rows begin with L, so a letter typed on row 0 goes to 1, and one typed
        // on row 1 goes to 2.
        box.addEntries({{u"Alfa"_s, 1}, {u"Louvor"_s, 2}, {u"Luz"_s, 3}, {u"Natal"_s, 4}});
        for (int row : ticked)
            box.setSelected(row, true);
        // NoUpdate moves the current row without touching the selection, so the ticked rows stay
        // as set and a single-selection list starts with none selected.
        box.setCurrentRow(from, QItemSelectionModel::NoUpdate);
        int clicked = 0;
        // Connected after the setup, and compared before Space is sent, so the count covers the
        // letter alone.
        box.onClick = [&] { ++clicked; };
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_L);
        QCOMPARE(box.ListIndex(), current);
        QCOMPARE(selectedRows(box), selected);
        QCOMPARE(clicked, clicks);
        QTest::keyClick(&box, Qt::Key_Space);
        QCOMPARE(box.ListIndex(), current);
        QCOMPARE(selectedRows(box), afterSpace);
    }

    void userSelectionRaisesClickThroughTheGuard() {
        TestDatabase database;
        makeRows(database, {{1, u"a"_s}, {2, u"b"_s}});
        ComboBox combo;
        int clicked = 0;
        combo.onClick = [&] { ++clicked; };
        // Two rows and -1 select nothing, so the count is still 0 when the key is pressed. Down
        // then goes from no row to row 0 and must raise exactly one Click.
        Preenche_Combo(&combo, itens, Selecao(-1), true);
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        combo.setFocus();
        QTest::keyClick(&combo, Qt::Key_Down);
        QCOMPARE(clicked, 1);
        QCOMPARE(combo.ListIndex(), 0);
    }

    void userPicksRaiseClickThroughTheGuard() {
        // A letter on the closed box, and a row chosen in the list that drops down.
        TestDatabase database;
        makeRows(database, {{1, u"Alfa"_s}, {2, u"Beta"_s}, {3, u"Gama"_s}});
        ComboBox combo;
        QList<double> clicked;
        // Records the id of the current row at each Click, so a repeated Click or a wrong row
        // shows in the list, which a plain counter would not tell apart.
        combo.onClick = [&] { clicked.append(combo.itemId(combo.ListIndex())); };
        Preenche_Combo(&combo, itens, Selecao(-1), true);
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        combo.setFocus();
        QTest::keyClicks(&combo, u"g"_s);
        QCOMPARE(clicked, QList<double>{3});
        combo.showPopup();
        QAbstractItemView* view = combo.view();
        // The dropped-down list is a window of its own, so it is waited for separately before keys
        // are sent to it.
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        QTest::keyClick(view, Qt::Key_Up);
        QCOMPARE(clicked, QList<double>{3}); // moving in the open list chooses nothing yet
        QTest::keyClick(view, Qt::Key_Return);
        // Polls until the list matches or the time runs out, as the choice may arrive only after
        // further events.
        QTRY_COMPARE(clicked, (QList<double>{3, 2}));
        QCOMPARE(combo.currentText(), u"Beta"_s);
    }

    void comboRowsKeepTextsIdsAndSelection() {
        // The combo's own rows, changed by its entries and by QComboBox's own calls.
        ComboBox combo;
        // Checks the model's consistency at each change for as long as it lives, and reports a
        // breach as a test failure. It is therefore created before the first row is added.
        QAbstractItemModelTester tester(combo.model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        int clicked = 0;
        combo.onClick = [&] { ++clicked; };
        combo.addEntry(u"Primeira"_s, 10);
        combo.addEntries({{u"Segunda"_s, 20}, {u"Terceira"_s, 30.5}});
        // An empty batch must change nothing, and must not announce an insertion of no rows to the
        // model's listeners.
        combo.addEntries({});
        QCOMPARE(combo.ListCount(), 3);
        QCOMPARE(combo.ListIndex(), -1);
        combo.setListIndex(1);
        combo.addEntries({{u"Quarta"_s, 40}});
        QCOMPARE(clicked, 1); // only the program's own selection
        // Goes in ahead of the selected "Segunda", which moves from row 1 to row 2. The selection
        // has to follow the row, not the index.
        combo.insertItem(0, u"Zero"_s, 0.0);
        combo.addItem(u"Sem id"_s);
        // Roles of its own are kept too; with an icon, the text and data still arrive.
        QPixmap dot(4, 4);
        dot.fill(Qt::red);
        combo.addItem(QIcon(dot), u"Com ícone"_s, 60.0);
        combo.setItemData(6, u"dica"_s, Qt::ToolTipRole);
        QCOMPARE(combo.itemText(6), u"Com ícone"_s);
        QCOMPARE(combo.itemId(6), 60.0);
        QVERIFY(!combo.itemIcon(6).isNull());
        QCOMPARE(combo.itemData(6, Qt::ToolTipRole).toString(), u"dica"_s);
        combo.removeItem(6);
        QCOMPARE(combo.currentText(), u"Segunda"_s);
        const QStringList texts = {u"Zero"_s,     u"Primeira"_s, u"Segunda"_s,
                                   u"Terceira"_s, u"Quarta"_s,   u"Sem id"_s};
        const QList<double> ids = {0, 10, 20, 30.5, 40, 0};
        for (int i = 0; i < int(texts.size()); ++i) {
            QCOMPARE(combo.itemText(i), texts[i]);
            QCOMPARE(combo.itemId(i), ids[i]);
        }
        // itemId gives 0 both for "Zero", whose id is 0, and for this row, which was added without
        // one. Only the invalid itemData tells them apart.
        QVERIFY(!combo.itemData(5).isValid());
        QCOMPARE(combo.findText(u"Terceira"_s), 3);
        combo.setItemText(3, u"Outra"_s);
        // The rows move up by one: the renamed row goes from 3 to 2 and keeps its id 30.5, while
        // "Segunda" is still the current one.
        combo.removeItem(0);
        QCOMPARE(combo.itemText(2), u"Outra"_s);
        QCOMPARE(combo.itemId(2), 30.5);
        QCOMPARE(combo.currentText(), u"Segunda"_s);
        // The list that drops down shows the same rows.
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        combo.showPopup();
        QCOMPARE(combo.view()->model()->rowCount(), 5);
        QCOMPARE(combo.view()->model()->index(3, 0).data().toString(), u"Quarta"_s);
        combo.hidePopup();
        // Taken afresh because the insertions and removals above are not held to a Click count.
        // What matters is that clearing adds none, although a row was selected.
        const int before = clicked;
        combo.clearEntries();
        QCOMPARE(combo.ListCount(), 0);
        QCOMPARE(clicked, before);
    }
};

// Supplies a main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_FillHelpers)
#include "tst_fill_helpers.moc"
