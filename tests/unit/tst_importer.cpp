// The importer's checks and database work on small files of our own: the path and its
// refusals, hostile files refused with nothing written, duplicates, themes found or created,
// and a statement failing mid-file leaving the catalogue exactly as it was.
#include "exchange/export_songs.h"
#include "exchange/importer.h"
#include "platform/failure.h"
#include "platform/scripted_prompt.h"
#include "startup/funcoes.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The three refusals differ by stage: no such file, a name that doesn't end in mvr, and a file
// that can't be read or parsed as songs.
const QString notFound = u"Arquivo não Encontrado"_s;
const QString notRecognised = u"Arquivo não Reconhecido."_s;
const QString invalid = u"Arquivo no formato inválido."_s;

// The text fields are escaped here, so a test that needs a raw entity reference or a damaged
// element has to edit the finished bytes with replace. An empty temas list gives a song with no
// theme.
QByteArray songXml(const QString& titulo, const QString& referencia,
                   const QStringList& temas = {u"Louvor"_s}, const QString& letra = u"C[br]Hino"_s,
                   int categoria = 1) {
    QString themes;
    for (const QString& tema : temas)
        themes += u"<descricao>"_s + tema.toHtmlEscaped() + u"</descricao>"_s;
    return (u"<musica><titulo>"_s + titulo.toHtmlEscaped() + u"</titulo><referencia>"_s +
            referencia.toHtmlEscaped() + u"</referencia><letra1>"_s + letra.toHtmlEscaped() +
            u"</letra1><letra2></letra2><tom>G</tom><variacao>m</variacao><categoria>"_s +
            QString::number(categoria) + u"</categoria><temas>"_s + themes + u"</temas></musica>"_s)
        .toUtf8();
}

QByteArray fileXml(const QList<QByteArray>& songs) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><musicas>" + songs.join() + "</musicas>";
}

// Every row of every table the import writes, and the id counters, for comparing the catalogue
// before and after.
QString dump(const TestDatabase& db) {
    // sqlite_sequence holds the last id given out for each table, so a comparison also notices a
    // row that was inserted and later deleted.
    const QList<std::pair<QString, QString>> tables{
        {u"MUSICA"_s, u"ID, TITULO, REFERENCIA, MUSICA, MUSICA2, TOM, VARIACAO, CATEGORIA, "
                      u"CONTADOR"_s},
        {u"TEMA"_s, u"ID, DESCRICAO, ORDEM, COR"_s},
        {u"TEMA_MUSICA"_s, u"ID_MUSICA, ID_TEMA"_s},
        {u"sqlite_sequence"_s, u"name, seq"_s}};
    QString all;
    for (const auto& [table, columns] : tables) {
        QString row = columns;
        // Turns the column list into one SQL expression: "ID, TITULO" becomes "ID) || ',' ||
        // quote(TITULO", and the quote(%1) around it closes both ends. quote() writes NULL
        // differently from an empty text, so the dump tells them apart.
        row.replace(u", "_s, u") || ',' || quote("_s);
        all += table + u": "_s +
               db.scalar(u"SELECT count(*) || ' ' || group_concat(quote(%1), ';') FROM %2"_s.arg(
                   row, table)) +
               u'\n';
    }
    return all;
}

// While it lives, opening any file fails: the limit of open files is the lowest free descriptor.
// (Unlike a file without read permission, this holds for the superuser too.)
class NoDescriptorLeft {
public:
    // Descriptors are numbered below the limit, and open gives the lowest free number. If the
    // probe gets 7, then 0 to 6 are in use, and a soft limit of 7 leaves none to give; files
    // already open stay usable.
    NoDescriptorLeft() {
        getrlimit(RLIMIT_NOFILE, &m_old);
        const int lowest = ::open("/dev/null", O_RDONLY);
        ::close(lowest);
        rlimit tight = m_old;
        // Just the soft limit goes down: it can be raised again up to the untouched hard limit
        // without privileges, which the destructor relies on.
        tight.rlim_cur = rlim_t(lowest);
        setrlimit(RLIMIT_NOFILE, &tight);
    }
    ~NoDescriptorLeft() { setrlimit(RLIMIT_NOFILE, &m_old); }
    NoDescriptorLeft(const NoDescriptorLeft&) = delete;
    NoDescriptorLeft& operator=(const NoDescriptorLeft&) = delete;

private:
    rlimit m_old{};
};

} // namespace

