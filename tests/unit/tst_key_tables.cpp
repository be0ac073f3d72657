// The key tables: lookups, transpositions and the loader from table TOM.
#include "platform/failure.h"
#include "sheet/key_tables.h"
#include "support/test_database.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Marks both tables with one value, so that a test can tell the names a later Carrega_Notas()
// wrote from those it left alone.
void fillTables(const QString& value) {
    Funcoes::Notas.fill(value);
    Funcoes::Notas_Mais.fill(value);
}

} // namespace

// The tables are shared state in Funcoes, so init() gives each test and each data row a new
// database and a fresh load. Qt Test runs initTestCase() before the first init(), which is why it
// can still see the tables empty. Entries 1 to 12 hold the notes and entry 0 holds "?", so index 0
// can also mean "not found". The transposition tests set Tabela_Nota themselves before they use
// it.
class TestKeyTables : public QObject {
    Q_OBJECT
private slots:
    // Before any load every name is empty.
    void initTestCase() {
        for (int i = 0; i <= 12; ++i) {
            QCOMPARE(Funcoes::Notas[i], QString());
            QCOMPARE(Funcoes::Notas_Mais[i], QString());
        }
        QCOMPARE(Funcoes::Tabela_Nota, QString());
    }

    void init() {
        m_db = std::make_unique<TestDatabase>();
        Funcoes::Carrega_Notas();
    }
    // Without this the next make_unique would build a new database while the old one was still
    // alive.
    void cleanup() { m_db.reset(); }

    void loadsBothSpellingsInOrder() {
        const QStringList nota = {u"?"_s,  u"C"_s, u"C#"_s, u"D"_s, u"D#"_s, u"E"_s, u"F"_s,
                                  u"F#"_s, u"G"_s, u"G#"_s, u"A"_s, u"A#"_s, u"B"_s};
        const QStringList mais = {u"?"_s,  u"C"_s, u"Db"_s, u"D"_s, u"Eb"_s, u"E"_s, u"F"_s,
                                  u"Gb"_s, u"G"_s, u"Ab"_s, u"A"_s, u"Bb"_s, u"B"_s};
        for (int i = 0; i <= 12; ++i) {
            QCOMPARE(Funcoes::Notas[i], nota[i]);
            QCOMPARE(Funcoes::Notas_Mais[i], mais[i]);
        }
    }

