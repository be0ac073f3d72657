// The theme lines read in one statement for a whole result give every song exactly what
// Temas_Musica gives it; the rows of a result read as the result list shows them.
#include "catalogue/song_rows.h"
#include "startup/funcoes.h"
#include "support/test_database.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class tst_PesquisaTemas : public QObject {
    Q_OBJECT

private slots:
    void sameAsTemasMusica() {
        TestDatabase db;
        // Theme rank before name; a Null name; a theme linked twice; a song without themes.
        db.exec(u"INSERT INTO TEMA (ID, DESCRICAO, ORDEM, COR) VALUES (10, 'alegria', 2, ''), "
                u"(11, NULL, 1, ''), (12, 'Ágape', 2, '')"_s);
        const QList<QList<int>> themes{{1},     {2, 1}, {3, 4, 5}, {},   {10, 12, 3},
                                       {11, 2}, {2, 2}, {5, 10},   {11}, {12, 10, 4, 1}};
        QList<SongRow> songs;
        for (int i = 0; i < themes.size(); ++i) {
            SongRow row;
            row.id = db.addSong(u"Canção %1"_s.arg(i), QString(), QString(), QString(), u"C"_s,
                                QString(), 1, themes[i]);
            songs.append(row);
        }
        const QHash<qint64, QString> lines = themeLinesOf(*Funcoes::Conexao, songs);
        for (const SongRow& row : songs)
            QCOMPARE(lines.value(qint64(row.id)), Funcoes::Temas_Musica(row.id));
        QVERIFY(!lines.contains(qint64(songs[3].id)));
        QCOMPARE(lines.value(qint64(songs[1].id)), u"Adoração, Louvor"_s);
        QCOMPARE(lines.value(qint64(songs[4].id)), u"Ágape, alegria, Natal"_s);
        QCOMPARE(lines.value(qint64(songs[5].id)), u", Louvor"_s);
        QCOMPARE(lines.value(qint64(songs[6].id)), u"Louvor, Louvor"_s);
        QCOMPARE(lines.value(qint64(songs[8].id)), QString());
        QVERIFY(lines.contains(qint64(songs[8].id)));

        setThemeLines(songs, lines);
        QCOMPARE(songs[0].temas, u"Adoração"_s);
        QCOMPARE(songs[3].temas, QString());
        QVERIFY(themeLinesOf(*Funcoes::Conexao, {}).isEmpty());
    }

    void sameAsTemasMusicaForALargeResult_data() {
        QTest::addColumn<int>("catalogue");
        QTest::addColumn<int>("outsideEvery"); // every how many songs one is not in the result
        // Most of the catalogue: every link is read and the songs outside passed over.
        QTest::newRow("most songs") << 2600 << 10;
        // Over 2,000 songs but a quarter of the catalogue: the songs are named.
        QTest::newRow("a quarter of the songs") << 9000 << -4;
    }
    void sameAsTemasMusicaForALargeResult() {
        QFETCH(int, catalogue);
        QFETCH(int, outsideEvery);
        // A negative step keeps only every that many songs instead.
        auto inResult = [&](int id) {
            return outsideEvery > 0 ? id % outsideEvery != 1 : id % -outsideEvery == 0;
        };
        TestDatabase db;
        db.exec(u"INSERT INTO TEMA (ID, DESCRICAO, ORDEM, COR) VALUES (10, 'alegria', 2, ''), "
                u"(11, NULL, NULL, ''), (12, 'Ágape', 2, ''), (13, 'ALEGRIA', 0, '')"_s);
        const QList<int> pool{1, 2, 3, 4, 5, 10, 11, 12, 13, 99}; // 99: no such theme
        QString inserts = u"BEGIN;"_s;
        QList<SongRow> songs;
        quint32 seed = 5;
        auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
        for (int id = 1; id <= catalogue; ++id) {
            inserts += u"INSERT INTO MUSICA (ID, TITULO, CATEGORIA) VALUES (%1, 'C', 1);"_s.arg(id);
            for (quint32 n = next() % 4; n > 0; --n)
                inserts +=
                    u"INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA) VALUES (%1, %2);"_s.arg(id).arg(
                        pool[next() % pool.size()]);
            SongRow row;
            row.id = id;
            if (inResult(id))
                songs.append(row);
        }
        db.exec(inserts + u"COMMIT;"_s);
        const QHash<qint64, QString> lines = themeLinesOf(*Funcoes::Conexao, songs);
        for (const SongRow& row : songs) {
            const QString expected = Funcoes::Temas_Musica(row.id);
            QCOMPARE(lines.value(qint64(row.id)), expected);
        }
        QVERIFY(songs.size() > 2000);
        for (int id = 1; id <= catalogue; ++id)
            if (!inResult(id))
                QVERIFY(!lines.contains(id));
    }

    void rowsOfAResult() {
        TestDatabase db;
        const int id = db.addSong(u"Noite"_s, u"Coral"_s, QString(), QString(), u"D"_s, u"m"_s);
        db.exec(u"UPDATE MUSICA SET CONTADOR = 12 WHERE ID = %1"_s.arg(id));
        // Columns are found by name, in any order and letter case.
        db::Recordset rows = Funcoes::Conexao->Execute(
            u"SELECT CONTADOR, variacao, TOM, Referencia, TITULO, MUSICA.ID FROM MUSICA"_s);
        const QList<SongRow> songs = readSongRows(rows);
        QVERIFY(rows.Eof());
        QCOMPARE(songs.size(), 1);
        QCOMPARE(songs[0].id, double(id));
        QCOMPARE(songs[0].text, u"Noite (Dm)"_s);
        QCOMPARE(songs[0].tooltip, u"Noite [12] (Dm)"_s);
        QCOMPARE(songs[0].referencia, u"Coral"_s);
    }
};

QTEST_MAIN(tst_PesquisaTemas)
#include "tst_pesquisa_temas.moc"
