// The search panel's speed on generated catalogues of 2,000 and 20,000 songs: Pesquisa for
// "Tudo", a title fragment and a lyrics fragment, measured from the call to the count label
// written, beside its bare statement run through the engine layer. Prints each time, the ratio
// of the whole search to its statement and the 20,000 / 2,000 ratio.
#include "bench_timing.h"
#include "catalogue_generator.h"

#include "catalogue/clickable_label.h"
#include "catalogue/frm_principal.h"
#include "catalogue/song_list_view.h"
#include "catalogue/song_rows.h"
#include "platform/scripted_prompt.h"
#include "startup/funcoes.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int runs = 7;

struct Case {
    QString name;
    QString titulo;
    QString letra;
};

struct Result {
    double search = 0;
    double bare = 0;
    double themes = 0; // the one theme statement for all rows, through the engine layer
    int rows = 0;
};

QList<Result> measure(int songs, const QList<Case>& cases) {
    const CatalogueFolder folder(songs);

    auto* window = frmPrincipal::create();
    window->Timer1->stop();
    window->show();
    QCoreApplication::processEvents();

    QList<Result> results;
    for (const Case& c : cases) {
        window->txtTitulo->setText(c.titulo);
        window->txtLetra->setText(c.letra);
        window->Timer1->stop();
        Result result;
        window->Pesquisa();
        const QString statement = Funcoes::SQL;
        std::tie(result.search, result.bare) = medianPairMs(
            [&] { window->Pesquisa(); }, [&] { Funcoes::Conexao->Execute(statement); }, runs);
        result.rows = window->lstMusicas->rowCount();
        db::Recordset found = Funcoes::Conexao->Execute(statement);
        const QList<SongRow> rows = readSongRows(found);
        result.themes = medianMs([&] { themeLinesOf(*Funcoes::Conexao, rows); }, runs);
        if (window->lblResultado->text() !=
            QString::number(result.rows) + u" Registro(s) Encontrado(s)."_s)
            std::fprintf(stderr, "unexpected count label\n");
        results.append(result);
    }
    delete window;
    Funcoes::Desconecta_Banco();
    return results;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedPrompt prompt;
    // A fragment of a few titles, and a word of the lyrics that few songs hold.
    const QList<Case> cases{{u"Tudo"_s, QString(), QString()},
                            {u"title fragment"_s, u"estrela"_s, QString()},
                            {u"lyrics fragment"_s, QString(), u"candeia"_s}};
    const QList<Result> small = measure(2000, cases);
    const QList<Result> large = measure(20000, cases);

    std::printf("\n%-16s %7s %6s %10s %10s %7s %10s\n", "case", "songs", "rows", "search ms",
                "bare ms", "ratio", "themes ms");
    for (int i = 0; i < cases.size(); ++i)
        for (const auto& [songs, result] : {std::pair{2000, small[i]}, std::pair{20000, large[i]}})
            std::printf("%-16s %7d %6d %10.1f %10.1f %7.2f %10.1f\n", qPrintable(cases[i].name),
                        songs, result.rows, result.search, result.bare, result.search / result.bare,
                        result.themes);
    std::printf("\n%-16s %18s\n", "case", "20000/2000 search");
    for (int i = 0; i < cases.size(); ++i)
        std::printf("%-16s %18.2f\n", qPrintable(cases[i].name), large[i].search / small[i].search);
    if (!prompt.messages().isEmpty())
        std::fprintf(stderr, "messages: %s\n", qPrintable(prompt.messages().join(u" | "_s)));
    return 0;
}
