// The result-list model under QAbstractItemModelTester: batches, sorting with collation keys
// (pt_BR, letter case ignored), ties, persistent indexes and clearing.
#include "catalogue/song_list_model.h"

#include <QAbstractItemModelTester>
#include <QCollator>
#include <QLocale>
#include <QPersistentModelIndex>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Feeds small made-up rows to a SongListModel in memory and reads them back through the model's
// own indexes and roles, with no window or database. The model remembers a sort column and
// direction even while empty, so the tests set the sort before or after adding rows and expect a
// batch to land in that order. Rows are told apart by their id, which matters where texts are
// equal to the collation. Expected orders are written out by hand, except in the last test, which
// computes them with a collator of its own.
SongRow song(double id, const QString& text, const QString& referencia = QString(),
             const QString& temas = QString()) {
    SongRow row;
    row.id = id;
    row.text = text;
    row.tooltip = text + u" [0]"_s;
    row.referencia = referencia;
    row.temas = temas;
    return row;
}

// Reads one column from top to bottom through the display role, so the result is the order a view
// would show.
QStringList texts(const SongListModel& model, int column = 0) {
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.index(row, column).data().toString());
    return result;
}

// Ids show where a row went even when its text equals another's, which texts() cannot tell.
QList<double> ids(const SongListModel& model) {
    QList<double> result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.index(row, 0).data(SongListModel::TagRole).toDouble());
    return result;
}

} // namespace

