// The engine layer: result sets, one statement per call, and the Jet dialect the program's
// statements rely on, checked on a database made from the schema.
#include "platform/failure.h"
#include "startup/conexao.h"
#include "startup/funcoes.h"
#include "startup/sql_text.h"
#include "support/test_database.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

// Runs the program's database layer against a real database and checks both the results and the
// failures it reports. Tests that send SQL through the shared connection Funcoes::Conexao first
// create a local TestDatabase, so each test, and each row of a data-driven one, starts from its
// own database. Slots ending in _data fill a table of named rows; Qt Test then runs the slot of
// the same name once per row, and QFETCH reads the values. Queries go through Execute and come
// back as a Recordset, mostly by way of a helper that turns one column into a list of texts. The
// later tests look beneath that layer, at transactions, the write-ahead log, raw SQLite handles
// and the stock command-line tool.
class tst_Conexao : public QObject {
    Q_OBJECT

private:
    // Looks the pointer up at each call rather than keeping a reference, so it follows whatever
    // connection is current. It dereferences without a check: call it only while a TestDatabase is
    // alive.
    db::Conexao& conexao() { return *Funcoes::Conexao; }
    // Gathers field 0 of each row in result order and ignores other columns. SQL NULL becomes the
    // text "<null>", which keeps it apart from an empty text; a result without rows gives an empty
    // list.
    QStringList column(const QString& sql) {
        db::Recordset rs = conexao().Execute(sql);
        QStringList values;
        while (!rs.Eof()) {
            values.append(rs.Fields(0).isNull() ? u"<null>"_s : rs.Fields(0).toString());
            // Moves the cursor on; without this Eof would never turn true and the loop would not
            // end.
            rs.MoveNext();
        }
        return values;
    }

private slots:
    // The row count is asked for before any MoveNext, so it has to be known as soon as Execute
    // returns. Field names match whatever their case: "nota" and "Id" both find their columns.
    void recordsetReadsRowsAndCountsAtOnce() {
        TestDatabase database;
        db::Recordset rs = conexao().Execute(u"SELECT * FROM TOM ORDER BY ORDEM"_s);
        QCOMPARE(rs.RecordCount(), 12);
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Fields(u"nota"_s).toString(), u"C"_s);
        QCOMPARE(rs.Fields(u"Id"_s).toInt(), 1);
        rs.MoveNext();
        QCOMPARE(rs.Fields(1).toString(), u"C#"_s);
        QCOMPARE(rs.Fields(2).toString(), u"Db"_s);
        // An unknown name and an index beyond the columns must both throw; a null returned instead
        // would look like a stored NULL.
        QVERIFY_THROWS_EXCEPTION(Failure, rs.Fields(u"NOPE"_s));
        QVERIFY_THROWS_EXCEPTION(Failure, rs.Fields(9));
        // One MoveNext has already run, so these 11 make 12 in all and leave the cursor just past
        // the twelfth row, where Eof is true and reading a field throws.
        for (int i = 1; i < 12; ++i)
            rs.MoveNext();
        QVERIFY(rs.Eof());
        QVERIFY_THROWS_EXCEPTION(Failure, rs.Fields(0));
        rs.Close();
        // Closed is a different state from ended: after Close even the Eof question throws.
        QVERIFY_THROWS_EXCEPTION(Failure, rs.Eof());

