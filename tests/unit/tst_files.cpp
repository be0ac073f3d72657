// Code page 1252, the INI reader and writer, and the text-file helpers.
#include "platform/cp1252.h"
#include "platform/failure.h"
#include "platform/ini_file.h"
#include "startup/funcoes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {
// A file that can't be opened reads as empty, so a caller that must tell a missing file from an
// empty one has to check for it separately, as gravaArquivo does with QFile::exists.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
// A failed QVERIFY in a helper marks the test as failed but, by default, leaves only the helper,
// so the caller's next lines still run. The file closes on return, which hands the bytes over
// before the code under test reads them.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

// A slot with a _data twin runs once per row of it. The tests that touch the disk make a
// QTemporaryDir of their own, removed when they end, so their order doesn't matter.
class tst_Files : public QObject {
    Q_OBJECT

private slots:
    void cp1252RoundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << u"Am7 G/B\r\n"_s << QByteArray("Am7 G/B\r\n");
        QTest::newRow("latin") << u"é ç Ã º"_s << QByteArray("\xE9 \xE7 \xC3 \xBA");
        // These five characters sit in bytes 80 to 9F, where Latin-1 has control codes instead, so
        // a plain Latin-1 conversion would pass the two rows above and fail this one.
        QTest::newRow("high page") << u"€ “ ” – Œ"_s << QByteArray("\x80 \x93 \x94 \x96 \x8C");
    }
    void cp1252RoundTrip() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(toCp1252(text), bytes);
        QCOMPARE(fromCp1252(bytes), text);
        QVERIFY(fitsCp1252(text));
    }

    void cp1252Replacement() {
        // The emoji takes two UTF-16 units yet gives a single "?", so replacement goes by
        // character: three characters outside the page and one "x" make four bytes.
        QCOMPARE(toCp1252(u"ł中😀x"_s), QByteArray("???x"));
        QVERIFY(!fitsCp1252(u"ł"_s));
    }

    void iniRead_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QByteArray("[BANCO]\r\nEndereco=C:\\a.mdb") << u"C:\\a.mdb"_s;
        QTest::newRow("case of names") << QByteArray("[banco]\nENDERECO=x") << u"x"_s;
        QTest::newRow("trimmed") << QByteArray("[BANCO]\r\n  Endereco =  x y  \r\n") << u"x y"_s;
        // Blanks around the value are trimmed, but a matching pair of quotes shields those inside
        // it; a quote with no partner is part of the value, as two rows further on.
        QTest::newRow("double quotes") << QByteArray("[BANCO]\r\nEndereco=\" x \"") << u" x "_s;
        QTest::newRow("single quotes") << QByteArray("[BANCO]\r\nEndereco='x'") << u"x"_s;
        QTest::newRow("unmatched quote") << QByteArray("[BANCO]\r\nEndereco=\"x") << u"\"x"_s;
        QTest::newRow("other section") << QByteArray("[OUTRO]\r\nEndereco=x") << QString();
        QTest::newRow("key in later section")
            << QByteArray("[A]\r\nk=1\r\n[BANCO]\r\nEndereco=y\r\n[C]\r\nEndereco=z") << u"y"_s;
        QTest::newRow("garbled") << QByteArray("\x01\x02 garbage = [") << QString();
        // Byte FA before "s" isn't valid UTF-8, so it has to be read as code page 1252 and gives
        // ú. In the next row C5 82 is valid UTF-8 for ł; read as code page 1252 it would come out
        // as two characters.
        QTest::newRow("cp1252 byte")
            << QByteArray("[BANCO]\r\nEndereco=C:\\M\xFAsica") << u"C:\\Música"_s;
        QTest::newRow("utf-8") << QByteArray("[BANCO]\r\nEndereco=/m/\xC5\x82") << u"/m/ł"_s;
    }
    void iniRead() {
        QFETCH(QByteArray, content);
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"config.ini"_s);
        writeAll(path, content);
        QCOMPARE(::iniRead(path, u"BANCO"_s, u"Endereco"_s), value);
    }

    void leIniLetsPendingEventsThroughFirst() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"config.ini"_s);
        writeAll(path, "[BANCO]\r\nEndereco=x");
        bool ran = false;
        // A zero timer fires only when events are processed, and the test runs no event loop
        // itself, so ran can turn true only inside Le_INI.
        QTimer::singleShot(0, [&] { ran = true; });
        QCOMPARE(Funcoes::Le_INI(u"BANCO"_s, u"Endereco"_s, path), u"x"_s);
        QVERIFY(ran);
    }

    void iniReadCutsLongValues() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"config.ini"_s);
        const QString longValue = QString(1500, u'a');
        writeAll(path, "[BANCO]\r\nEndereco=" + longValue.toLatin1());
        QCOMPARE(::iniRead(path, u"BANCO"_s, u"Endereco"_s), QString(1023, u'a'));
        QCOMPARE(::iniRead(dir.filePath(u"missing.ini"_s), u"BANCO"_s, u"Endereco"_s), QString());
    }

    void iniWriteKeepsTheRest_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("replaces value")
            << QByteArray("; note\r\n[BANCO]\r\nEndereco=old\r\nOutra=1\r\n[X]\r\ny=2\r\n")
            << QByteArray("; note\r\n[BANCO]\r\nEndereco=new\r\nOutra=1\r\n[X]\r\ny=2\r\n");
        // The new key goes after the section's last key and before the blank line that ends it;
        // the [banco] header keeps its letter case, and the last line still lacks its line break.
        QTest::newRow("adds key to section")
            << QByteArray("[banco]\r\nOutra=1\r\n\r\n[X]\r\ny=2")
            << QByteArray("[banco]\r\nOutra=1\r\nEndereco=new\r\n\r\n[X]\r\ny=2");
        QTest::newRow("adds section") << QByteArray("[X]\r\ny=2\r\n")
                                      << QByteArray("[X]\r\ny=2\r\n[BANCO]\r\nEndereco=new\r\n");
        QTest::newRow("creates file") << QByteArray() << QByteArray("[BANCO]\r\nEndereco=new\r\n");
    }
    void iniWriteKeepsTheRest() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"config.ini"_s);
        // A null before, as in the "creates file" row, means that no file exists when iniWrite
        // runs.
        if (!before.isNull())
            writeAll(path, before);
        iniWrite(path, u"BANCO"_s, u"Endereco"_s, u"new"_s);
        QCOMPARE(readAll(path), after);
        QCOMPARE(::iniRead(path, u"BANCO"_s, u"Endereco"_s), u"new"_s);
    }

    void iniWritePathEncodings() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"config.ini"_s);
        iniWrite(path, u"BANCO"_s, u"Endereco"_s, u"/músicas/a.mdb"_s);
        QVERIFY(readAll(path).contains("/m\xFAsicas/a.mdb"));
        // ł and 中 have no byte in code page 1252, so the single-byte form of the first write can't
        // hold this path; the check is on the value read back, not on the stored bytes.
        iniWrite(path, u"BANCO"_s, u"Endereco"_s, u"/łódź/中.mdb"_s);
        QCOMPARE(::iniRead(path, u"BANCO"_s, u"Endereco"_s), u"/łódź/中.mdb"_s);
    }

    void arquivoExiste() {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"a.txt"_s);
        QVERIFY(!Funcoes::Arquivo_Existe(file));
        writeAll(file, "x");
        QVERIFY(Funcoes::Arquivo_Existe(file));
        QVERIFY(!Funcoes::Arquivo_Existe(dir.path()));
    }

    void gravaArquivo_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QString() << QByteArray("");
        QTest::newRow("e acute is 233") << u"é"_s << QByteArray("\xE9");
        QTest::newRow("line breaks as they stand") << u"a\r\nb\nc"_s << QByteArray("a\r\nb\nc");
        QTest::newRow("missing character") << u"ł"_s << QByteArray("?");
    }
    void gravaArquivo() {
        QFETCH(QString, texto);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString existing = dir.filePath(u"old.txt"_s);
        // Longer than the text of each row, so a write that didn't truncate the file would leave a
        // tail behind.
        writeAll(existing, "previous content that is longer");
        Funcoes::Grava_Arquivo(texto, existing);
        QCOMPARE(readAll(existing), bytes);
        const QString fresh = dir.filePath(u"new.txt"_s);
        Funcoes::Grava_Arquivo(texto, fresh);
        // Needed for the "empty" row, where readAll would give the same result for a file never
        // created.
        QVERIFY(QFile::exists(fresh));
        QCOMPARE(readAll(fresh), bytes);
    }

    void failedWritesKeepTheOldFile() {
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(Failure,
                                 Funcoes::Grava_Arquivo(u"x"_s, dir.filePath(u"no/such/f.txt"_s)));
        QVERIFY_THROWS_EXCEPTION(Failure, Funcoes::Grava_Arquivo(u"x"_s, dir.path()));
        const QString existing = dir.filePath(u"keep.txt"_s);
        writeAll(existing, "keep");
        // With false an existing file is refused and its content stays; with true it is emptied.
        QVERIFY_THROWS_EXCEPTION(Failure, Funcoes::Cria_Arquivo(existing, false));
        QCOMPARE(readAll(existing), QByteArray("keep"));
        Funcoes::Cria_Arquivo(existing, true);
        QCOMPARE(readAll(existing), QByteArray(""));
    }
};

QTEST_GUILESS_MAIN(tst_Files)
#include "tst_files.moc"
