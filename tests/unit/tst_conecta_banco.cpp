// Conecta_Banco and the settings file: the fresh two-line file, the path question, the database
// failure that ends the program, and paths in and beyond code page 1252.
#include "platform/scripted_prompt.h"
#include "startup/funcoes.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Thrown by the replaced exit hook: the program would have ended here with this status.
struct ProgramEnded {
    // The value the program handed to the exit hook; runConectaBanco returns it to the test.
    int status;
};

const QString databaseFailure = u"Falha ao acessar o banco de dados. Verifique se o arquivo "
                                u"Melvora.mdb encontra-se na mesma pasta do Melvora."_s;
const QString pathQuestion = u"O Arquivo do banco de dados 'Melvora.mdb' não foi encontrado. "
                             u"Insira o endereço completo onde ele se encontra para continuar."_s;
const QString pathTitle = u"Endereço do Banco de Dados"_s;

// A file that cannot be opened reads as empty, so tests that care about the difference check for
// the file itself as well.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check in here marks the test as failed but returns from this helper only; the calling
// test goes on.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString settingsPath(const QString& folder) {
    return QDir(folder).filePath(u"config.ini"_s);
}

// The path is joined as text with native separators, because the tests compare it byte for byte
// with what the program writes.
QString defaultDatabase(const QString& folder) {
    return QDir::toNativeSeparators(folder) + QDir::separator() + u"Melvora.mdb"_s;
}

// The settings file the program writes from scratch, for an ASCII folder.
QByteArray freshSettings(const QString& folder) {
    return "[BANCO]\r\nEndereco=" + defaultDatabase(folder).toLatin1();
}

// Runs Conecta_Banco; the exit status when it ended the program.
std::optional<int> runConectaBanco() {
    // The exit hook set in init() throws, so a run that ends the program arrives in the catch with
    // its status. A run that returns normally gives nullopt, which keeps it distinct from an exit
    // with status 0.
    try {
        Funcoes::Conecta_Banco();
    } catch (const ProgramEnded& ended) {
        return ended.status;
    }
    return std::nullopt;
}

// The connection answers a statement on the seeded database.
bool databaseOpen() {
    if (!Funcoes::Conexao || !Funcoes::Conexao->isOpen())
        return false;
    // The seed puts 12 rows in TOM, so the count shows that the seeded file was opened and not
    // merely that some connection exists.
    return Funcoes::Conexao->Execute(u"SELECT COUNT(*) FROM TOM"_s).Fields(0).toInt() == 12;
}

// A single critical OK message box titled "Melvora" with the database failure text.
void verifyDatabaseFailure(const ScriptedPrompt& prompt) {
    // Only the last call has to be the failure message, and there must be one message in all. A
    // path question may come before it, so tests that expect none also check the number of calls.
    const PromptCall& last = prompt.calls().constLast();
    QCOMPARE(last.kind, PromptCall::Message);
    QCOMPARE(last.text, databaseFailure);
    QCOMPARE(last.title, u"Melvora"_s);
    QCOMPARE(last.icon, MsgIcon::Critical);
    QCOMPARE(last.buttons, MsgButtons::Ok);
    QCOMPARE(prompt.messages().size(), 1);
}

// Checks one input box; `proposed` is the path it must offer as its default answer, which is the
// configured path that could not be used.
void verifyPathQuestion(const PromptCall& call, const QString& proposed) {
    QCOMPARE(call.kind, PromptCall::Input);
    QCOMPARE(call.text, pathQuestion);
    QCOMPARE(call.title, pathTitle);
    QCOMPARE(call.defaultAnswer, proposed);
}

} // namespace