        db::Recordset empty = conexao().Execute(u"SELECT * FROM MUSICA"_s);
        QVERIFY(empty.Eof());
        QCOMPARE(empty.RecordCount(), 0);
    }

    // TakeField hands out the value and leaves a null in its place. Only that field of that row
    // changes: the neighbouring field and the next row still read normally, and taking the same
    // field twice gives null, not a failure.
    void takenFieldLeavesANull() {
        TestDatabase database;
        db::Recordset rs = conexao().Execute(u"SELECT NOTA, MAIS FROM TOM ORDER BY ORDEM"_s);
        // Made before the take on purpose: the null later seen through this copy shows that copies
        // of a Recordset share their rows.
        const db::Recordset copy = rs;
        QCOMPARE(rs.TakeField(0).toString(), u"C"_s);
        QVERIFY(rs.Fields(0).isNull());
        QVERIFY(copy.Fields(0).isNull());
        QVERIFY(rs.TakeField(0).isNull());
        QCOMPARE(rs.Fields(1).toString(), u"C"_s);
        rs.MoveNext();
        QCOMPARE(rs.Fields(0).toString(), u"C#"_s);
        QCOMPARE(rs.TakeField(1).toString(), u"Db"_s);
        QVERIFY_THROWS_EXCEPTION(Failure, rs.TakeField(2));
        // With the MoveNext above this makes 12 moves over 12 rows, so the last TakeField is tried
        // past the end and must throw just as Fields does.
        for (int i = 1; i < 12; ++i)
            rs.MoveNext();
        QVERIFY_THROWS_EXCEPTION(Failure, rs.TakeField(0));
    }

    // A stored NULL must come back as null, a column left out of the INSERT must show its default,
    // and an aliased expression must be found by its alias. With a single row in the table, the
    // plain columns next to MAX(ID) can only come from that row.
    void nullAndTypes() {
        TestDatabase database;
        conexao().Execute(u"INSERT INTO MUSICA (TITULO) VALUES (NULL)"_s);
        db::Recordset rs =
            conexao().Execute(u"SELECT TITULO, CONTADOR, MAX(ID) AS ID FROM MUSICA"_s);
        QVERIFY(rs.Fields(0).isNull());
        QCOMPARE(rs.Fields(u"CONTADOR"_s).toInt(), 0); // default on insert
        QCOMPARE(rs.Fields(u"ID"_s).toDouble(), 1.0);
    }

    void refusesASecondStatement_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("second statement")
            << u"INSERT INTO TEMA (DESCRICAO) VALUES ('a'); DELETE FROM TOM"_s;
        // The doubled semicolon leaves an empty statement in between; the check for more text must
        // look past it and still find the DELETE.
        QTest::newRow("second after semicolons")
            << u"INSERT INTO TEMA (DESCRICAO) VALUES ('a');; DELETE FROM TOM"_s;
        QTest::newRow("empty") << u"   "_s;
        QTest::newRow("bad syntax") << u"SELEC * FROM TEMA"_s;
        QTest::newRow("missing table") << u"SELECT * FROM NADA"_s;
    }
    void refusesASecondStatement() {
        QFETCH(QString, sql);
        TestDatabase database;
        const QString before = database.scalar(u"SELECT COUNT(*) FROM TEMA"_s);
        // Refusal has to come without a trace: the valid INSERT at the front must not leave its
        // row in TEMA, and the DELETE behind it must not touch the 12 rows of TOM. Blank text
        // counts as a failure too, not as a statement that does nothing.
        QVERIFY_THROWS_EXCEPTION(Failure, conexao().Execute(sql));
        QCOMPARE(database.scalar(u"SELECT COUNT(*) FROM TEMA"_s), before);
        QCOMPARE(database.scalar(u"SELECT COUNT(*) FROM TOM"_s), u"12"_s);
    }

    // Only a further statement is refused, not the semicolon that ends the first. The literal 01
    // is read as the number 1, so exactly one row matches.
    void trailingSemicolonIsOneStatement() {
        TestDatabase database;
        QCOMPARE(conexao().Execute(u"SELECT ID FROM TOM WHERE ID = 01;"_s).RecordCount(), 1);
    }

    void quotesStoredAsTyped() {
        TestDatabase database;
        // Holds an apostrophe, semicolons and a comment marker. If sqlQuote let the apostrophe end
        // the literal, the rest would be read as SQL instead of being stored.
        const QString title = u"Olhos d'água; DROP TABLE MUSICA; '--"_s;
        conexao().Execute(u"INSERT INTO MUSICA (TITULO) VALUES ("_s + sqlQuote(title) + u")"_s);
        // Quotes the title a second time, as a search value, so the literal must mean the same in
        // a WHERE as in the INSERT.
        QCOMPARE(column(u"SELECT TITULO FROM MUSICA WHERE TITULO = "_s + sqlQuote(title)),
                 QStringList{title});
        QCOMPARE(database.scalar(u"SELECT TITULO FROM MUSICA"_s), title);
    }

    // IDs travel as double but must reach the SQL as plain digits. Six significant digits would
    // turn 1234567 into 1.23457e+06, and 9876543210 does not fit in 32 bits, so neither a default
    // number format nor a cast to int would pass.
    void idDigits_data() {
        QTest::addColumn<double>("id");
        QTest::addColumn<QString>("digits");
        QTest::newRow("small") << 7.0 << u"7"_s;
        QTest::newRow("million") << 1234567.0 << u"1234567"_s;
        QTest::newRow("large") << 9876543210.0 << u"9876543210"_s;
        QTest::newRow("zero") << 0.0 << u"0"_s;
    }
    void idDigits() {
        QFETCH(double, id);
        QFETCH(QString, digits);
        QCOMPARE(sqlId(id), digits);
    }

    void leadingZeroComparesAsNumber() {
        TestDatabase database;
        // Builds the literal 012. SQLite reads it as decimal 12, not as octal 10, so the row found
        // is the one with ID 12.
        QCOMPARE(column(u"SELECT NOTA FROM TOM WHERE ID = 0"_s + sqlId(12)), QStringList{u"B"_s});
    }

    void textComparisonsIgnoreCaseKeepAccents_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("equality folds case with accents")
            << u"SELECT TITULO FROM MUSICA WHERE TITULO = 'AÇÃO' ORDER BY ID"_s
            << QStringList{u"ação"_s, u"Ação"_s};
        QTest::newRow("equality keeps accents")
            << u"SELECT TITULO FROM MUSICA WHERE TITULO = 'acao'"_s << QStringList{u"acao"_s};
        QTest::newRow("like folds case")
            << u"SELECT TITULO FROM MUSICA WHERE TITULO LIKE '%ÇÃ%' ORDER BY ID"_s
            << QStringList{u"ação"_s, u"Ação"_s};
        // The underscore could stand for the ç of "ação", but the next letter, ã, is not a, so
        // only "acao" is left.
        QTest::newRow("like underscore")
            << u"SELECT TITULO FROM MUSICA WHERE TITULO LIKE 'a_ao'"_s << QStringList{u"acao"_s};
        QTest::newRow("like keeps accents")
            << u"SELECT TITULO FROM MUSICA WHERE TITULO LIKE 'avi%'"_s << QStringList{u"avião"_s};
        // With ! as the escape character, !% means a real percent sign, while the percents around
        // it stay wildcards.
        QTest::newRow("like escape")
            << u"SELECT TITULO FROM MUSICA WHERE TITULO LIKE '%!%%' ESCAPE '!'"_s
            << QStringList{u"100%"_s};
        // Accents and case come into play only after the base letters: "avião" precedes "Ávila"
        // because a comes before l in the fourth place. A byte-wise sort would put "Bola" first
        // and "Ávila" last. "ação" and "Ação" compare equal, so ID decides between them.
        QTest::newRow("order as readers expect")
            << u"SELECT TITULO FROM MUSICA WHERE TITULO <> '100%' ORDER BY TITULO, ID"_s
            << QStringList{u"acao"_s,  u"ação"_s, u"Ação"_s, u"avião"_s,
                           u"Ávila"_s, u"Bola"_s, u"zebra"_s};
        // "ação" and "Ação" fall together as one value, and the spelling kept is that of the row
        // inserted first. "acao" does not match the pattern, since its last two letters carry no
        // tilde.
        QTest::newRow("distinct folds case")
            << u"SELECT DISTINCT TITULO FROM MUSICA WHERE TITULO LIKE 'a%ão'"_s
            << QStringList{u"ação"_s, u"avião"_s};
    }
    void textComparisonsIgnoreCaseKeepAccents() {
        QFETCH(QString, sql);
        QFETCH(QStringList, expected);
        TestDatabase database;
        // The insertion order gives "ação" ID 1 and "Ação" ID 3, which the rows ordered by ID
        // depend on. It is deliberately unsorted, so ORDER BY has work to do.
        for (const QString& title : {u"ação"_s, u"zebra"_s, u"Ação"_s, u"acao"_s, u"Bola"_s,
                                     u"Ávila"_s, u"avião"_s, u"100%"_s})
            conexao().Execute(u"INSERT INTO MUSICA (TITULO) VALUES ("_s + sqlQuote(title) + u")"_s);
        QCOMPARE(column(sql), expected);
    }

    void orderMatchesTheCollatorOnManyTexts() {
        // Enough texts, short and long, that sorting compares each many times.
        TestDatabase database;
        const QStringList syllables{u"a"_s, u"Á"_s, u"ção"_s, u"be"_s, u"É"_s, u"ô"_s,
                                    u"Z"_s, u" "_s, u"-"_s,   u"1"_s,  u"ü"_s, u"ß"_s};
        QStringList titles;
        // A fixed seed yields the same 400 titles on each run, so a failure can be repeated. The
        // arithmetic relies on quint32 wrapping modulo 2^32, which is well defined for unsigned
        // types.
        quint32 seed = 7;
        for (int i = 0; i < 400; ++i) {
            QString title;
            // Every fiftieth title (i = 0, 50, ... 350, eight in all) gets 1 to 120 syllables, the
            // others 1 to 6. The shift leaves at most 65535, so the conversion to int stays
            // positive and so does the remainder.
            const int parts =
                1 + int((seed = seed * 1103515245 + 12345) >> 16) % (i % 50 == 0 ? 120 : 6);
            for (int p = 0; p < parts; ++p)
                title += syllables[((seed = seed * 1103515245 + 12345) >> 16) % syllables.size()];
            titles.append(title);
            conexao().Execute(u"INSERT INTO MUSICA (TITULO) VALUES ("_s + sqlQuote(title) + u")"_s);
        }
        const QStringList sorted = column(u"SELECT TITULO FROM MUSICA ORDER BY TITULO"_s);
        // Without this check a result that lost rows, or came back empty, could still pass the
        // loop below.
        QCOMPARE(sorted.size(), titles.size());
        QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Compares neighbours instead of expecting one fixed list: titles that differ only in case
        // are equal to the collator and may come in either order, so a result of 0 is accepted.
        for (int i = 1; i < sorted.size(); ++i)
            QVERIFY2(collator.compare(sorted[i - 1], sorted[i]) <= 0,
                     qPrintable(sorted[i - 1] + u" > "_s + sorted[i]));
    }

    void likePatterns_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        QTest::newRow("anywhere") << u"Quero cantar"_s << u"%CANT%"_s << true;
        QTest::newRow("prefix") << u"Quero"_s << u"q%"_s << true;
        QTest::newRow("prefix fails") << u"Quero"_s << u"u%"_s << false;
        QTest::newRow("suffix") << u"Quero"_s << u"%ERO"_s << true;
        QTest::newRow("underscore is one character") << u"Quero"_s << u"Q_ero"_s << true;
        QTest::newRow("underscore needs a character") << u"Qero"_s << u"Q_ero"_s << false;
        QTest::newRow("several percents in order") << u"a1b2c3"_s << u"%a%b%c%"_s << true;
        QTest::newRow("several percents out of order") << u"a1b2c3"_s << u"%c%b%"_s << false;
        // The first "aXb" is followed by a, not c, so the match has to be given up and begun again
        // at the second "aXb", where "aXbc" fits up to the end.
        QTest::newRow("backtracking to the last percent") << u"aXbaXbc"_s << u"%aXbc"_s << true;
        QTest::newRow("empty pattern") << u"x"_s << QString() << false;
        QTest::newRow("empty text, percent") << QString() << u"%"_s << true;
        QTest::newRow("accented capital") << u"ação"_s << u"AÇÃO"_s << true;
        QTest::newRow("accent kept") << u"ação"_s << u"acao"_s << false;
        // Many wildcards over a long text that nearly matches: answered at once, not after a
        // search of every way to place them.
        QTest::newRow("many wildcards, long text")
            << QString(3000, u'a') << u"%a%a%a%a%a%a%a%a%a%a%a%b%"_s << false;
    }
    // Evaluates LIKE on two literals without reading a table. SQLite answers 1 or 0, which
    // column() returns as text.
    void likePatterns() {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        TestDatabase database;
        QCOMPARE(column(u"SELECT "_s + sqlQuote(text) + u" LIKE "_s + sqlQuote(pattern)),
                 QStringList{matches ? u"1"_s : u"0"_s});
    }

    void dateFunctions_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("cdate") << u"SELECT CDATE('05/03/2026')"_s << QStringList{u"2026-03-05"_s};
        // February has no day 31. The result must be NULL, not a date carried over into March.
        QTest::newRow("cdate invalid day")
            << u"SELECT CDATE('31/02/2026')"_s << QStringList{u"<null>"_s};
        QTest::newRow("parts")
            << u"SELECT JETCAT(Day(CDATE('05/03/2026')), '/', Month(CDATE('05/03/2026')), '/', "
               "Year(CDATE('05/03/2026')))"_s
            << QStringList{u"5/3/2026"_s};
        // A NULL among other values adds nothing, so 'a', NULL, 2 gives "a2"; only when all the
        // values are NULL, as in the next row, is the result NULL.
        QTest::newRow("concat null is empty")
            << u"SELECT JETCAT('a', NULL, 2)"_s << QStringList{u"a2"_s};
        QTest::newRow("concat all null")
            << u"SELECT JETCAT(NULL, NULL)"_s << QStringList{u"<null>"_s};
        // ORDEM + 1 is worked out as a number before it is joined: ORDEM 2 gives "3", and then ".
        // " and the note follow.
        QTest::newRow("concat binds looser than plus")
            << u"SELECT JETCAT(ORDEM + 1, '. ', NOTA) FROM TOM WHERE ID = 02"_s
            << QStringList{u"3. C#"_s};
        // A real with no fraction is written without the ".0", so 2.0 becomes "2" while 2.5 keeps
        // its decimals.
        QTest::newRow("concat real")
            << u"SELECT JETCAT(2.0, '|', 2.5)"_s << QStringList{u"2|2.5"_s};
    }
    void dateFunctions() {
        QFETCH(QString, sql);
        QFETCH(QStringList, expected);
        TestDatabase database;
        QCOMPARE(column(sql), expected);
    }

    void orderByNamesTheTableColumn() {
        // "AS DATA ... ORDER BY DATA" would sort the day/month/year text; LISTA.DATA sorts dates.
        TestDatabase database;
        // The days are picked so that the two orders differ. Descending by the displayed text
        // would give 9/1/2026, 2/2/2026, 10/12/2025; descending by the stored year-month-day value
        // puts 2 February 2026 first.
        for (const QString& day : {u"09/01/2026"_s, u"10/12/2025"_s, u"02/02/2026"_s})
            conexao().Execute(u"INSERT INTO LISTA (NOME, DATA) VALUES ('x', CDATE("_s +
                              sqlQuote(day) + u"))"_s);
        QCOMPARE(column(u"SELECT JETCAT(Day(DATA), '/', Month(DATA), '/', Year(DATA)) AS DATA "
                        "FROM LISTA ORDER BY LISTA.DATA DESC"_s),
                 (QStringList{u"2/2/2026"_s, u"9/1/2026"_s, u"10/12/2025"_s}));
    }

    void partStatementsRun() {
        // A few statements as the windows write them.
        TestDatabase database;
        const int song =
            database.addSong(u"Canção"_s, u"Ref"_s, u"C\r\nLetra"_s, {}, u"C"_s, {}, 1, {2, 1});
        QCOMPARE(Funcoes::Temas_Musica(song), u"Adoração, Louvor"_s);
        // The 0 placed before the ID gives a literal such as 01, which still compares as a number.
        // CONTADOR starts at its default 0, so one run makes it 1.
        conexao().Execute(u"UPDATE MUSICA SET CONTADOR = CONTADOR + 1 WHERE ID = 0"_s +
                          sqlId(song));
        QCOMPARE(database.scalar(u"SELECT CONTADOR FROM MUSICA"_s), u"1"_s);
        conexao().Execute(
            u"INSERT INTO LISTA (NOME, DATA) VALUES ('Domingo', CDATE('20/12/2026'))"_s);
        // Picks the list through MAX(ID), which is the one inserted just before, and links the
        // song to it in a single statement.
        conexao().Execute(
            u"INSERT INTO LISTA_MUSICA (ID_LISTA, ID_MUSICA, ORDEM) SELECT MAX(ID), "_s +
            sqlId(song) + u", 0 FROM LISTA"_s);
        // The list was stored as 'Domingo' and is searched for as 'DOMINGO', so this also needs
        // the case-folding comparison to work inside a subquery.
        QCOMPARE(column(u"SELECT MUSICA.TITULO FROM LISTA_MUSICA INNER JOIN MUSICA ON MUSICA.ID = "
                        "LISTA_MUSICA.ID_MUSICA WHERE ID_LISTA IN (SELECT ID FROM LISTA WHERE "
                        "NOME = 'DOMINGO')"_s),
                 QStringList{u"Canção"_s});
        // The song carries both themes, so the join yields it twice; DISTINCT brings that down to
        // the one ID expected.
        QCOMPARE(column(u"SELECT DISTINCT MUSICA.ID FROM MUSICA INNER JOIN TEMA_MUSICA ON "
                        "MUSICA.ID = TEMA_MUSICA.ID_MUSICA WHERE TEMA_MUSICA.ID_TEMA IN (1, 2)"_s),
                 QStringList{QString::number(song)});
    }

    void temasMusicaOrderAndEmpty() {
        TestDatabase database;
        // The ORDEM values run against both ID and alphabet: 'B' has 1 and 'A' has 2, so "B, A"
        // can only come from sorting by ORDEM. A song without themes gives an empty text.
        database.exec(
            u"INSERT INTO TEMA (ID, DESCRICAO, ORDEM) VALUES (10, 'A', 2), (11, 'B', 1)"_s);
        const int song = database.addSong(u"x"_s, {}, {}, {}, u"C"_s, {}, 1, {10, 11});
        const int bare = database.addSong(u"y"_s, {}, {}, {}, u"C"_s, {}, 1, {});
        QCOMPARE(Funcoes::Temas_Musica(song), u"B, A"_s);
        QCOMPARE(Funcoes::Temas_Musica(bare), QString());
    }

    void transactionIsAllOrNothing_data() {
        QTest::addColumn<bool>("commit");
        QTest::addColumn<bool>("failMidway");
        QTest::addColumn<int>("songs");
        QTest::newRow("committed") << true << false << 2;
        QTest::newRow("left without commit") << false << false << 0;
        QTest::newRow("failure between statements") << true << true << 0;
    }
    void transactionIsAllOrNothing() {
        QFETCH(bool, commit);
        QFETCH(bool, failMidway);
        QFETCH(int, songs);
        TestDatabase database;
        try {
            // Lives inside the try block so that its destructor has run before the checks below.
            // Leaving the block without Commit, normally or through an exception, must undo the
            // inserts.
            db::Transaction transaction(conexao());
            QVERIFY(conexao().inTransaction());
            conexao().Execute(u"INSERT INTO MUSICA (TITULO) VALUES ('um')"_s);
            // The table does not exist, so this throws after the first INSERT has succeeded.
            // Commit is then never reached, although the row asks for it, and "um" must be gone as
            // well.
            if (failMidway)
                conexao().Execute(u"INSERT INTO NADA (X) VALUES (1)"_s);
            conexao().Execute(u"INSERT INTO MUSICA (TITULO) VALUES ('dois')"_s);
            if (commit)
                transaction.Commit();
        } catch (const Failure&) {
            // Accepts a Failure only in the row that provokes one; in the others it is a genuine
            // error.
            QVERIFY(failMidway);
        }
        QVERIFY(!conexao().inTransaction());
        QCOMPARE(column(u"SELECT COUNT(*) FROM MUSICA"_s), QStringList{QString::number(songs)});
        // The connection takes a new transaction after either outcome.
        db::Transaction next(conexao());
        next.Commit();
    }

    void changedRowsAreCounted_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("changed");
        QTest::newRow("update of two rows") << u"UPDATE MUSICA SET CONTADOR = 5"_s << 2;
        // 0999 is the number 999, an ID no row has. A statement that matches nothing is a success
        // with count 0, not a failure.
        QTest::newRow("update of a row that is gone")
            << u"UPDATE MUSICA SET CONTADOR = 5 WHERE ID = 0999"_s << 0;
        // 'UM' finds the song stored as "um" because equality ignores case.
        QTest::newRow("delete of one row") << u"DELETE FROM MUSICA WHERE TITULO = 'UM'"_s << 1;
        QTest::newRow("delete of no row") << u"DELETE FROM MUSICA WHERE TITULO = 'x'"_s << 0;
        QTest::newRow("insert") << u"INSERT INTO MUSICA (TITULO) VALUES ('tres')"_s << 1;
    }
    void changedRowsAreCounted() {
        QFETCH(QString, sql);
        QFETCH(int, changed);
        TestDatabase database;
        database.addSong(u"um"_s);
        // A change just before must not be counted for the statement after it.
        conexao().Execute(u"INSERT INTO MUSICA (TITULO) VALUES ('dois')"_s);
        QCOMPARE(conexao().ExecuteChanging(sql), changed);
    }

    // The refused second Transaction must leave the first one untouched: the connection is still
    // in a transaction afterwards and the first can still commit. A second Commit on the same
    // object throws.
    void transactionRefusesASecondOne() {
        TestDatabase database;
        db::Transaction transaction(conexao());
        QVERIFY_THROWS_EXCEPTION(Failure, db::Transaction{conexao()});
        QVERIFY(conexao().inTransaction());
        transaction.Commit();
        QVERIFY_THROWS_EXCEPTION(Failure, transaction.Commit());
    }

    void openRefusesWhatIsNoDatabase_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // SQLite itself would accept an empty name (a temporary database), ":memory:" and, further
        // down, a file of zero bytes (a new database), so Open has to turn these down on its own.
        QTest::newRow("empty name") << QString() << QByteArray();
        QTest::newRow("memory") << u":memory:"_s << QByteArray();
        QTest::newRow("missing") << u"missing.mdb"_s << QByteArray();
        QTest::newRow("text file") << u"notes.mdb"_s << QByteArray("[BANCO]\r\n");
        // QByteArray("") is empty but not null, unlike QByteArray(). The test writes a file only
        // for content that is not null, which is what separates this row from "missing".
        QTest::newRow("empty file") << u"empty.mdb"_s << QByteArray("");
        QTest::newRow("uri-looking name") << u"file:x.mdb?mode=memory"_s << QByteArray();
    }
    void openRefusesWhatIsNoDatabase() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        TestDatabase database(false);
        QString path = name;
        // The two special names must reach Open exactly as they are; the others become paths
        // inside the test folder.
        if (!name.isEmpty() && name != u":memory:"_s) {
            path = database.folder() + u'/' + name;
            if (!content.isNull()) {
                // Being local to this block, the file is flushed and closed before Open looks at
                // it.
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(content);
            }
        }
        db::Conexao connection;
        QVERIFY_THROWS_EXCEPTION(Failure, connection.Open(path));
        QVERIFY(!connection.isOpen());
        // A refused open must not leave a new file behind under the literal name.
        if (name.startsWith(u"file:"_s))
            QVERIFY(!QFile::exists(path));
    }

    // Users back the catalogue up by copying the database file: once a statement or a
    // transaction has committed, the file alone holds it, also while the program runs.
    void fileAloneHoldsEveryCommit() {
        TestDatabase database;
        const QString copy = database.folder() + u"/copia.mdb"_s;
        // Copies the main file alone, without the -wal beside it, and counts the songs with plain
        // SQLite calls. Rows that exist only in the log are therefore missed. It returns -1 if the
        // copy or the query fails, so an error cannot pass for a count.
        auto copiedSongs = [&] {
            // QFile::copy does not overwrite, so the copy from the previous call has to go first.
            QFile::remove(copy);
            if (!QFile::copy(database.databasePath(), copy))
                return -1;
            sqlite3* db = nullptr;
            sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt* statement = nullptr;
            int songs = -1;
            if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM MUSICA", -1, &statement, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW)
                songs = sqlite3_column_int(statement, 0);
            // Must come before the close: sqlite3_close refuses while a statement is still open.
            // Finalizing a null statement does nothing.
            sqlite3_finalize(statement);
            sqlite3_close(db);
            return songs;
        };
        conexao().Execute(u"INSERT INTO MUSICA (TITULO) VALUES ('um')"_s);
        QCOMPARE(copiedSongs(), 1);
        {
            db::Transaction transaction(conexao());
            conexao().Execute(u"INSERT INTO MUSICA (TITULO) VALUES ('dois')"_s);
            conexao().Execute(u"INSERT INTO MUSICA (TITULO) VALUES ('tres')"_s);
            QCOMPARE(copiedSongs(), 1); // nothing of an open transaction
            transaction.Commit();
        }
        QCOMPARE(copiedSongs(), 3);
        conexao().Execute(u"UPDATE MUSICA SET CONTADOR = CONTADOR + 1"_s);
        QCOMPARE(database.scalar(u"SELECT SUM(CONTADOR) FROM MUSICA"_s), u"3"_s);
        // QFileInfo reports size 0 for a missing file too, so either an emptied log or none at all
        // passes.
        QCOMPARE(QFileInfo(database.databasePath() + u"-wal"_s).size(), 0);
    }

    // Another program reading the file keeps the log from being folded back: the commit stands,
    // reports no failure and does not wait for the reader; once the reader has let go, the next
    // commit folds it all, and so does the close.
    void commitStandsWhenTheLogCannotBeFolded() {
        TestDatabase database;
        const QString wal = database.databasePath() + u"-wal"_s;
        // Counts the waits for the reader below (which never ends on its own), waiting none.
        int busyWaits = 0;
        // Returning 0 from the handler tells SQLite to give up at once, so the test cannot hang on
        // the reader. The lambda captures nothing, as a C callback requires, and receives the
        // counter through the void pointer.
        const auto countBusyWaits = [&] {
            sqlite3_busy_handler(
                conexao().handle(),
                [](void* waits, int) {
                    ++*static_cast<int*>(waits);
                    return 0;
                },
                &busyWaits);
        };
        sqlite3* reader = nullptr;
        QCOMPARE(sqlite3_open_v2(database.databasePath().toUtf8().constData(), &reader,
                                 SQLITE_OPEN_READONLY, nullptr),
                 SQLITE_OK);
        // BEGIN alone takes no snapshot in SQLite; the SELECT is what starts the read and pins the
        // log until the reader's COMMIT.
        const auto beginReading = [&] {
            return sqlite3_exec(reader, "BEGIN; SELECT COUNT(*) FROM MUSICA;", nullptr, nullptr,
                                nullptr);
        };
        QCOMPARE(beginReading(), SQLITE_OK);
        countBusyWaits();
        conexao().Execute(u"INSERT INTO MUSICA (TITULO) VALUES ('um')"_s);
        QCOMPARE(busyWaits, 0);
        // A connection has only one busy handler, and setting a busy timeout replaces it, so the
        // counter is installed again before the second commit.
        countBusyWaits();
        {
            db::Transaction transaction(conexao());
            conexao().Execute(u"INSERT INTO MUSICA (TITULO) VALUES ('dois')"_s);
            transaction.Commit();
        }
        QCOMPARE(busyWaits, 0);
        QCOMPARE(database.scalar(u"SELECT COUNT(*) FROM MUSICA"_s), u"2"_s);
        // Both commits are visible to readers of the database, yet still sit in the log, which
        // shows that the reader really did block the folding.
        QVERIFY(QFileInfo(wal).size() > 0);
        sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr);
        conexao().Execute(u"UPDATE MUSICA SET CONTADOR = 1"_s);
        QCOMPARE(QFileInfo(wal).size(), 0);

        // Left in the log by a reader, folded by the close once the reader has let go (the
        // reader's program still has the file open).
        QCOMPARE(beginReading(), SQLITE_OK);
        conexao().Execute(u"INSERT INTO MUSICA (TITULO) VALUES ('tres')"_s);
        QVERIFY(QFileInfo(wal).size() > 0);
        sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr);
        // The reader's connection is still open, so this is not the last one to close and SQLite's
        // own clean-up at the last close does not happen. The log is emptied only if Close folds
        // it itself, which is why the reader is closed after the size check.
        conexao().Close();
        QCOMPARE(QFileInfo(wal).size(), 0);
        sqlite3_close(reader);
        QCOMPARE(database.scalar(u"SELECT COUNT(*) FROM MUSICA"_s), u"3"_s);
    }

    // Failures of the engine read in Portuguese for the common result codes.
    void failureTexts_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        const QString engine = u"engine text"_s;
        QTest::newRow("read-only") << SQLITE_READONLY
                                   << u"O banco de dados está protegido contra gravação: a "
                                      "alteração não pôde ser salva."_s;
        const QString busy = u"O banco de dados está em uso por outro programa. Tente novamente "
                             "em alguns instantes."_s;
        QTest::newRow("busy") << SQLITE_BUSY << busy;
        // An extended code keeps the basic one in its low byte: SQLITE_BUSY_SNAPSHOT is 517, and
        // 517 & 255 is 5, SQLITE_BUSY. Likewise SQLITE_IOERR_WRITE, 778, reduces to 10,
        // SQLITE_IOERR.
        QTest::newRow("busy snapshot (extended)") << SQLITE_BUSY_SNAPSHOT << busy;
        QTest::newRow("locked") << SQLITE_LOCKED << busy;
        QTest::newRow("disk full")
            << SQLITE_FULL << u"Não há espaço livre no disco para gravar no banco de dados."_s;
        QTest::newRow("i/o error (extended)")
            << SQLITE_IOERR_WRITE
            << u"Falha de leitura ou gravação no arquivo do banco de dados."_s;
        QTest::newRow("corrupt") << SQLITE_CORRUPT
                                 << u"O arquivo do banco de dados está danificado."_s;
        QTest::newRow("not a database")
            << SQLITE_NOTADB << u"O arquivo não é um banco de dados válido."_s;
        QTest::newRow("cannot open")
            << SQLITE_CANTOPEN << u"Não foi possível abrir o arquivo do banco de dados."_s;
        QTest::newRow("other code keeps the engine's text") << SQLITE_CONSTRAINT << engine;
        QTest::newRow("syntax error keeps the engine's text") << SQLITE_ERROR << engine;
    }
    // The engine's text is passed in for every row, so rows with a Portuguese sentence also show
    // that it takes precedence over that text.
    void failureTexts() {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(db::failureText(code, u"engine text"_s), text);
    }

    // A statement refused by a read-only database fails with the Portuguese sentence; a
    // statement the engine cannot read keeps the engine's words.
    void failureReadsInPortuguese() {
        TestDatabase database;
        // Makes this connection refuse writes with SQLITE_READONLY, which gives the read-only
        // failure without changing the file's permissions.
        conexao().Execute(u"PRAGMA query_only = 1"_s);
        try {
            conexao().Execute(u"UPDATE MUSICA SET CONTADOR = CONTADOR + 1"_s);
            // Reached only if nothing was thrown. QFAIL records the failure and returns, so the
            // catch below cannot swallow it.
            QFAIL("the write went through");
        } catch (const Failure& failure) {
            QCOMPARE(failure.message(),
                     u"O banco de dados está protegido contra gravação: a alteração não pôde "
                     "ser salva."_s);
        }
        try {
            conexao().Execute(u"SELEC 1"_s);
            QFAIL("the statement ran");
        } catch (const Failure& failure) {
            QVERIFY(failure.message().contains(u"syntax error"_s));
        }
    }

    // The stock tool knows nothing of the functions and text comparison the program adds to its
    // own connection. The file must still pass the integrity check, be read and accept an INSERT
    // there, so its schema may not depend on those additions.
    void stockToolStillReadsTheFile() {
        if (QStandardPaths::findExecutable(u"sqlite3"_s).isEmpty())
            QSKIP("sqlite3 tool not installed");
        TestDatabase database;
        for (const QString& title : {u"Ávila"_s, u"bola"_s, u"Ação"_s})
            database.addSong(title);
        conexao().Execute(u"INSERT INTO LISTA (NOME, DATA) VALUES ('x', CDATE('01/02/2026'))"_s);
        // Ends the program's use of the file before another process reads and writes it.
        Funcoes::Conexao->Close();
        QProcess tool;
        tool.start(u"sqlite3"_s, {database.databasePath(),
                                  u"PRAGMA integrity_check; SELECT TITULO FROM MUSICA ORDER BY "
                                  "TITULO; INSERT INTO TEMA (DESCRICAO) VALUES ('Novo'); SELECT "
                                  "DATA FROM LISTA;"_s});
        QVERIFY(tool.waitForFinished(20000));
        QCOMPARE(tool.exitCode(), 0);
        const QString out = QString::fromUtf8(tool.readAllStandardOutput());
        // The INSERT prints nothing, so five lines remain. The titles come in SQLite's default
        // byte order, with "Ávila" last because its first UTF-8 byte lies above all ASCII letters;
        // the program's own order would put "bola" last.
        QCOMPARE(out.split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{u"ok"_s, u"Ação"_s, u"bola"_s, u"Ávila"_s, u"2026-02-01"_s}));
    }
};

// Nothing here needs a GUI, so the tests run on a core application and no display is required. The
// .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_Conexao)
#include "tst_conexao.moc"
