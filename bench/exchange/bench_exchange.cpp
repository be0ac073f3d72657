// The exchange's speed: an exchange file of 10,000 generated songs (1 to 3 themes each from 60,
// no duplicates) imported into an empty catalogue and into one of 20,000 songs, beside the same
// rows inserted in one plain loop of INSERT statements inside one transaction on a stock SQLite
// connection; the import's parse, song loop and refresh (Preenche_Temas and Pesquisa) are timed
// apart, and the refresh's statements are stepped on the stock connection too. The 20,000 songs
// of the generated catalogue are exported to one file, beside the export's own statements stepped
// on a stock SQLite connection. Apart from these, files naming 5,000 and 20,000 distinct new
// themes (four per song) are imported into an empty catalogue: their song loops should grow with
// the file, not with its square.
#include "bench_timing.h"
#include "catalogue_generator.h"
#include "plain_sqlite.h"

#include "catalogue/frm_principal.h"
#include "catalogue/song_rows.h"
#include "exchange/exchange_writer.h"
#include "exchange/export_songs.h"
#include "exchange/importer.h"
#include "platform/scripted_prompt.h"
#include "startup/funcoes.h"
#include "startup/process_memory.h"
#include "startup/sql_text.h"
#include "support/sample_songs.h"
#include "support/test_database.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int fileSongs = 10000;
constexpr int themeCount = 60;
const int runs = benchRuns(3);

// The file's songs as the writer writes them; unique titles, so no duplicate question.
QByteArray generatedFile() {
    QRandomGenerator random(7);
    QByteArray text = exchangeFileStart();
    for (int i = 0; i < fileSongs; ++i) {
        ExportSong song;
        song.titulo = u"Importada %1 Canção"_s.arg(i, 5, 10, QChar(u'0'));
        song.referencia = u"Grupo %1"_s.arg(random.bounded(300));
        song.musica = sampleSong(16 + int(random.bounded(10)));
        song.musica2 = QString();
        song.tom = u"G"_s;
        song.variacao = u"m"_s;
        song.categoria = 1 + int(random.bounded(2));
        const int themes = 1 + int(random.bounded(3));
        for (int t = 0; t < themes; ++t)
            song.temas.append(u"Tema de Importação %1"_s.arg(random.bounded(themeCount)));
        appendSongBlock(text, song);
    }
    text += exchangeFileEnd();
    return text;
}

struct ImportTimes {
    double parse = 0;
    double loop = 0;
    double refresh = 0;
    double plain = 0;        // the inserts
    double plainRefresh = 0; // the refresh's statements
    int refreshStatements = 0;
};

struct Theme {
    QString id;
    QString descricao;
};

// The same rows as the import writes (the themes it made, the songs, their links), inserted by
// a plain loop inside one transaction.
void plainInserts(PlainConnection& plain, const QList<ExchangeSong>& songs,
                  const QList<Theme>& newThemes, const QHash<QString, QString>& themeIds) {
    plain.step(u"BEGIN"_s);
    for (const Theme& theme : newThemes)
        plain.step(u"INSERT INTO TEMA (ID, DESCRICAO, ORDEM, COR) VALUES ("_s + theme.id + u", "_s +
                   sqlQuote(theme.descricao) + u", 2, '')"_s);
    for (const ExchangeSong& song : songs) {
        plain.step(u"INSERT INTO MUSICA (TITULO, REFERENCIA, MUSICA, MUSICA2, TOM, VARIACAO, "
                   u"CATEGORIA) VALUES ("_s +
                   sqlQuote(song.titulo) + u", "_s + sqlQuote(song.referencia) + u", "_s +
                   sqlQuote(song.letra1) + u", "_s + sqlQuote(song.letra2) + u", "_s +
                   sqlQuote(song.tom) + u", "_s + sqlQuote(song.variacao) + u", "_s +
                   QString::number(song.categoria) + u')');
        const QString id = QString::number(sqlite3_last_insert_rowid(plain.handle()));
        QSet<QString> linked;
        for (const QString& tema : song.temas) {
            const QString themeId = themeIds.value(tema);
            if (linked.contains(themeId))
                continue;
            linked.insert(themeId);
            plain.step(u"INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA) VALUES ("_s + id + u", "_s +
                       themeId + u')');
        }
    }
    plain.step(u"COMMIT"_s);
}

