// Temporary files kept in memory within their bound, and moved to disk past it, give the same
// results: a DISTINCT sorted on a text, read whole, over a small and a large table.
#include "startup/conexao.h"
#include "startup/funcoes.h"
#include "startup/temp_files.h"
#include "support/test_database.h"

#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Bytes this process has written so far (Linux), or -1.
qint64 bytesWritten() {
    QFile io(u"/proc/self/io"_s);
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

} // namespace

class tst_TempFiles : public QObject {
    Q_OBJECT

private slots:
    void sameRowsInMemoryAndOnDisk_data() {
        QTest::addColumn<int>("songs");
        QTest::addColumn<bool>("pastTheBound");
        QTest::newRow("within the bound") << 2000 << false;
        // About 1 KB of text a song, sorted with its titles: well past 48 MiB.
        QTest::newRow("past the bound") << 80000 << true;
    }
    void sameRowsInMemoryAndOnDisk() {
        QFETCH(int, songs);
        QFETCH(bool, pastTheBound);
        TestDatabase database;
        // Titles in a scrambled order, each once; songs made of random text.
        const QString count = QString::number(songs);
        database.exec(
            u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "_s + count +
            u") INSERT INTO MUSICA (TITULO, MUSICA, CATEGORIA) SELECT "
            u"printf('%08d', (i * 7919) % "_s +
            count + u"), hex(randomblob(500)), 1 FROM n"_s);
        const qint64 before = bytesWritten();
        QString previous;
        bool ordered = true;
        const int rows = Funcoes::Conexao->ExecuteEach(
            u"SELECT DISTINCT ID, TITULO, MUSICA FROM MUSICA ORDER BY TITULO"_s, {u"TITULO"_s},
            [&](const QStringList&, const QVariantList& values) {
                const QString title = values[0].toString();
                ordered = ordered && title > previous;
                previous = title;
            });
        const qint64 written = bytesWritten() - before;
        QCOMPARE(rows, songs);
        QVERIFY(ordered);
        QCOMPARE(previous, QString::number(songs - 1).rightJustified(8, u'0'));
        if (before >= 0) {
            if (pastTheBound)
                QVERIFY2(written > db::temporaryMemoryBound / 2,
                         qPrintable(QString::number(written)));
            else
                QVERIFY2(written < 1024 * 1024, qPrintable(QString::number(written)));
        }
    }
};

QTEST_GUILESS_MAIN(tst_TempFiles)
#include "tst_temp_files.moc"