// Each test attaches a QAbstractItemModelTester before the first change, so that the signals of
// later inserts, sorts and resets are checked as well; in QtTest mode a breach fails the running
// test. The tester is declared after the model and is therefore destroyed before it.
class tst_PesquisaModel : public QObject {
    Q_OBJECT

private slots:
    void columnsAndRoles() {
        SongListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addRows({song(7, u"Noite (Dm)"_s, u"Coral"_s, u"Louvor, Natal"_s)});
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"Título"_s);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), u"Referência"_s);
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), u"Temas"_s);
        // Only the first column has a tooltip of its own; the other two repeat their cell text.
        QCOMPARE(model.index(0, 0).data(Qt::ToolTipRole).toString(), u"Noite (Dm) [0]"_s);
        QCOMPARE(model.index(0, 1).data(Qt::ToolTipRole).toString(), u"Coral"_s);
        QCOMPARE(model.index(0, 2).data(Qt::ToolTipRole).toString(), u"Louvor, Natal"_s);
        for (int column = 0; column < 3; ++column)
            QCOMPARE(model.index(0, column).data(SongListModel::TagRole).toDouble(), 7.0);
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    }

    void sortsAsPeopleRead_data() {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("ascending");
        // With accents and case set aside, avião comes before Ávila because the fourth letters are
        // a and l. An order by character codes would put Ávila and ÁRVORE after Zebra.
        QTest::newRow("accents and case do not separate")
            << QStringList{u"Zebra"_s, u"avião"_s, u"Ávila"_s, u"abacate"_s, u"Bola"_s, u"ÁRVORE"_s}
            << QStringList{u"abacate"_s, u"ÁRVORE"_s, u"avião"_s,
                           u"Ávila"_s,   u"Bola"_s,   u"Zebra"_s};
        // The cedilla counts as a plain c: ação precedes Acima (aca, aci), and coração precedes
        // Cordeiro (cora, cord).
        QTest::newRow("cedilla and tilde")
            << QStringList{u"coração"_s, u"Cordeiro"_s, u"ação"_s, u"Acima"_s, u"Çedilha"_s}
            << QStringList{u"ação"_s, u"Acima"_s, u"Çedilha"_s, u"coração"_s, u"Cordeiro"_s};
        QTest::newRow("empty texts first")
            << QStringList{u"b"_s, QString(), u"a"_s} << QStringList{QString(), u"a"_s, u"b"_s};
    }
    void sortsAsPeopleRead() {
        QFETCH(QStringList, given);
        QFETCH(QStringList, ascending);
        SongListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<SongRow> rows;
        for (int i = 0; i < given.size(); ++i)
            rows.append(song(i + 1, u"t"_s, given[i]));
        // The sort is chosen while the model is empty and must still govern the batch that
        // follows. The title is the same in all rows, so only column 1 can produce the expected
        // order.
        model.sort(1, Qt::AscendingOrder);
        model.addRows(rows);
        QCOMPARE(texts(model, 1), ascending);
        model.sort(1, Qt::DescendingOrder);
        // Plain reversal is a valid expectation only because no two texts in a data row are equal
        // to the collation; ties would keep their order instead.
        std::reverse(ascending.begin(), ascending.end());
        QCOMPARE(texts(model, 1), ascending);
    }

    void batchIsPlacedByThePresentSort() {
        SongListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.sortColumn(), 0);
        QCOMPARE(model.sortOrder(), Qt::AscendingOrder);
        model.sort(2, Qt::DescendingOrder);
        model.addRows({song(1, u"a"_s, QString(), u"Louvor"_s),
                       song(2, u"b"_s, QString(), u"Adoração"_s),
                       song(3, u"c"_s, QString(), u"Natal"_s)});
        // Descending by theme gives Natal, Louvor, Adoração, hence c, a, b.
        QCOMPARE(texts(model), (QStringList{u"c"_s, u"a"_s, u"b"_s}));
        // More rows join a list that has some, each in its place.
        model.addRows(
            {song(4, u"d"_s, QString(), u"Comunhão"_s), song(5, u"e"_s, QString(), u"Paz"_s)});
        // Paz goes to the top and Comunhão between Louvor and Adoração.
        QCOMPARE(texts(model), (QStringList{u"e"_s, u"c"_s, u"a"_s, u"d"_s, u"b"_s}));
        // Clearing drops the rows but keeps the sort, so the next search result arrives in the
        // order the user chose.
        model.clear();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.sortColumn(), 2);
        QCOMPARE(model.sortOrder(), Qt::DescendingOrder);
    }

    void tiesKeepTheGivenOrder() {
        SongListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.sort(1, Qt::AscendingOrder);
        // Letter case makes no difference: a batch keeps its order among equals...
        model.addRows({song(1, u"x"_s, u"Coral"_s), song(2, u"y"_s, u"coral"_s),
                       song(3, u"z"_s, u"Abel"_s), song(4, u"w"_s, u"CORAL"_s)});
        QCOMPARE(ids(model), (QList<double>{3, 1, 2, 4}));
        // ...and so does a re-sort.
        model.sort(1, Qt::DescendingOrder);
        // Turning the direction round does not turn the ties round: 1, 2, 4 stay in that order and
        // Abel moves to the end.
        QCOMPARE(ids(model), (QList<double>{1, 2, 4, 3}));
        model.sort(0, Qt::AscendingOrder);
        model.sort(1, Qt::AscendingOrder);
        // The sort by title first gave 4, 1, 2, 3 (w, x, y, z). Sorting by reference then lifts 3
        // to the top and leaves 4, 1, 2 as they stood.
        QCOMPARE(ids(model), (QList<double>{3, 4, 1, 2}));
    }

    void persistentIndexesFollowTheirRows() {
        SongListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addRows({song(1, u"b"_s, u"z"_s), song(2, u"a"_s, u"y"_s), song(3, u"c"_s, u"x"_s)});
        // The default sort by title has put the rows as a, b, c, so row 1 is b, whose reference is
        // z.
        QPersistentModelIndex second(model.index(1, 1)); // "b"
        QCOMPARE(second.data().toString(), u"z"_s);
        model.sort(1, Qt::AscendingOrder);
        // Ascending references are x, y, z, which takes b to the last row; titles descending later
        // bring it back to the middle.
        QCOMPARE(second.row(), 2);
        QCOMPARE(second.column(), 1);
        QCOMPARE(second.data().toString(), u"z"_s);
        model.sort(0, Qt::DescendingOrder);
        QCOMPARE(second.row(), 1);
        model.clear();
        QVERIFY(!second.isValid());
    }

    void largeBatch() {
        SongListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<SongRow> rows;
        // 7919 and 500 share no factor, so the 500 numbers are all different and arrive scattered:
        // 0, 419, 338 and so on. Three padded digits make text order agree with number order,
        // which the strict comparison below relies on.
        for (int i = 0; i < 500; ++i)
            rows.append(
                song(i, u"Título "_s + QString::number((i * 7919) % 500).rightJustified(3, u'0')));
        model.addRows(rows);
        QCOMPARE(model.rowCount(), 500);
        for (int row = 1; row < model.rowCount(); ++row)
            QVERIFY(model.index(row - 1, 0).data().toString() <
                    model.index(row, 0).data().toString());
        model.sort(0, Qt::DescendingOrder);
        QCOMPARE(model.index(0, 0).data().toString(), u"Título 499"_s);
    }

    // Rows nearly in order (as a statement ordered by title gives them) and rows far from it are
    // placed alike: as a stable sort by the readers' collation puts them.
    void batchNearlyInOrderOrNot_data() {
        QTest::addColumn<int>("misplaced"); // every how many rows one is out of its place
        QTest::addColumn<bool>("reversed");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<bool>("otherScripts"); // words the quick comparison leaves to keys
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            const char* way = order == Qt::AscendingOrder ? " ascending" : " descending";
            QTest::addRow("in order,%s", way) << 0 << false << order << false;
            QTest::addRow("a few misplaced,%s", way) << 50 << false << order << false;
            QTest::addRow("many misplaced,%s", way) << 3 << false << order << false;
            QTest::addRow("reversed,%s", way) << 0 << true << order << false;
            QTest::addRow("other scripts, misplaced,%s", way) << 3 << false << order << true;
            QTest::addRow("other scripts, reversed,%s", way) << 0 << true << order << true;
        }
    }
    void batchNearlyInOrderOrNot() {
        QFETCH(int, misplaced);
        QFETCH(bool, reversed);
        QFETCH(Qt::SortOrder, order);
        QFETCH(bool, otherScripts);
        QStringList given;
        // In order, each text twice, the second in capitals (a tie).
        QStringList words{u"abacate"_s, u"ação"_s,    u"Ávila"_s,    u"bola"_s,
                          u"Çedilha"_s, u"coração"_s, u"cordeiro"_s, u"zebra"_s};
        // These include a combining accent, Greek, Cyrillic and Chinese characters and one beyond
        // 16 bits. The list must itself be in collation order, as the rows are built from it.
        if (otherScripts)
            words = {u"abacate"_s,    u"A\u0301vila"_s, u"bola\u00B7"_s, u"coração"_s,
                     u"\u03C9mega"_s, u"\u0436изнь"_s,  u"\u65E5本"_s,   u"zebra\U0001F3B5"_s};
        // Each word covers 75 rows, and i / 2 numbers them in pairs: rows 0 and 1 are "abacate
        // (000)" and "ABACATE (000)", a tie once case is ignored.
        for (int i = 0; i < 600; ++i) {
            const QString text = words[i * words.size() / 600] + u" ("_s +
                                 QString::number(i / 2).rightJustified(3, u'0') + u')';
            given.append(i % 2 ? text.toUpper() : text);
        }
        // Some rows moved a little, or many moved far.
        const int distance = misplaced >= 50 ? 3 : 40;
        // 50 swaps 12 pairs three rows apart; 3 swaps 187 pairs forty rows apart. No row takes
        // part in two swaps, and 0 skips the step.
        if (misplaced > 0)
            for (int i = 0; i + distance < given.size(); i += misplaced)
                given.swapItemsAt(i, i + distance);
        // Reversal also puts the capitals ahead of their twins, so a stable sort must now keep
        // them first.
        if (reversed)
            std::reverse(given.begin(), given.end());
        QList<SongRow> rows;
        // The id is the row's place in given, which lets ids() be compared directly with the
        // sorted places below.
        for (int i = 0; i < given.size(); ++i)
            rows.append(song(i, given[i]));
        SongListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.sort(0, order);
        model.addRows(rows);

        QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        QList<double> expected;
        for (int i = 0; i < given.size(); ++i)
            expected.append(i);
        // Descending asks for c > 0 rather than reversing an ascending result, so equal texts keep
        // the given order in both directions.
        std::stable_sort(expected.begin(), expected.end(), [&](double a, double b) {
            const int c = collator.compare(given[int(a)], given[int(b)]);
            return order == Qt::AscendingOrder ? c < 0 : c > 0;
        });
        QCOMPARE(ids(model), expected);
    }
};

QTEST_MAIN(tst_PesquisaModel)
#include "tst_pesquisa_model.moc"
