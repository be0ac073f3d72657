// The viewer's speed on generated catalogues: the opening of a viewer for a 120-line song (from
// its creation to its loading done, the first rendering included) beside the statements that
// loading runs, stepped on a plain SQLite connection to the same file; one transposition key
// press on that song; and, as a figure, the opening on a 200-song set list.
//
// bench_viewer [songs...]   (default 2000 20000); catalogues are made once and reused.
#include "bench_timing.h"
#include "catalogue_generator.h"
#include "plain_sqlite.h"

#include "platform/combo_box.h"
#include "platform/scripted_prompt.h"
#include "startup/funcoes.h"
#include "startup/sql_text.h"
#include "viewer/frm_visualizar.h"

#include <QApplication>
#include <QKeyEvent>
#include <cstdio>
#include <functional>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {

const int runs = benchRuns(9);

// Creates and shows a viewer (its loading runs in show), then deletes it.
void openViewer(double idMusica, double idLista) {
    auto* viewer = new frmVisualizar;
    viewer->ID_Musica = idMusica;
    viewer->ID_Lista = idLista;
    viewer->show();
    delete viewer;
}

struct Result {
    int songs = 0;
    int rows = 0;
    double opening = 0;
    double plain = 0;
    int statements = 0;
    double keyPress = 0;
    double setList = 0;
    double save = 0; // the viewer's save statement for the long song, committed on its own
};

Result measure(int songs) {
    const CatalogueFolder folder(songs);
    const Catalogue& catalogue = folder.catalogue();
    Funcoes::Conexao = std::make_unique<db::Conexao>();
    Funcoes::Conexao->Open(folder.databasePath());

    Result result;
    result.songs = songs;
    PlainConnection plain(folder.databasePath());
    const QStringList statements =
        statementsRunBy(Funcoes::Conexao->handle(), [&] { openViewer(catalogue.longSong, 0); });
    result.statements = int(statements.size());
    std::tie(result.opening, result.plain) =
        medianPairMs([&] { openViewer(catalogue.longSong, 0); },
                     [&] {
                         for (const QString& statement : statements)
                             plain.step(statement);
                     },
                     runs);

    auto* viewer = new frmVisualizar;
    viewer->ID_Musica = catalogue.longSong;
    viewer->show();
    result.rows = viewer->cmbLista->count();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, u"s"_s);
    result.keyPress = medianMs(
        [&] {
            QApplication::sendEvent(viewer, &press);
            if (viewer->Transposicao == 12)
                viewer->Reseta_Tom();
        },
        runs);
    if (viewer->Tom_Original == 0 || viewer->Letra[2].count(u"\r\n"_s) != 119)
        std::fprintf(stderr, "unexpected song\n");
    delete viewer;

    result.setList = medianMs([&] { openViewer(0, catalogue.bigList); }, runs);

    const QString text =
        Funcoes::Conexao
            ->Execute(u"SELECT MUSICA2 FROM MUSICA WHERE ID = 0"_s + sqlId(catalogue.longSong))
            .Fields(0)
            .toString();
    int saves = 0;
    result.save = medianMs(
        [&] {
            // A different text each time, so that every save writes its pages.
            Funcoes::Conexao->Execute(u"UPDATE MUSICA SET MUSICA2 = "_s +
                                      sqlQuote(text + QString::number(++saves)) +
                                      u" WHERE ID = 0"_s + sqlId(catalogue.longSong));
        },
        runs);
    // The catalogue is reused by later runs: the song goes back as it was.
    Funcoes::Conexao->Execute(u"UPDATE MUSICA SET MUSICA2 = "_s + sqlQuote(text) +
                              u" WHERE ID = 0"_s + sqlId(catalogue.longSong));

    Funcoes::Desconecta_Banco();
    return result;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedPrompt prompt;
    frmVisualizar::setScreenSizeTwips(QSize(28800, 16200));
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        args = {u"2000"_s, u"20000"_s};
    QList<Result> results;
    for (const QString& arg : args)
        results.append(measure(arg.toInt()));

    std::printf("\n%7s %9s %11s %9s %7s %11s %13s %12s\n", "songs", "list rows", "opening ms",
                "plain ms", "ratio", "statements", "key press ms", "set list ms");
    for (const Result& r : results)
        std::printf("%7d %9d %11.1f %9.1f %7.2f %11d %13.2f %12.1f\n", r.songs, r.rows, r.opening,
                    r.plain, r.opening / r.plain, r.statements, r.keyPress, r.setList);
    for (const Result& r : results)
        std::printf("%7d songs: one save %.2f ms\n", r.songs, r.save);
    if (!prompt.messages().isEmpty())
        std::fprintf(stderr, "messages: %s\n", qPrintable(prompt.messages().join(u" | "_s)));
    return 0;
}