// Steps statements the program ran: a song search's for the columns a result row is made of
// (as the program reads it), any other whole.
void stepPlainly(PlainConnection& plain, const QStringList& statements, const QString& search) {
    for (const QString& statement : statements)
        plain.step(statement, statement == search ? songRowColumns() : QStringList());
}

// Imports the file into copies of the catalogue (one per run), timing each part; the plain side
// runs on another copy.
ImportTimes measureImport(const QString& catalogue, const QByteArray& bytes) {
    QList<double> parse, loop, refresh, plain, plainRefresh;
    int refreshStatements = 0;
    const QList<ExchangeSong> songs = *readExchangeFile(bytes);
    for (int run = 0; run <= runs; ++run) {
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(u"Melvora.mdb"_s);
        QFile::copy(catalogue, path);
        Funcoes::setProgramFolder(folder.path());
        auto* window = frmPrincipal::create();
        window->Timer1->stop();
        QSet<QString> themesBefore;
        for (db::Recordset t = Funcoes::Conexao->Execute(u"SELECT ID FROM TEMA"_s); !t.Eof();
             t.MoveNext())
            themesBefore.insert(sqlId(t.Fields(0).toDouble()));

        std::optional<QList<ExchangeSong>> read;
        const double parsed = elapsedMs([&] { read = readExchangeFile(bytes); });
        const double looped = elapsedMs([&] { importSongs(*Funcoes::Conexao, std::move(*read)); });
        QStringList statements;
        const double refreshed = elapsedMs([&] {
            statements = statementsRunBy(Funcoes::Conexao->handle(), [&] {
                window->Preenche_Temas();
                window->Pesquisa();
            });
        });
        const QString search = Funcoes::SQL;
        if (Funcoes::Conexao
                ->Execute(u"SELECT count(*) FROM MUSICA WHERE TITULO LIKE "
                          u"'Importada %'"_s)
                .Fields(0)
                .toInt() != fileSongs)
            std::fprintf(stderr, "the import did not write every song\n");

        // The themes the import made, with their ids, for the plain loop's copy.
        QHash<QString, QString> themeIds;
        QList<Theme> newThemes;
        for (db::Recordset t = Funcoes::Conexao->Execute(u"SELECT ID, DESCRICAO FROM TEMA"_s);
             !t.Eof(); t.MoveNext()) {
            const Theme theme{sqlId(t.Fields(0).toDouble()), t.Fields(1).toString()};
            themeIds.insert(theme.descricao, theme.id);
            if (!themesBefore.contains(theme.id))
                newThemes.append(theme);
        }
        delete window;
        Funcoes::Desconecta_Banco();
        QFile::remove(path);
        QFile::remove(path + u"-wal"_s);
        QFile::remove(path + u"-shm"_s);
        QFile::copy(catalogue, path);
        double plainly = 0;
        double plainlyRefreshed = 0;
        {
            PlainConnection bare(path);
            plainly = elapsedMs([&] { plainInserts(bare, songs, newThemes, themeIds); });
            plainlyRefreshed = elapsedMs([&] { stepPlainly(bare, statements, search); });
        }
        if (run == 0)
            continue; // warm-up
        parse.append(parsed);
        loop.append(looped);
        refresh.append(refreshed);
        plain.append(plainly);
        plainRefresh.append(plainlyRefreshed);
        refreshStatements = int(statements.size());
    }
    Funcoes::setProgramFolder(QString());
    return {median(parse), median(loop),         median(refresh),
            median(plain), median(plainRefresh), refreshStatements};
}

struct ExportTimes {
    int songs = 0;
    int statements = 0;
    double exported = 0;
    double plain = 0;
};

// Every song of the catalogue exported to one file by the program, beside the statements that
// export ran stepped on a stock connection.
ExportTimes measureExport(const QString& catalogue) {
    db::Conexao conexao;
    conexao.Open(catalogue);
    QString ids;
    int songs = 0;
    for (db::Recordset r = conexao.Execute(u"SELECT ID FROM MUSICA"_s); !r.Eof(); r.MoveNext()) {
        ids += sqlId(r.Fields(0).toDouble()) + u',';
        ++songs;
    }
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(u"exportadas.mvr"_s);
    const auto exportAll = [&] { exportSongs(conexao, ids, {true, file, {}}); };
    const QStringList statements = statementsRunBy(conexao.handle(), exportAll);
    PlainConnection plain(catalogue);
    const auto [exported, plainly] = medianPairMs(
        exportAll, [&] { stepPlainly(plain, statements, QString()); }, runs);
    conexao.Close();
    return {songs, int(statements.size()), exported, plainly};
}

