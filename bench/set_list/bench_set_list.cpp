// The set-list editor's speed on a generated catalogue of 20,000 songs: Inicializa_Lista ("Lista")
// and one keystroke in the filter box (which refills the available songs and counts them), each
// beside the bare statement of the available songs run twice through the engine layer. Goal: the
// keystroke within 1.5 times the two bare runs.
#include "bench_timing.h"
#include "catalogue_generator.h"

#include "catalogue/frm_principal.h"
#include "platform/list_box.h"
#include "platform/scripted_prompt.h"
#include "startup/funcoes.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int songs = 20000;
constexpr int runs = 7;

// The available songs' statement for the editor's present filter, category and theme "TODAS".
QString availableStatement(const QString& filtro) {
    QString sql = u"SELECT DISTINCT MUSICA.ID, JETCAT(MUSICA.TITULO, ' - ', MUSICA.REFERENCIA) "_s
                  u" FROM MUSICA INNER JOIN TEMA_MUSICA ON MUSICA.ID = TEMA_MUSICA.ID_MUSICA "_s
                  u" WHERE MUSICA.CATEGORIA = 01"_s;
    if (!filtro.isEmpty())
        sql += u" AND MUSICA.titulo like '"_s + filtro + u"%' "_s;
    return sql + u" ORDER BY JETCAT(MUSICA.TITULO, ' - ', MUSICA.REFERENCIA) COLLATE NOCASE "_s;
}

struct Result {
    QString name;
    double whole = 0;
    double bareTwice = 0;
    int rows = 0;
};

void print(const Result& r, bool goal) {
    std::printf(
        "%-28s %6d %10.1f %14.1f %7.2f%s\n", qPrintable(r.name), r.rows, r.whole, r.bareTwice,
        r.whole / r.bareTwice,
        goal ? (r.whole <= 1.5 * r.bareTwice ? "  (goal 1.50: met)" : "  (goal 1.50: MISSED)")
             : "");
}

// One keystroke that takes the filter box from `before` to `after`, the box set back between runs
// without being timed.
Result keystroke(frmPrincipal* window, const QString& name, const QString& before,
                 const QString& after) {
    auto setFilter = [window](const QString& text) { window->txtFiltro->setText(text); };
    const QString statement = availableStatement(after);
    auto bare = [&] {
        Funcoes::Conexao->Execute(statement);
        Funcoes::Conexao->Execute(statement);
    };
    setFilter(before);
    setFilter(after);
    bare();
    QList<double> whole, bareTimes;
    for (int i = 0; i < runs; ++i) {
        setFilter(before);
        whole.append(elapsedMs([&] { setFilter(after); }));
        bareTimes.append(elapsedMs(bare));
    }
    return {name, median(whole), median(bareTimes), window->lstMusicasLista->ListCount()};
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedPrompt prompt;
    const CatalogueFolder folder(songs);

    auto* window = frmPrincipal::create();
    window->Timer1->stop();
    window->show();
    QCoreApplication::processEvents();
    window->mnuLista_Click();

    QList<Result> results;
    {
        const QString statement = availableStatement(QString());
        window->txtFiltro->clear();
        const auto [whole, bare] = medianPairMs([&] { window->Inicializa_Lista(); },
                                                [&] {
                                                    Funcoes::Conexao->Execute(statement);
                                                    Funcoes::Conexao->Execute(statement);
                                                },
                                                runs);
        results.append({u"Inicializa_Lista"_s, whole, bare, window->lstMusicasLista->ListCount()});
    }
    results.append(keystroke(window, u"keystroke: \"\" to \"a\""_s, QString(), u"a"_s));
    results.append(keystroke(window, u"keystroke: \"a\" to \"am\""_s, u"a"_s, u"am"_s));
    results.append(keystroke(window, u"keystroke: \"a\" to \"\" (all)"_s, u"a"_s, QString()));

    std::printf("\n%d songs\n%-28s %6s %10s %14s %7s\n", songs, "case", "rows", "whole ms",
                "bare x2 ms", "ratio");
    for (int i = 0; i < results.size(); ++i)
        print(results[i], i > 0);
    if (!prompt.messages().isEmpty())
        std::fprintf(stderr, "messages: %s\n", qPrintable(prompt.messages().join(u" | "_s)));
    delete window;
    Funcoes::Desconecta_Banco();
    return 0;
}