// The typical test writes a small exchange file into the folder of its own database, imports it
// through Funcoes::Conexao and reads the tables back through db. Questions and refusals go to the
// scripted prompt, whose answers are taken in the order they were queued and must be queued before
// the import starts.
class tst_Importer : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<ScriptedPrompt> prompt;

    // Returns a value, so QVERIFY can't be used here; a failure to write ends the whole run
    // instead. The file closes on return, before an import opens it.
    QString write(const QString& name, const QByteArray& bytes) const {
        const QString path = QDir(db->folder()).filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the test file");
        return path;
    }
    // An empty optional comes back for a refused file, while 0 means a file that was accepted but
    // from which no song was written; the tests keep the two apart.
    std::optional<int> import(const QString& path) const {
        return importExchangeFile(*Funcoes::Conexao, path);
    }
    QString count(const QString& sql) const { return db->scalar(sql); }
    // The cases of "the same song": a first song under the two columns named, then one with
    // `titulo` and `referencia`, and whether that one is asked about.
    static void addSameSongRows(const char* firstTitulo, const char* firstReferencia) {
        // The names of the first two columns are parameters because QFETCH finds a column by name
        // and the two users fetch them under different ones.
        QTest::addColumn<QString>(firstTitulo);
        QTest::addColumn<QString>(firstReferencia);
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<bool>("asked");
        QTest::newRow("same") << u"Hino"_s << u"Coral"_s << u"Hino"_s << u"Coral"_s << true;
        // ç and Ç have to match, which SQLite's built-in NOCASE, folding ASCII letters alone,
        // wouldn't do. In the next row ç and c stay different: letter case is ignored, accents
        // aren't.
        QTest::newRow("letter case")
            << u"canção"_s << u"CORAL"_s << u"CANÇÃO"_s << u"coral"_s << true;
        QTest::newRow("accents differ")
            << u"Canção"_s << u"Coral"_s << u"Cancao"_s << u"Coral"_s << false;
        QTest::newRow("other reference")
            << u"Hino"_s << u"Coral"_s << u"Hino"_s << u"Banda"_s << false;
    }

