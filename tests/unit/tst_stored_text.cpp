// Every character of a stored text reaches the program, LIKE and the collation, also a leading
// byte order mark (U+FEFF), which a plain UTF-8 decoding drops; and a search keeps only the
// columns it reads of each row, still counting every row.
#include "platform/failure.h"
#include "startup/conexao.h"
#include "startup/funcoes.h"
#include "startup/sql_text.h"
#include "support/test_database.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Stores texts in MUSICA and reads them back through Funcoes::Conexao, as plain columns, function
// arguments, LIKE operands and compared values, then checks which columns a Recordset keeps. Each
// test creates its TestDatabase before its first query, and first() reads through that same shared
// connection.
const QString mark = QString(QChar(0xFEFF));

QString first(const QString& sql) {
    db::Recordset rs = Funcoes::Conexao->Execute(sql);
    return rs.Eof() || rs.Fields(0).isNull() ? u"<none>"_s : rs.Fields(0).toString();
}

} // namespace

class tst_StoredText : public QObject {
    Q_OBJECT

private slots:
    void leadingByteOrderMarkKept_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("column value read back")
            << mark + u"Estrofe"_s << u"SELECT TITULO FROM MUSICA"_s << mark + u"Estrofe"_s;
        // Dropping a single mark would still leave one here, so the whole text is compared.
        QTest::newRow("two marks read back")
            << mark + mark + u"x"_s << u"SELECT TITULO FROM MUSICA"_s << mark + mark + u"x"_s;
        QTest::newRow("mark alone read back") << mark << u"SELECT TITULO FROM MUSICA"_s << mark;
        // The mark has to survive twice: on the way into the function and in its result.
        QTest::newRow("function argument")
            << mark + u"Sol"_s << u"SELECT JETCAT(TITULO, '!') FROM MUSICA"_s << mark + u"Sol!"_s;
        // In LIKE, _ stands for exactly one character: the mark takes it and abc matches the rest.
        // With the mark lost, three characters would face a four-character pattern and give 0.
        QTest::newRow("LIKE sees the mark as a character")
            << mark + u"abc"_s << u"SELECT TITULO LIKE '_abc' FROM MUSICA"_s << u"1"_s;
        QTest::newRow("LIKE without it does not match")
            << mark + u"abc"_s << u"SELECT TITULO LIKE 'abc' FROM MUSICA"_s << u"0"_s;
        QTest::newRow("collation tells it from the text without it")
            << mark + u"a"_s << u"SELECT COUNT(*) FROM MUSICA WHERE TITULO = 'a'"_s << u"0"_s;
        // Stored with a small a and searched with a capital A, so the row is found only if the
        // comparison ignores case and still keeps the mark.
        QTest::newRow("collation finds it with it")
            << mark + u"a"_s << u"SELECT COUNT(*) FROM MUSICA WHERE TITULO = '"_s + mark + u"A'"_s
            << u"1"_s;
        QTest::newRow("a mark inside was always kept")
            << u"a"_s + mark + u"b"_s << u"SELECT TITULO FROM MUSICA"_s << u"a"_s + mark + u"b"_s;
    }
    void leadingByteOrderMarkKept() {
        QFETCH(QString, stored);
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        TestDatabase database;
        Funcoes::Conexao->Execute(u"INSERT INTO MUSICA (TITULO) VALUES ("_s + sqlQuote(stored) +
                                  u")"_s);
        QCOMPARE(first(sql), expected);
    }

    void undecodableBytesBecomeReplacementCharacters() {
        TestDatabase database;
        // A cut sequence after the mark, written by another tool.
        database.exec(u"INSERT INTO MUSICA (TITULO) VALUES (CAST(X'EFBBBF61C3' AS TEXT))"_s);
        // EF BB BF is the mark and 61 is a; C3 opens a two-byte sequence whose second byte is
        // absent, so it becomes one U+FFFD.
        QCOMPARE(first(u"SELECT TITULO FROM MUSICA"_s),
                 mark + u"a"_s + QChar(QChar::ReplacementCharacter));
        // The damaged end must not swallow what is joined after it: 1 turns into text, NULL adds
        // nothing and é follows whole.
        QCOMPARE(first(u"SELECT JETCAT(TITULO, 1, NULL, 'é') FROM MUSICA"_s),
                 mark + u"a"_s + QChar(QChar::ReplacementCharacter) + u"1é"_s);
    }

    void onlyTheNamedColumnsKept() {
        TestDatabase database;
        database.addSong(u"Noite"_s, u"Banda"_s, u"letra longa"_s);
        database.addSong(u"Dia"_s, u"Coral"_s, u"outra letra"_s);
        // The list picks columns without regard to case and does not set their order: ID stays
        // first as in the SELECT, and CONTADOR, which the query does not return, is passed over.
        db::Recordset rs = Funcoes::Conexao->Execute(
            u"SELECT ID, TITULO, MUSICA, REFERENCIA FROM MUSICA ORDER BY ID"_s,
            {u"referencia"_s, u"ID"_s, u"CONTADOR"_s});
        QCOMPARE(rs.RecordCount(), 2);
        QCOMPARE(rs.FieldCount(), 2);
        QCOMPARE(rs.FieldName(0), u"ID"_s);
        QCOMPARE(rs.Fields(u"Referencia"_s).toString(), u"Banda"_s);
        // MUSICA was selected but not listed, so asking for it throws instead of giving an empty
        // value.
        QVERIFY_THROWS_EXCEPTION(Failure, rs.Fields(u"MUSICA"_s));
        rs.MoveNext();
        // Indexes count kept columns only: REFERENCIA is fourth in the SELECT but 1 here.
        QCOMPARE(rs.Fields(1).toString(), u"Coral"_s);
        rs.MoveNext();
        QVERIFY(rs.Eof());

        // Rows count even when none of their columns is kept.
        db::Recordset none = Funcoes::Conexao->Execute(u"SELECT TITULO FROM MUSICA"_s, {u"NOPE"_s});
        QCOMPARE(none.RecordCount(), 2);
        QCOMPARE(none.FieldCount(), 0);
        QVERIFY(!none.Eof());
    }
};

QTEST_GUILESS_MAIN(tst_StoredText)
#include "tst_stored_text.moc"