// Each test makes a TestDatabase with open = false: the folder and the seeded file exist, but
// opening the connection is left to Conecta_Banco, the code under test. The test then arranges
// config.ini, scripts the answers, runs Conecta_Banco through runConectaBanco and compares the
// connection, the prompt's calls and the bytes left in the settings file.
class tst_ConectaBanco : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Throwing keeps control from going back into Conecta_Banco after it has asked to exit, as
        // a hook that simply returned would let it do.
        Funcoes::exitHook = [](int status) { throw ProgramEnded{status}; };
    }
    void cleanup() {
        // The connection and the hook are global and would carry over into the next test. QtTest
        // calls cleanup() after a failed check too, so they are reset here and not at the end of
        // each test.
        Funcoes::Desconecta_Banco();
        Funcoes::exitHook = nullptr;
    }

    // All rows lead to the same result: whatever stands in the file, without a usable Endereco
    // under [BANCO] it counts as not configured and is replaced.
    void freshSettingsFile_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("missing") << false << QByteArray();
        QTest::newRow("empty") << true << QByteArray();
        QTest::newRow("other sections only")
            << true << QByteArray("[JANELA]\r\nTopo=10\r\n[OUTRO]\r\nX=1\r\n");
        QTest::newRow("section without the key")
            << true << QByteArray("[BANCO]\r\nArquivo=/tmp/x.mdb\r\n");
        QTest::newRow("key under another section")
            << true << QByteArray("[OUTRO]\r\nEndereco=/tmp/x.mdb\r\n[BANCO]\r\n");
        QTest::newRow("empty value") << true << QByteArray("[BANCO]\r\nEndereco=\r\n");
        QTest::newRow("blank value") << true << QByteArray("[BANCO]\r\nEndereco=   \t");
        QTest::newRow("empty quotes") << true << QByteArray("[BANCO]\r\nEndereco=\"\"");
        // The length is given because the bytes include zeros: without it the array would end at
        // the first zero, after 8 bytes.
        QTest::newRow("garbled")
            << true << QByteArray("\x89PNG\r\n\x1a\n\x00\x00[BANCO\x00Endereco=\xff\xfe\x01", 29);
    }
    void freshSettingsFile() {
        QFETCH(bool, exists);
        QFETCH(QByteArray, settings);
        TestDatabase db(false);
        // The "missing" row leaves no file at all, while the "empty" row writes one of 0 bytes;
        // both have the same empty `settings`.
        if (exists)
            writeAll(settingsPath(db.folder()), settings);
        ScriptedPrompt prompt;

        QCOMPARE(runConectaBanco(), std::nullopt);
        QVERIFY(prompt.calls().isEmpty());
        QVERIFY(databaseOpen());
        // Replaced whole: "[BANCO]", CR LF, "Endereco=" and the path, with no final line break.
        const QByteArray bytes = readAll(settingsPath(db.folder()));
        QCOMPARE(bytes, freshSettings(db.folder()));
        // The 'b' is the end of "Melvora.mdb"; a final line break would put a line feed here.
        QCOMPARE(bytes.back(), 'b');
    }

    void freshSettingsWithoutDatabase() {
        TestDatabase db(false);
        // TestDatabase has already created the file, so it is removed to leave the default path
        // pointing at nothing.
        QVERIFY(QFile::remove(db.databasePath()));
        ScriptedPrompt prompt;

        QCOMPARE(runConectaBanco(), std::optional<int>(1));
        verifyDatabaseFailure(prompt);
        QCOMPARE(prompt.calls().size(), 1); // the default path is opened without asking
        QCOMPARE(readAll(settingsPath(db.folder())), freshSettings(db.folder()));
        QVERIFY(!QFile::exists(db.databasePath())); // opening never creates the database
        QVERIFY(!Funcoes::Conexao);
    }

    // A settings file that cannot be written (a folder of that name): the critical message,
    // and the program ends with a failure status.
    void settingsFileCannotBeWritten() {
        TestDatabase db(false);
        QVERIFY(QDir(db.folder()).mkdir(u"config.ini"_s));
        ScriptedPrompt prompt;

        const std::optional<int> status = runConectaBanco();
        QVERIFY(status.has_value());
        // Any status but 0 will do here, whereas freshSettingsWithoutDatabase expects exactly 1.
        QVERIFY(*status != 0);
        verifyDatabaseFailure(prompt);
        QCOMPARE(prompt.calls().size(), 1);
        QVERIFY(QFileInfo(settingsPath(db.folder())).isDir());
        QVERIFY(!Funcoes::Conexao || !Funcoes::Conexao->isOpen());
    }

    void configuredPathOpens_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("plain") << QByteArray("[BANCO]\r\nEndereco=") << QByteArray();
        QTest::newRow("letter case") << QByteArray("[banco]\r\nENDERECO=") << QByteArray();
        // Blanks around the equals sign, the quotes and the blanks after them must not become part
        // of the path.
        QTest::newRow("quoted and blanks")
            << QByteArray("[BANCO]\r\nEndereco = \"") << QByteArray("\"  ");
        // The first Endereco belongs to [OUTRO] and must be passed over for the one under [BANCO].
        // The [BANCO] line ends in a bare LF among CR LF lines, so both line ends have to be
        // understood.
        QTest::newRow("among other sections")
            << QByteArray("; notas\r\n[OUTRO]\r\nEndereco=/x\r\n\r\n[BANCO]\nEndereco=")
            << QByteArray("\r\nOutra=1\r\n[FIM]\r\n");
    }
    void configuredPathOpens() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        TestDatabase db(false);
        const QByteArray settings = before + db.databasePath().toLatin1() + after;
        writeAll(settingsPath(db.folder()), settings);
        ScriptedPrompt prompt;

        QCOMPARE(runConectaBanco(), std::nullopt);
        QVERIFY(prompt.calls().isEmpty());
        QVERIFY(databaseOpen());
        QCOMPARE(readAll(settingsPath(db.folder())), settings); // never written on a good path
    }

    void longPathCut_data() {
        QTest::addColumn<int>("length");
        QTest::newRow("1023 kept") << 1023;
        QTest::newRow("1024 cut") << 1024;
        QTest::newRow("2000 cut") << 2000;
    }
    void longPathCut() {
        QFETCH(int, length);
        TestDatabase db(false);
        QString path = QDir::toNativeSeparators(db.folder()) + QDir::separator();
        // Pads the file name until the whole path has the wanted length: after a folder part of 20
        // characters, length 1024 takes 1004 letters.
        path += QString(length - path.size(), u'a');
        QCOMPARE(path.size(), length);
        writeAll(settingsPath(db.folder()), "[BANCO]\r\nEndereco=" + path.toLatin1());
        ScriptedPrompt prompt;
        prompt.answerText(db.databasePath());

        // The cut path names no file: the question proposes it, and the answer opens.
        QCOMPARE(runConectaBanco(), std::nullopt);
        QCOMPARE(prompt.calls().size(), 1);
        // At most 1023 characters survive: length 1023 is proposed whole, 1024 loses its last
        // letter and 2000 loses 977.
        verifyPathQuestion(prompt.calls().first(), path.left(1023));
        QVERIFY(databaseOpen());
    }

    void pathQuestion_data() {
        QTest::addColumn<QString>("configured"); // relative to the program folder
        // An empty name makes filePath give the folder itself: a path that exists but is no file
        // must lead to the question too.
        QTest::newRow("folder") << u""_s;
        QTest::newRow("missing file") << u"Antigo.mdb"_s;
        QTest::newRow("missing folder") << u"nada/Melvora.mdb"_s;
    }
    void pathQuestion() {
        QFETCH(QString, configured);
        TestDatabase db(false);
        const QString path = QDir::toNativeSeparators(QDir(db.folder()).filePath(configured));
        writeAll(settingsPath(db.folder()), "[BANCO]\r\nEndereco=" + path.toLatin1());
        ScriptedPrompt prompt;
        prompt.answerText(db.databasePath());

        QCOMPARE(runConectaBanco(), std::nullopt);
        QCOMPARE(prompt.calls().size(), 1);
        verifyPathQuestion(prompt.calls().first(), path);
        QVERIFY(databaseOpen());
        QCOMPARE(Funcoes::Le_Config(u"BANCO"_s, u"Endereco"_s), db.databasePath());

        // The answer stays in the settings file: the next run opens it without asking.
        Funcoes::Desconecta_Banco();
        // The first run's question is dropped here, so that the empty list below speaks for the
        // second run alone.
        prompt.clear();
        QCOMPARE(runConectaBanco(), std::nullopt);
        QVERIFY(prompt.calls().isEmpty());
        QVERIFY(databaseOpen());
    }

    // The rows fall into two kinds. An answer that names no file leads to the question again on
    // the next start, while an existing file that is no database fails without a question; isFile
    // picks the branch at the end of the test.
    void wrongAnswer_data() {
        QTest::addColumn<QString>("answer"); // relative to the program folder
        QTest::addColumn<bool>("isFile");
        QTest::newRow("missing file") << u"Outro.mdb"_s << false;
        QTest::newRow("folder") << u"."_s << false;
        QTest::newRow("text file") << u"Letras.txt"_s << true;
    }
    void wrongAnswer() {
        QFETCH(QString, answer);
        QFETCH(bool, isFile);
        TestDatabase db(false);
        const QString missing = QDir(db.folder()).filePath(u"Antigo.mdb"_s);
        writeAll(settingsPath(db.folder()), "[BANCO]\r\nEndereco=" + missing.toLatin1());
        const QString wrong = QDir(db.folder()).filePath(answer);
        if (isFile)
            writeAll(wrong, "Amazing Grace\r\n");
        ScriptedPrompt prompt;
        prompt.answerText(wrong);

        // value_or(0) turns a normal return into 0, so this one check rejects both a run that did
        // not end and one that ended with status 0.
        QVERIFY(runConectaBanco().value_or(0) != 0);
        // Two calls are the path question and then the failure message: a wrong answer is not
        // asked about again within the same run.
        QCOMPARE(prompt.calls().size(), 2);
        verifyPathQuestion(prompt.calls().first(), missing);
        verifyDatabaseFailure(prompt);
        QVERIFY(!Funcoes::Conexao);

        // The wrong answer stays: the next start asks again, proposing it (or, for a file
        // that is there, fails again without asking).
        QCOMPARE(Funcoes::Le_Config(u"BANCO"_s, u"Endereco"_s), wrong);
        prompt.clear();
        if (isFile) {
            QVERIFY(runConectaBanco().value_or(0) != 0);
            QCOMPARE(prompt.calls().size(), 1);
            verifyDatabaseFailure(prompt);
            // For an existing file the second start fails as the first did, so there is no
            // question left to answer.
            return;
        }
        // The second start gets the right path, which shows that a wrong answer can still be put
        // right later.
        prompt.answerText(db.databasePath());
        QCOMPARE(runConectaBanco(), std::nullopt);
        verifyPathQuestion(prompt.calls().first(), wrong);
        QVERIFY(databaseOpen());
    }

    void cancelledQuestion() {
        TestDatabase db(false);
        const QString missing = QDir(db.folder()).filePath(u"Antigo.mdb"_s);
        writeAll(settingsPath(db.folder()), "[BANCO]\r\nEndereco=" + missing.toLatin1());
        ScriptedPrompt prompt; // an unscripted input box answers "" as Cancel does

        QVERIFY(runConectaBanco().value_or(0) != 0);
        verifyPathQuestion(prompt.calls().first(), missing);
        verifyDatabaseFailure(prompt);
        QCOMPARE(Funcoes::Le_Config(u"BANCO"_s, u"Endereco"_s), QString());
        const QByteArray stored = readAll(settingsPath(db.folder()));
        // Splitting into lines demands a line that is exactly "Endereco=". Searching the raw bytes
        // would also accept the key with the old path still behind it.
        QVERIFY(QString::fromLatin1(stored).split(u"\r\n"_s).contains(u"Endereco="_s));

        // The empty value makes the next start write a fresh file and open the default path.
        prompt.clear();
        QCOMPARE(runConectaBanco(), std::nullopt);
        QVERIFY(prompt.calls().isEmpty());
        QCOMPARE(readAll(settingsPath(db.folder())), freshSettings(db.folder()));
        QVERIFY(databaseOpen());
    }

    void notADatabase_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("configured"); // named in config.ini, or the default path
        const QByteArray text = "Amazing Grace\r\nG   C   G\r\n";
        // The 16 bytes are the signature that opens every SQLite 3 file, its closing zero
        // included, hence the explicit length. With the 4080 filler bytes the file has 4096, so it
        // passes a look at the signature but holds no usable content.
        QByteArray header("SQLite format 3\0", 16);
        header += QByteArray(4080, '\x5a');
        QTest::newRow("text file") << text << true;
        // SQLite opens a file of 0 bytes as a new, empty database without an error, so a
        // successful open alone does not show that the file is the program's database.
        QTest::newRow("0-byte file") << QByteArray() << true;
        QTest::newRow("header then garbage") << header << true;
        QTest::newRow("default path, text file") << text << false;
        QTest::newRow("default path, 0-byte file") << QByteArray() << false;
    }
    void notADatabase() {
        QFETCH(QByteArray, content);
        QFETCH(bool, configured);
        TestDatabase db(false);
        // In the default path rows this is the seeded database itself, which the content then
        // overwrites.
        const QString file =
            configured ? QDir(db.folder()).filePath(u"Letras.txt"_s) : db.databasePath();
        writeAll(file, content);
        QByteArray settings;
        if (configured) {
            settings = "[BANCO]\r\nEndereco=" + file.toLatin1();
            writeAll(settingsPath(db.folder()), settings);
        } else {
            // No settings file is written in this case, so the program must create the fresh one
            // before it fails on the database.
            settings = freshSettings(db.folder());
        }
        ScriptedPrompt prompt;

        QVERIFY(runConectaBanco().value_or(0) != 0);
        QCOMPARE(prompt.calls().size(), 1); // the file exists, so no question
        verifyDatabaseFailure(prompt);
        QCOMPARE(readAll(file), content); // the file is left as it was
        QCOMPARE(readAll(settingsPath(db.folder())), settings);
    }

    // A path that fits code page 1252 is stored in it, one byte for each character; a single
    // character outside it, such as ł, switches the path to UTF-8. The "cjk" row also holds an é,
    // which then takes two bytes.
    void programFolderEncoding_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("cp1252") << u"Cifras é"_s << false;
        QTest::newRow("polish l") << u"Pieśni ł"_s << true;
        QTest::newRow("cjk") << u"聖歌 é"_s << true;
    }
    void programFolderEncoding() {
        QFETCH(QString, name);
        QFETCH(bool, utf8);
        TestDatabase db(false);
        const QString folder = QDir(db.folder()).filePath(name);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(db.databasePath(), QDir(folder).filePath(u"Melvora.mdb"_s)));
        // Replaces the folder TestDatabase set, so both config.ini and the default database are
        // looked for under the new name. The folder lies inside the temporary one and is deleted
        // with it.
        Funcoes::setProgramFolder(folder);
        ScriptedPrompt prompt;

        QCOMPARE(runConectaBanco(), std::nullopt);
        QVERIFY(databaseOpen());
        const QString path = defaultDatabase(folder);
        const QByteArray bytes = readAll(settingsPath(folder));
        const QByteArray head = "[BANCO]\r\nEndereco=";
        if (utf8) {
            QCOMPARE(bytes, head + path.toUtf8());
        } else {
            // Latin-1 can stand in for code page 1252 here, because both give é the same byte.
            QCOMPARE(bytes, head + path.toLatin1()); // é is the one byte 233
            QVERIFY(bytes.contains('\xE9'));
        }

        // Read back: the next run opens the same path without asking.
        Funcoes::Desconecta_Banco();
        QCOMPARE(runConectaBanco(), std::nullopt);
        QVERIFY(prompt.calls().isEmpty());
        QCOMPARE(Funcoes::Le_Config(u"BANCO"_s, u"Endereco"_s), path);
        QVERIFY(databaseOpen());
    }

    // Here the program folder keeps its plain name and only the typed answer leaves code page
    // 1252, so the encoding is chosen when an answer is stored and not only when a fresh file is
    // written.
    void answerOutsideCp1252() {
        TestDatabase db(false);
        const QString folder = QDir(db.folder()).filePath(u"Músicas ł 歌"_s);
        QVERIFY(QDir().mkpath(folder));
        const QString database = QDir(folder).filePath(u"Melvora.mdb"_s);
        QVERIFY(QFile::copy(db.databasePath(), database));
        writeAll(settingsPath(db.folder()), "[BANCO]\r\nEndereco=/nada/Melvora.mdb");
        ScriptedPrompt prompt;
        prompt.answerText(database);

        QCOMPARE(runConectaBanco(), std::nullopt);
        QCOMPARE(prompt.calls().size(), 1);
        QVERIFY(readAll(settingsPath(db.folder())).contains(database.toUtf8()));

        // The second run starts without a connection and must get the path from the file, which
        // shows that the UTF-8 bytes are read back as the same name.
        Funcoes::Desconecta_Banco();
        prompt.clear();
        QCOMPARE(runConectaBanco(), std::nullopt);
        QVERIFY(prompt.calls().isEmpty());
        QVERIFY(databaseOpen());
    }
};

// No window is opened, as the prompts are scripted, so the test runs on a QCoreApplication and
// needs no display.
QTEST_GUILESS_MAIN(tst_ConectaBanco)
#include "tst_conecta_banco.moc"