private slots:
    void init() {
        db = std::make_unique<TestDatabase>();
        prompt = std::make_unique<ScriptedPrompt>();
    }
    void cleanup() {
        prompt.reset();
        db.reset();
    }

    void path_data() {
        QTest::addColumn<QString>("file");   // written into the folder ("" for none)
        QTest::addColumn<QString>("passed"); // %1 is the folder
        QTest::addColumn<QString>("message");
        QTest::newRow("quoted, with a blank")
            << u"Minhas Músicas.mvr"_s << u"\"%1/Minhas Músicas.mvr\""_s << QString();
        // All double quotes are dropped, wherever they stand, so this path leads to a.mvr.
        QTest::newRow("quotes anywhere") << u"a.mvr"_s << u"%1/\"a\".mvr\""_s << QString();
        QTest::newRow("capital MVR") << u"HINOS.MVR"_s << u"%1/HINOS.MVR"_s << QString();
        // The check looks at the last three letters and ignores their case, with no dot required;
        // x.mvr.bak ends in bak and is refused.
        QTest::newRow("no dot, ends in mvr") << u"hinosmvr"_s << u"%1/hinosmvr"_s << QString();
        QTest::newRow("a further extension")
            << u"x.mvr.bak"_s << u"%1/x.mvr.bak"_s << notRecognised;
        QTest::newRow("missing") << QString() << u"%1/nada.mvr"_s << notFound;
        // Existence comes before the name check: this path would fail both, and the message is
        // that of the missing file.
        QTest::newRow("missing, wrong extension") << QString() << u"%1/nada.txt"_s << notFound;
        QTest::newRow("a folder") << QString() << u"%1"_s << notFound;
    }
    void path() {
        QFETCH(QString, file);
        QFETCH(QString, passed);
        QFETCH(QString, message);
        if (!file.isEmpty())
            write(file, fileXml({songXml(u"Hino"_s, u"Coral"_s)}));
        const std::optional<int> imported = import(passed.arg(db->folder()));
        if (message.isEmpty()) {
            QCOMPARE(imported, std::optional<int>(1));
            QCOMPARE(prompt->calls().size(), 0);
        } else {
            QCOMPARE(imported, std::nullopt);
            QCOMPARE(prompt->messages(), QStringList{message});
            QCOMPARE(prompt->calls().first().icon, MsgIcon::Exclamation);
            QCOMPARE(prompt->calls().first().title, u"Melvora"_s);
            QCOMPARE(count(u"SELECT count(*) FROM MUSICA"_s), u"0"_s);
        }
    }

    void refusedFilesWriteNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The first song is complete, so an importer that wrote songs while reading would leave it
        // behind; the next two rows work in the same way.
        QTest::newRow("an unclosed element")
            << QByteArray("<musicas>" + songXml(u"A"_s, u"B"_s) + "<musica><titulo>x</musicas>");
        QTest::newRow("a later song lacking a field")
            << fileXml({songXml(u"A"_s, u"B"_s, {u"Tema Novo"_s}),
                        songXml(u"C"_s, u"D"_s).replace("<tom>G</tom>", "")});
        QTest::newRow("a later song with a category out of range")
            << fileXml({songXml(u"A"_s, u"B"_s, {u"Tema Novo"_s}),
                        songXml(u"C"_s, u"D"_s, {}, u"x"_s, 70000)});
        // Entity c stands for ten of b, b for ten of a, and a for ten letters: 1000 letters from
        // one reference. songXml escapes the ampersand, so replace puts the plain reference back.
        QTest::newRow("a DOCTYPE with an entity bomb")
            << QByteArray("<!DOCTYPE m [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                          "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c "
                          "\"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>" +
                          fileXml({songXml(u"&c;"_s, u"B"_s)}).replace("&amp;c;", "&c;"));
        QTest::newRow("a DOCTYPE with an external entity")
            << QByteArray("<!DOCTYPE m [<!ENTITY x SYSTEM \"/etc/passwd\">]><musicas>" +
                          songXml(u"X"_s, u"B"_s).replace(">X<", ">&x;<") + "</musicas>");
    }
    void refusedFilesWriteNothing() {
        QFETCH(QByteArray, bytes);
        const QString before = dump(*db);
        QCOMPARE(import(write(u"ruim.mvr"_s, bytes)), std::nullopt);
        QCOMPARE(prompt->messages(), QStringList{invalid});
        QCOMPARE(prompt->calls().first().icon, MsgIcon::Exclamation);
        QCOMPARE(dump(*db), before);
    }

    void unreadableFileRefused_data() {
        QTest::addColumn<bool>("permission"); // else: no descriptor left to open it
        QTest::newRow("no read permission") << true;
        QTest::newRow("no descriptor left") << false;
    }
    void unreadableFileRefused() {
        QFETCH(bool, permission);
        const QString path = write(u"trancado.mvr"_s, fileXml({songXml(u"Hino"_s, u"Coral"_s)}));
        const QString before = dump(*db);
        std::optional<int> imported;
        if (permission) {
            QVERIFY(QFile::setPermissions(path, {}));
            // Some users, the superuser among them, read a file whatever its permissions; the case
            // can't be set up for them.
            if (QFile file(path); file.open(QIODevice::ReadOnly))
                QSKIP("this user reads a file without read permission");
            imported = import(path);
        } else {
            // Limited to this block, so that the limit is lifted before dump and the checks below,
            // which may need to open files themselves.
            const NoDescriptorLeft noneLeft;
            imported = import(path);
        }
        QCOMPARE(imported, std::nullopt);
        QCOMPARE(prompt->messages(), QStringList{invalid});
        QCOMPARE(prompt->calls().first().icon, MsgIcon::Exclamation);
        QCOMPARE(prompt->calls().first().title, u"Melvora"_s);
        QCOMPARE(dump(*db), before);
    }

    void songAndThemesAsRead() {
        // Quotes everywhere; category 3; "[br]" a line break, "[BR]" kept; a description twice
        // in one song gives one link; a theme found by its name, letter case ignored.
        const QString path =
            write(u"a.mvr"_s, fileXml({songXml(u"D'Ávila \"Ao Vivo\""_s, u"O'Brien"_s,
                                               {u"Tema 'Novo'"_s, u"Tema 'Novo'"_s, u"louvor"_s},
                                               u"It's[br]\"fim\"[BR]"_s, 3)}));
        QCOMPARE(import(path), std::optional<int>(1));
        QCOMPARE(count(u"SELECT TITULO FROM MUSICA"_s), u"D'Ávila \"Ao Vivo\""_s);
        QCOMPARE(count(u"SELECT REFERENCIA FROM MUSICA"_s), u"O'Brien"_s);
        QCOMPARE(count(u"SELECT MUSICA FROM MUSICA"_s), u"It's\r\n\"fim\"[BR]"_s);
        // In SQL a NULL makes the whole concatenation NULL, so this result also proves that
        // MUSICA2 is an empty text. The same goes for COR below; a theme the import creates gets
        // ORDEM 2.
        QCOMPARE(count(u"SELECT MUSICA2 || '|' || TOM || '|' || VARIACAO || '|' || CATEGORIA || "
                       u"'|' || CONTADOR FROM MUSICA"_s),
                 u"|G|m|3|0"_s);
        QCOMPARE(count(u"SELECT ORDEM || '|' || COR FROM TEMA WHERE DESCRICAO = 'Tema ''Novo'''"_s),
                 u"2|"_s);
        QCOMPARE(count(u"SELECT group_concat(TEMA.DESCRICAO, ',') FROM TEMA_MUSICA INNER JOIN "
                       u"TEMA ON TEMA.ID = ID_TEMA"_s),
                 u"Louvor,Tema 'Novo'"_s);
        QCOMPARE(count(u"SELECT count(*) FROM TEMA_MUSICA"_s), u"2"_s);
    }

    void fileOfAnotherInstallation() {
        QFile fixture(u":/exchange/other_installation.mvr"_s);
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QCOMPARE(import(write(u"outra.mvr"_s, fixture.readAll())), std::optional<int>(1));
        QCOMPARE(count(u"SELECT TITULO || '|' || REFERENCIA || '|' || CATEGORIA FROM MUSICA"_s),
                 u"“Noite” — Vigília…|Irmãos ‘Reis’|3"_s);
        // "Vigília" named twice gives one theme and one link.
        QCOMPARE(count(u"SELECT count(*) FROM TEMA WHERE DESCRICAO IN ('Vigília', "
                       u"'Santo & Forte')"_s),
                 u"2"_s);
        QCOMPARE(count(u"SELECT count(*) FROM TEMA_MUSICA"_s), u"2"_s);
    }

    void exampleFile() {
        QFile example(u":/examples/exemplo.mvr"_s);
        QVERIFY(example.open(QIODevice::ReadOnly));
        QCOMPARE(import(write(u"exemplo.mvr"_s, example.readAll())), std::optional<int>(3));
        QCOMPARE(count(u"SELECT group_concat(TITULO, '|') FROM MUSICA"_s),
                 u"Manhã de Sol|Caminho de Luz|Canção da Colheita"_s);
    }

    void newThemeCreatedOnce() {
        const QString path = write(u"a.mvr"_s, fileXml({songXml(u"A"_s, u"R"_s, {u"Vigília"_s}),
                                                        songXml(u"B"_s, u"R"_s, {u"Vigília"_s})}));
        // The second song has to find the theme the first one brought in: one row in TEMA, two
        // links. The titles differ, so no question is asked.
        QCOMPARE(import(path), std::optional<int>(2));
        QCOMPARE(count(u"SELECT count(*) FROM TEMA WHERE DESCRICAO = 'Vigília'"_s), u"1"_s);
        QCOMPARE(count(u"SELECT count(*) FROM TEMA_MUSICA WHERE ID_TEMA = (SELECT ID FROM TEMA "
                       u"WHERE DESCRICAO = 'Vigília')"_s),
                 u"2"_s);
    }

    void semTemaCreatedOnce_data() {
        QTest::addColumn<bool>("stored");
        QTest::newRow("not stored yet") << false;
        QTest::newRow("already stored") << true;
    }
    void semTemaCreatedOnce() {
        QFETCH(bool, stored);
        // A fresh test catalogue already holds this theme, so the other case has to be made by
        // deleting it.
        if (!stored)
            db->exec(u"DELETE FROM TEMA WHERE DESCRICAO = 'Sem Tema'"_s);
        const QString existing = count(u"SELECT ID FROM TEMA WHERE DESCRICAO = 'Sem Tema'"_s);
        const QString path =
            write(u"a.mvr"_s, fileXml({songXml(u"A"_s, u"R"_s, {}), songXml(u"B"_s, u"R"_s, {})}));
        QCOMPARE(import(path), std::optional<int>(2));
        // Songs without themes get Sem Tema, created with ORDEM 3 where other new themes get 2.
        QCOMPARE(count(u"SELECT count(*) || '|' || ORDEM || '|' || COR FROM TEMA WHERE DESCRICAO "
                       u"= 'Sem Tema'"_s),
                 u"1|3|"_s);
        // The same id shows that the stored row was used and not replaced.
        if (stored)
            QCOMPARE(count(u"SELECT ID FROM TEMA WHERE DESCRICAO = 'Sem Tema'"_s), existing);
        QCOMPARE(count(u"SELECT count(*) FROM TEMA_MUSICA WHERE ID_TEMA = (SELECT ID FROM TEMA "
                       u"WHERE DESCRICAO = 'Sem Tema')"_s),
                 u"2"_s);
    }

    void duplicateAnsweredNo() {
        db->addSong(u"Hino"_s, u"Coral"_s);
        const QString before = dump(*db);
        prompt->answerMessage(MsgResult::No);
        const QString path =
            write(u"a.mvr"_s, fileXml({songXml(u"HINO"_s, u"coral"_s, {u"Tema Novo"_s})}));
        // The match ignores letter case, and the question quotes the title as the file has it,
        // HINO, not the stored Hino. Answering No leaves an accepted file with 0 songs.
        QCOMPARE(import(path), std::optional<int>(0));
        QCOMPARE(prompt->messages(),
                 QStringList{u"A música 'HINO' já encontra-se no Banco de Dados. Deseja importar "
                             u"assim mesmo?"_s});
        QCOMPARE(prompt->calls().first().buttons, MsgButtons::YesNo);
        QCOMPARE(prompt->calls().first().icon, MsgIcon::Question);
        // Nothing of the song, nor its new theme.
        QCOMPARE(dump(*db), before);
    }

    void duplicateAnsweredYes() {
        db->addSong(u"O'Hino"_s, u"Coral"_s);
        prompt->answerMessage(MsgResult::Yes);
        const QString path =
            write(u"a.mvr"_s, fileXml({songXml(u"O'Hino"_s, u"Coral"_s, {u"Tema Novo"_s})}));
        QCOMPARE(import(path), std::optional<int>(1));
        // The title as read, with one apostrophe.
        QCOMPARE(prompt->messages(),
                 QStringList{u"A música 'O'Hino' já encontra-se no Banco de Dados. Deseja "
                             u"importar assim mesmo?"_s});
        // The highest id is the song just imported; the suffix tells it from the one already
        // there.
        QCOMPARE(count(u"SELECT TITULO FROM MUSICA ORDER BY ID DESC LIMIT 1"_s),
                 u"O'Hino (Importação)"_s);
        QCOMPARE(count(u"SELECT count(*) FROM TEMA_MUSICA WHERE ID_MUSICA = (SELECT MAX(ID) FROM "
                       u"MUSICA) AND ID_TEMA = (SELECT ID FROM TEMA WHERE DESCRICAO = 'Tema "
                       u"Novo')"_s),
                 u"1"_s);
    }

    void duplicateTest_data() {
        addSameSongRows("storedTitulo", "storedReferencia");
        // In SQL NULL equals nothing, not even the empty reference of the file, so the song isn't
        // held a duplicate and no question comes.
        QTest::newRow("a stored Null reference")
            << u"Hino"_s << QString() << u"Hino"_s << QString() << false;
    }
    void duplicateTest() {
        QFETCH(QString, storedTitulo);
        QFETCH(QString, storedReferencia);
        QFETCH(QString, titulo);
        QFETCH(QString, referencia);
        QFETCH(bool, asked);
        db->addSong(storedTitulo, u"x"_s);
        // Without WHERE, as the catalogue holds just the song added above. addSong gets a passing
        // reference and this statement sets the one under test, NULL included.
        db->exec(storedReferencia.isNull()
                     ? u"UPDATE MUSICA SET REFERENCIA = NULL"_s
                     : u"UPDATE MUSICA SET REFERENCIA = '%1'"_s.arg(storedReferencia));
        prompt->answerMessage(MsgResult::No);
        const QString path = write(u"a.mvr"_s, fileXml({songXml(titulo, referencia)}));
        // The one answer queued is No, so a song asked about isn't written (0) and one not asked
        // about is (1).
        QCOMPARE(import(path), std::optional<int>(asked ? 0 : 1));
        QCOMPARE(prompt->messages().size(), asked ? 1 : 0);
    }

    // The first Hino is new. The second repeats it, is answered Yes and takes the title Hino
    // (Importação). The third has just that title, so it matches the renamed second song, is
    // answered No and is dropped: two songs, two questions. A renamed song must therefore count
    // under its new title.
    void songRepeatedInOneFile() {
        prompt->answerMessage(MsgResult::Yes);
        const QString path = write(
            u"a.mvr"_s, fileXml({songXml(u"Hino"_s, u"Coral"_s), songXml(u"Hino"_s, u"Coral"_s),
                                 songXml(u"Hino (Importação)"_s, u"Coral"_s)}));
        prompt->answerMessage(MsgResult::No);
        QCOMPARE(import(path), std::optional<int>(2));
        QCOMPARE(prompt->messages(),
                 (QStringList{u"A música 'Hino' já encontra-se no Banco de Dados. Deseja importar "
                              u"assim mesmo?"_s,
                              u"A música 'Hino (Importação)' já encontra-se no Banco de Dados. "
                              u"Deseja importar assim mesmo?"_s}));
        QCOMPARE(count(u"SELECT group_concat(TITULO, '|') FROM MUSICA"_s),
                 u"Hino|Hino (Importação)"_s);
    }

    void questionsComeBeforeTheWrites() {
        // Every question waits with no transaction open and nothing of the file written; the
        // songs are written after the last answer.
        db->addSong(u"Hino"_s, u"Coral"_s);
        QList<bool> inTransaction;
        QStringList songsMeanwhile;
        // Runs while a question is waiting for its answer, which is the moment to look at the
        // transaction and the tables.
        prompt->onCall = [&](const PromptCall&) {
            inTransaction.append(Funcoes::Conexao->inTransaction());
            songsMeanwhile.append(count(u"SELECT count(*) FROM MUSICA"_s));
        };
        prompt->answerMessage(MsgResult::Yes);
        prompt->answerMessage(MsgResult::Yes);
        // Nova is new, Hino is in the catalogue, and nova with r repeats the first song of this
        // same file, so two questions come. At both the catalogue still holds one song, though
        // Nova stands before them in the file.
        const QString path =
            write(u"a.mvr"_s, fileXml({songXml(u"Nova"_s, u"R"_s), songXml(u"Hino"_s, u"Coral"_s),
                                       songXml(u"nova"_s, u"r"_s)}));
        QCOMPARE(import(path), std::optional<int>(3));
        QCOMPARE(prompt->messages().size(), 2);
        QCOMPARE(inTransaction, (QList<bool>{false, false}));
        QCOMPARE(songsMeanwhile, (QStringList{u"1"_s, u"1"_s}));
        QCOMPARE(count(u"SELECT group_concat(TITULO, '|') FROM MUSICA"_s),
                 u"Hino|Nova|Hino (Importação)|nova (Importação)"_s);
        QVERIFY(!Funcoes::Conexao->inTransaction());
    }

    // The shared rows of duplicateTest serve again, this time with the first song in the file and
    // not in the catalogue.
    void earlierSongOfTheFile_data() { addSameSongRows("firstTitulo", "firstReferencia"); }
    void earlierSongOfTheFile() {
        // A song earlier in the file counts as registered, as the catalogue's songs do.
        QFETCH(QString, firstTitulo);
        QFETCH(QString, firstReferencia);
        QFETCH(QString, titulo);
        QFETCH(QString, referencia);
        QFETCH(bool, asked);
        prompt->answerMessage(MsgResult::No);
        const QString path =
            write(u"a.mvr"_s,
                  fileXml({songXml(firstTitulo, firstReferencia), songXml(titulo, referencia)}));
        // The first song is always written, so No to the second leaves 1 and no question gives 2.
        QCOMPARE(import(path), std::optional<int>(asked ? 1 : 2));
        QCOMPARE(prompt->messages(),
                 asked ? QStringList{u"A música '"_s + titulo +
                                     u"' já encontra-se no Banco de Dados. Deseja importar assim "
                                     u"mesmo?"_s}
                       : QStringList{});
    }

    void themeFoundAsTheLookupFindsIt_data() {
        QTest::addColumn<QStringList>("stored"); // created in this order
        QTest::addColumn<QString>("descricao");
        QTest::newRow("as stored") << QStringList{u"Vigília"_s} << u"Vigília"_s;
        QTest::newRow("letter case") << QStringList{u"Vigília"_s} << u"VIGÍLIA"_s;
        QTest::newRow("accents differ") << QStringList{u"Vigília"_s} << u"Vigilia"_s;
        QTest::newRow("not stored") << QStringList{} << u"Vigília"_s;
        // An exact match exists here, yet the expected theme is whichever row the lookup returns
        // first, so the importer mustn't prefer the exact spelling on its own.
        QTest::newRow("an earlier theme in other letter case")
            << QStringList{u"vigília"_s, u"Vigília"_s} << u"Vigília"_s;
        QTest::newRow("in other letter case than two stored")
            << QStringList{u"vigília"_s, u"Vigília"_s} << u"VIGÍLIA"_s;
    }
    void themeFoundAsTheLookupFindsIt() {
        // The song is linked to the theme the lookup statement gives first, or to a new one.
        QFETCH(QStringList, stored);
        QFETCH(QString, descricao);
        for (const QString& tema : stored)
            db->exec(u"INSERT INTO TEMA (DESCRICAO, ORDEM, COR) VALUES ('%1', 1, '')"_s.arg(tema));
        const QString themes = count(u"SELECT count(*) FROM TEMA"_s);
        // The lookup run by the engine layer, whose NOCASE is the program's.
        db::Recordset lookup = Funcoes::Conexao->Execute(
            u"SELECT ID FROM TEMA WHERE DESCRICAO = '%1'"_s.arg(descricao));
        const QString expected = lookup.Eof() ? QString() : lookup.Fields(0).toString();
        lookup.Close();
        // A names the theme alone, while B names it after another, new theme; both have to reach
        // the same row.
        const QString path =
            write(u"a.mvr"_s, fileXml({songXml(u"A"_s, u"R"_s, {descricao}),
                                       songXml(u"B"_s, u"R"_s, {u"Outro Tema"_s, descricao})}));
        QCOMPARE(import(path), std::optional<int>(2));
        const QString linked = u"SELECT group_concat(ID_TEMA, ',') FROM TEMA_MUSICA WHERE "
                               u"ID_MUSICA = (SELECT ID FROM MUSICA WHERE TITULO = '%1')"_s;
        if (expected.isEmpty()) {
            // Two new themes, descricao and Outro Tema; in the other branch just Outro Tema is
            // new.
            QCOMPARE(count(u"SELECT count(*) FROM TEMA"_s), QString::number(themes.toInt() + 2));
            // The stored themes were inserted with ORDEM 1, so 2 picks out one the import created.
            const QString created =
                count(u"SELECT ID FROM TEMA WHERE DESCRICAO = '%1' AND ORDEM = 2"_s.arg(descricao));
            QVERIFY(!created.isEmpty());
            QCOMPARE(count(linked.arg(u"A"_s)), created);
        } else {
            QCOMPARE(count(u"SELECT count(*) FROM TEMA"_s), QString::number(themes.toInt() + 1));
            QCOMPARE(count(linked.arg(u"A"_s)), expected);
        }
        // Both ids are compared in order, the theme of A first although the file names it second:
        // it existed before Outro Tema was created, so its id is lower.
        QCOMPARE(count(linked.arg(u"B"_s)).split(u','),
                 (QStringList{count(linked.arg(u"A"_s)),
                              count(u"SELECT ID FROM TEMA WHERE DESCRICAO = 'Outro Tema'"_s)}));
    }

    void failingStatementUndoesTheWholeFile() {
        // Stops the third song of the file, so that the failure has two earlier songs and their
        // themes to leave no trace of.
        db->exec(u"CREATE TRIGGER falha BEFORE INSERT ON MUSICA WHEN NEW.TITULO = 'Terceira' "
                 u"BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;"_s);
        const QString before = dump(*db);
        const QString path =
            write(u"a.mvr"_s, fileXml({songXml(u"Primeira"_s, u"R"_s, {u"Tema A"_s}),
                                       songXml(u"Segunda"_s, u"R"_s, {}),
                                       songXml(u"Terceira"_s, u"R"_s, {u"Tema B"_s})}));
        // A failing statement leaves the import as a Failure for the caller, where a bad file
        // gives a message and no value; hence no prompt call.
        QVERIFY_THROWS_EXCEPTION(Failure, import(path));
        QVERIFY(!Funcoes::Conexao->inTransaction());
        QCOMPARE(dump(*db), before);
        QCOMPARE(prompt->calls().size(), 0);
        // The connection goes on working.
        db->exec(u"DROP TRIGGER falha"_s);
        // All 3 come in with no question queued, which also shows that Primeira and Segunda
        // weren't left behind.
        QCOMPARE(import(path), std::optional<int>(3));
    }

    void exportedCharactersComeBackIntoAFreshCatalogue() {
        // Cyrillic, Chinese, an emoji and U+0085 in every field and in a theme, exported from one
        // catalogue and imported into a fresh one.
        const QString lacking = u"Пётр 中文 😀\x85 fim"_s;
        // Listed in the order of columns below, which both the insert and the reading back follow.
        const QStringList texts{u"Título "_s + lacking,  u"Ref "_s + lacking,
                                u"C  G\r\n"_s + lacking, lacking + u"\r\nfim"_s,
                                u"G "_s + lacking,       u"m "_s + lacking};
        const QString tema = u"Tema "_s + lacking;
        const QString columns = u"TITULO, REFERENCIA, MUSICA, MUSICA2, TOM, VARIACAO"_s;
        // A folder of its own, because the exported file has to outlast the catalogue it comes
        // from.
        QTemporaryDir exports;
        const QString path = QDir(exports.path()).filePath(u"exportadas.mvr"_s);
        // The catalogue of init has to go before source is made, as Funcoes::Conexao is shared and
        // exportSongs is to read from source.
        db.reset();
        {
            TestDatabase source;
            // The texts go into SQL literals as they stand; an apostrophe in one would break the
            // statement.
            QStringList values;
            for (const QString& text : texts)
                values.append(u"'"_s + text + u"'"_s);
            source.exec(
                u"INSERT INTO MUSICA (%1, CATEGORIA) VALUES (%2, 2);"
                u"INSERT INTO TEMA (DESCRICAO, ORDEM, COR) VALUES ('%3', 2, '');"
                u"INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA) SELECT MAX(MUSICA.ID), "
                u"MAX(TEMA.ID) FROM MUSICA, TEMA;"_s.arg(columns, values.join(u", "_s), tema));
            // The list of ids ends with a comma, even for one song.
            exportSongs(*Funcoes::Conexao, source.scalar(u"SELECT ID FROM MUSICA"_s) + u',',
                        {true, path, {}});
        }
        db = std::make_unique<TestDatabase>();
        QCOMPARE(import(path), std::optional<int>(1));
        QCOMPARE(prompt->calls().size(), 0);
        QStringList stored;
        for (const QString& column : columns.split(u", "_s))
            stored.append(count(u"SELECT %1 FROM MUSICA"_s.arg(column)));
        QCOMPARE(stored, texts);
        QCOMPARE(count(u"SELECT CATEGORIA FROM MUSICA"_s), u"2"_s);
        QCOMPARE(count(u"SELECT group_concat(DESCRICAO, '|') FROM TEMA INNER JOIN TEMA_MUSICA ON "
                       u"TEMA.ID = ID_TEMA"_s),
                 tema);
    }

    void emptyRoot() {
        // A root with no songs is a good file: 0 comes back, not an empty optional, and no
        // message.
        QCOMPARE(import(write(u"a.mvr"_s, "<musicas>\r\n</musicas>")), std::optional<int>(0));
        QCOMPARE(prompt->calls().size(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_Importer)
#include "tst_importer.moc"