// A file whose songs name `themes` distinct themes that no catalogue holds, four per song.
QByteArray manyThemesFile(int themes) {
    QByteArray text = exchangeFileStart();
    for (int i = 0; i < themes / 4; ++i) {
        ExportSong song{
            u"Temática %1"_s.arg(i), u"Grupo"_s, u"C  G"_s, QString(), u"C"_s, QString(), 1, {}};
        for (int t = 0; t < 4; ++t)
            song.temas.append(u"Tema Único %1"_s.arg(i * 4 + t, 6, 10, QChar(u'0')));
        appendSongBlock(text, song);
    }
    text += exchangeFileEnd();
    return text;
}

// The song loop of the file's import into copies of the catalogue, the median of the runs.
double measureManyThemes(const QString& catalogue, int themes) {
    const QList<ExchangeSong> songs = *readExchangeFile(manyThemesFile(themes));
    QList<double> loop;
    for (int run = 0; run <= runs; ++run) {
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(u"Melvora.mdb"_s);
        QFile::copy(catalogue, path);
        db::Conexao conexao;
        conexao.Open(path);
        const double looped = elapsedMs([&] { importSongs(conexao, songs); });
        if (conexao.Execute(u"SELECT count(*) FROM TEMA WHERE DESCRICAO LIKE 'Tema Único %'"_s)
                .Fields(0)
                .toInt() != themes)
            std::fprintf(stderr, "the import did not create every theme\n");
        conexao.Close();
        if (run > 0) // the first is a warm-up
            loop.append(looped);
    }
    return median(loop);
}

void printImport(const char* name, const ImportTimes& t) {
    std::printf("import into %s: parse %.0f ms, song loop %.0f ms, refresh %.0f ms; plain: "
                "inserts %.0f ms, the refresh's %d statements %.0f ms; song loop / inserts %.2f, "
                "refresh / its statements %.2f, song loop and refresh / plain %.2f\n",
                name, t.parse, t.loop, t.refresh, t.plain, t.refreshStatements, t.plainRefresh,
                t.loop / t.plain, t.refresh / t.plainRefresh,
                (t.loop + t.refresh) / (t.plain + t.plainRefresh));
}

} // namespace

int main(int argc, char** argv) {
    // The allocator as the program has it.
    Funcoes::returnLargeBlocksToSystem();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedPrompt prompt;
    const QByteArray bytes = generatedFile();
    std::printf("exchange file: %d songs, %.1f MB\n", fileSongs, bytes.size() / 1e6);

    QTemporaryDir empty;
    const QString emptyCatalogue = QDir(empty.path()).filePath(u"Melvora.mdb"_s);
    makeDatabase(emptyCatalogue);
    const ImportTimes intoEmpty = measureImport(emptyCatalogue, bytes);
    printImport("an empty catalogue", intoEmpty);

    const CatalogueFolder big(20000);
    const ImportTimes intoBig = measureImport(big.databasePath(), bytes);
    printImport("20,000 songs", intoBig);
    std::printf("song loop into 20,000 / into empty: %.2f (goal 1.5)\n",
                intoBig.loop / intoEmpty.loop);
    std::printf("song loop / plain inserts: %.2f and %.2f (goal 5)\n",
                intoEmpty.loop / intoEmpty.plain, intoBig.loop / intoBig.plain);

    const ExportTimes exported = measureExport(big.databasePath());
    std::printf("export of %d songs to one file: %.0f ms; its %d statements on stock SQLite %.0f "
                "ms; ratio %.2f (goal 2)\n",
                exported.songs, exported.exported, exported.statements, exported.plain,
                exported.exported / exported.plain);
    QTemporaryDir themesFolder;
    const QString themesCatalogue = QDir(themesFolder.path()).filePath(u"Melvora.mdb"_s);
    makeDatabase(themesCatalogue);
    const double fewThemes = measureManyThemes(themesCatalogue, 5000);
    const double manyThemes = measureManyThemes(themesCatalogue, 20000);
    std::printf("import of 5,000 distinct new themes: song loop %.0f ms; of 20,000: %.0f ms; ratio "
                "%.2f (linear: 4)\n",
                fewThemes, manyThemes, manyThemes / fewThemes);
    if (!prompt.calls().isEmpty())
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(prompt.calls().first().text));
    return 0;
}