    void indiceNota_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("table");
        QTest::newRow("sharp in Notas") << u"C#"_s << 2 << u"1"_s;
        QTest::newRow("flat in Notas_Mais") << u"Db"_s << 2 << u"2"_s;
        // E stands at 5 in both tables, so "1" shows that Notas is searched before Notas_Mais.
        QTest::newRow("natural found in Notas first") << u"E"_s << 5 << u"1"_s;
        QTest::newRow("last row") << u"B"_s << 12 << u"1"_s;
        QTest::newRow("Bb") << u"Bb"_s << 11 << u"2"_s;
        QTest::newRow("letter case counts") << u"c"_s << 0 << QString();
        QTest::newRow("unknown name") << u"H"_s << 0 << QString();
        // A match on entry 0 would also return 0; the empty table name is what rules it out.
        QTest::newRow("element 0 is never found") << u"?"_s << 0 << QString();
        QTest::newRow("empty name") << QString() << 0 << QString();
        QTest::newRow("no trimming") << u"C "_s << 0 << QString();
    }
    void indiceNota() {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, table);
        // Starts as neither table name, so the rows that find nothing prove that the output is
        // emptied, not left as it was.
        QString found = u"x"_s;
        QCOMPARE(Funcoes::Indice_Nota(name, found), short(index));
        QCOMPARE(found, table);
    }

    void transpoeNota_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("passos");
        QTest::addColumn<QString>("expected");
        // Bb is 11, and 11 + 2 = 13 passes the last entry and wraps to 1, C.
        QTest::newRow("flat up over B") << u"Bb"_s << 2 << u"C"_s;
        QTest::newRow("sharp up over B") << u"A#"_s << 2 << u"C"_s;
        QTest::newRow("B up one wraps") << u"B"_s << 1 << u"C"_s;
        QTest::newRow("C down one wraps") << u"C"_s << -1 << u"B"_s;
        QTest::newRow("no transposition keeps the flat") << u"Db"_s << 0 << u"Db"_s;
        QTest::newRow("twelve up") << u"Db"_s << 12 << u"Db"_s;
        QTest::newRow("twelve down") << u"Db"_s << -12 << u"Db"_s;
        QTest::newRow("B twelve up") << u"B"_s << 12 << u"B"_s;
        QTest::newRow("C twelve down") << u"C"_s << -12 << u"C"_s;
        // Eb is 4 in Notas_Mais, and 4 + 3 = 7 is read from that same table, giving Gb where Notas
        // has F#.
        QTest::newRow("flat family carries over") << u"Eb"_s << 3 << u"Gb"_s;
        QTest::newRow("sharp family carries over") << u"D#"_s << 3 << u"F#"_s;
        // With no table chosen the result is empty, although 0 + 5 is a position inside the
        // tables.
        QTest::newRow("not found gives empty") << u"H"_s << 5 << QString();
        QTest::newRow("not found, twelve down") << u"H"_s << -12 << QString();
    }
    void transpoeNota() {
        QFETCH(QString, name);
        QFETCH(int, passos);
        QFETCH(QString, expected);
        // The lookup has to come first: it leaves the table name in Tabela_Nota, from which
        // Transpoe_Nota() takes its spelling.
        const short index = Funcoes::Indice_Nota(name, Funcoes::Tabela_Nota);
        QCOMPARE(Funcoes::Transpoe_Nota(index, passos), expected);
    }

    void transpoeNotaOutsideTheTablesFails_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("passos");
        // At most one wrap of twelve is made: 1 + 30 = 31 comes down to 19, still above 12, so the
        // call fails instead of going round again to 7.
        QTest::newRow("far up") << u"1"_s << 1 << 30;
        QTest::newRow("far down") << u"2"_s << 1 << -20;
        // 13 + 12 = 25 comes down to 13, one past the last entry; 24 would still reach 12.
        QTest::newRow("index beyond the table") << u"1"_s << 13 << 12;
        QTest::newRow("not found, far up") << QString() << 0 << 25;
    }
    void transpoeNotaOutsideTheTablesFails() {
        QFETCH(QString, table);
        QFETCH(int, indice);
        QFETCH(int, passos);
        Funcoes::Tabela_Nota = table;
        QVERIFY_THROWS_EXCEPTION(Failure, Funcoes::Transpoe_Nota(indice, passos));
    }

    // Element 0 lies inside the table: position 0 reads "?" and does not fail.
    void transpoeNotaToElementZero() {
        Funcoes::Tabela_Nota = u"1"_s;
        // 0 - 12 rises by twelve to 0. With an empty table name the same move gives an empty
        // string, as the last row of transpoeNota_data() shows.
        QCOMPARE(Funcoes::Transpoe_Nota(0, -12), u"?"_s);
    }

    void storedKeyIndex_data() {
        QTest::addColumn<QString>("tom");
        QTest::addColumn<int>("index");
        QTest::newRow("MAIS of row 11") << u"Bb"_s << 11;
        QTest::newRow("MAIS of row 2") << u"Db"_s << 2;
        QTest::newRow("NOTA of row 2") << u"C#"_s << 2;
        QTest::newRow("first row") << u"C"_s << 1;
        QTest::newRow("last row") << u"B"_s << 12;
        QTest::newRow("exact letter case") << u"bb"_s << 0;
        QTest::newRow("no match") << u"H"_s << 0;
        QTest::newRow("empty key") << QString() << 0;
    }
    void storedKeyIndex() {
        QFETCH(QString, tom);
        QFETCH(int, index);
        // Given a key, Carrega_Notas() reloads the tables and returns the position of the row
        // whose NOTA or MAIS equals it, or 0 when none does.
        QCOMPARE(Funcoes::Carrega_Notas(tom), index);
    }

    // The key shown is named from Notas whichever column the stored name matched.
    void keyShownIsSpelledFromNotas_data() {
        QTest::addColumn<QString>("tom");
        QTest::addColumn<int>("transposicao");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Bb up two") << u"Bb"_s << 2 << u"C"_s;
        QTest::newRow("Db unchanged") << u"Db"_s << 0 << u"C#"_s;
        QTest::newRow("C down one") << u"C"_s << -1 << u"B"_s;
        QTest::newRow("A# up three wraps once") << u"A#"_s << 3 << u"C#"_s;
        QTest::newRow("D down three wraps once") << u"D"_s << -3 << u"B"_s;
    }
    void keyShownIsSpelledFromNotas() {
        QFETCH(QString, tom);
        QFETCH(int, transposicao);
        QFETCH(QString, shown);
        const int stored = Funcoes::Carrega_Notas(tom);
        // The wrap has to come before at(): 13 would lie past the table, and 0 would show "?"
        // instead of B.
        QCOMPARE(Funcoes::Notas.at(Funcoes::wrapNoteIndex(stored + transposicao)), shown);
    }

    void laterMatchingRowWins() {
        // Row 1 already matches C and row 4 now matches through MAIS, so the answer 4 shows that
        // the search goes on after a first match.
        m_db->exec(u"UPDATE TOM SET MAIS = 'C' WHERE ORDEM = 4"_s);
        QCOMPARE(Funcoes::Carrega_Notas(u"C"_s), 4);
    }

    void reloadReplacesEveryName() {
        fillTables(u"x"_s);
        m_db->exec(u"UPDATE TOM SET NOTA = 'Do', MAIS = 'Ut' WHERE ORDEM = 1"_s);
        Funcoes::Carrega_Notas();
        // The marker had replaced "?" as well, so the load itself puts it back.
        QCOMPARE(Funcoes::Notas[0], u"?"_s);
        QCOMPARE(Funcoes::Notas_Mais[0], u"?"_s);
        QCOMPARE(Funcoes::Notas[1], u"Do"_s);
        QCOMPARE(Funcoes::Notas_Mais[1], u"Ut"_s);
        for (int i = 2; i <= 12; ++i) {
            QVERIFY(Funcoes::Notas[i] != u"x"_s);
            QVERIFY(Funcoes::Notas_Mais[i] != u"x"_s);
        }
        QCOMPARE(Funcoes::Notas[12], u"B"_s);
        QCOMPARE(Funcoes::Notas_Mais[11], u"Bb"_s);
    }

    void followsOrdem() {
        // Mirrors the twelve rows: Bb moves from 11 to 2, B from 12 to 1 and C from 1 to 12.
        m_db->exec(u"UPDATE TOM SET ORDEM = 13 - ORDEM"_s);
        QCOMPARE(Funcoes::Carrega_Notas(u"Bb"_s), 2);
        QCOMPARE(Funcoes::Notas[1], u"B"_s);
        QCOMPARE(Funcoes::Notas_Mais[2], u"Bb"_s);
        QCOMPARE(Funcoes::Notas[12], u"C"_s);
    }

    void fewerRowsLeaveTheRestAsTheyWere() {
        fillTables(u"x"_s);
        m_db->exec(u"DELETE FROM TOM WHERE ORDEM > 10"_s);
        Funcoes::Carrega_Notas();
        QCOMPARE(Funcoes::Notas[10], u"A"_s);
        // Only as many entries are written as there are rows; the rest are not cleared.
        QCOMPARE(Funcoes::Notas[11], u"x"_s);
        QCOMPARE(Funcoes::Notas_Mais[12], u"x"_s);
    }

    void thirteenthRowFails() {
        fillTables(u"x"_s);
        m_db->exec(u"INSERT INTO TOM (NOTA, MAIS, ORDEM) VALUES ('H', 'H', 13)"_s);
        QVERIFY_THROWS_EXCEPTION(Failure, Funcoes::Carrega_Notas());
        // The failure comes after the first twelve rows are stored, and nothing is rolled back.
        QCOMPARE(Funcoes::Notas[0], u"?"_s);
        QCOMPARE(Funcoes::Notas[1], u"C"_s);
        QCOMPARE(Funcoes::Notas[12], u"B"_s);
        QCOMPARE(Funcoes::Notas_Mais[12], u"B"_s);
    }

    void nullNameFails_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("notaAtRow");
        // A Null here stops the row before either name is stored, so both keep the marker.
        QTest::newRow("Null NOTA") << u"NOTA"_s << u"x"_s;
        QTest::newRow("Null MAIS") << u"MAIS"_s << u"E"_s; // NOTA of the row is already in
    }
    void nullNameFails() {
        QFETCH(QString, column);
        QFETCH(QString, notaAtRow);
        fillTables(u"x"_s);
        m_db->exec(u"UPDATE TOM SET %1 = NULL WHERE ORDEM = 5"_s.arg(column));
        QVERIFY_THROWS_EXCEPTION(Failure, Funcoes::Carrega_Notas());
        // Rows before the failing one stay loaded, and later ones are not reached.
        QCOMPARE(Funcoes::Notas[4], u"D#"_s);
        QCOMPARE(Funcoes::Notas_Mais[4], u"Eb"_s);
        QCOMPARE(Funcoes::Notas[5], notaAtRow);
        QCOMPARE(Funcoes::Notas_Mais[5], u"x"_s);
        QCOMPARE(Funcoes::Notas[6], u"x"_s);
    }

private:
    std::unique_ptr<TestDatabase> m_db;
};

QTEST_GUILESS_MAIN(TestKeyTables)
#include "tst_key_tables.moc"
