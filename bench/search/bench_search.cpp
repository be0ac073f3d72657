// The search panel's speed on generated catalogues: Pesquisa for "Tudo", a title fragment and a
// lyrics fragment, measured from the call to the count label written, beside the statements that
// search ran (the search statement and the theme statement) stepped on a plain SQLite connection
// to the same file, reading the same columns. Also the bytes written to temporary files during
// each, and the real program's peak memory after "Tudo": the melvora binary itself, on an X
// server of its own (Xvfb, driven with xdotool by real_peak.sh).
//
// bench_search [songs...]   (default 2000 20000); catalogues are made once and reused.
#include "bench_timing.h"
#include "catalogue_generator.h"
#include "plain_sqlite.h"

#include "catalogue/frm_principal.h"
#include "catalogue/song_list_view.h"
#include "catalogue/song_rows.h"
#include "platform/clickable_label.h"
#include "platform/scripted_prompt.h"
#include "startup/funcoes.h"
#include "startup/process_memory.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {

const int runs = benchRuns(5);

struct Case {
    QString name;
    QString titulo;
    QString letra;
};

// A fragment of a few titles, and a word of the lyrics that few songs hold.
const QList<Case> cases{{u"Tudo"_s, QString(), QString()},
                        {u"title fragment"_s, u"estrela"_s, QString()},
                        {u"lyrics fragment"_s, QString(), u"candeia"_s}};

struct Result {
    int rows = 0;
    double search = 0; // the whole Pesquisa
    double plain = 0;  // its statements on the plain connection
    int statements = 0;
    qint64 written = 0;      // by one Pesquisa
    qint64 plainWritten = 0; // by its statements stepped plainly
};

frmPrincipal* openWindow() {
    auto* window = frmPrincipal::create();
    window->Timer1->stop();
    window->show();
    QCoreApplication::processEvents();
    return window;
}

qint64 writtenBy(const std::function<void()>& run) {
    const qint64 before = bytesWritten();
    run();
    return before < 0 ? -1 : bytesWritten() - before;
}

QList<Result> measure(int songs) {
    const CatalogueFolder folder(songs);
    frmPrincipal* window = openWindow();
    PlainConnection plain(folder.databasePath());

    QList<Result> results;
    for (const Case& c : cases) {
        window->txtTitulo->setText(c.titulo);
        window->txtLetra->setText(c.letra);
        window->Timer1->stop();
        const QStringList statements =
            statementsRunBy(Funcoes::Conexao->handle(), [&] { window->Pesquisa(); });
        const QString search = Funcoes::SQL;
        // The search statement is read for the columns a row is made of; the others whole.
        auto stepPlainly = [&] {
            for (const QString& statement : statements)
                plain.step(statement, statement == search ? songRowColumns() : QStringList());
        };
        Result result;
        result.statements = int(statements.size());
        std::tie(result.search, result.plain) =
            medianPairMs([&] { window->Pesquisa(); }, stepPlainly, runs);
        result.rows = window->lstMusicas->rowCount();
        result.written = writtenBy([&] { window->Pesquisa(); });
        result.plainWritten = writtenBy(stepPlainly);
        if (window->lblResultado->text() !=
            QString::number(result.rows) + u" Registro(s) Encontrado(s)."_s)
            std::fprintf(stderr, "unexpected count label\n");
        results.append(result);
    }
    delete window;
    Funcoes::Desconecta_Banco();
    return results;
}

// The real program on the catalogue: "first search after Tudo cpu" (MiB, MiB, seconds), or "".
QString realPeak(int songs) {
    const CatalogueFolder folder(songs);
    QProcess harness;
    harness.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    harness.start(u"bash"_s, {QStringLiteral(MELVORA_REAL_PEAK), QStringLiteral(MELVORA_BINARY),
                              folder.databasePath()});
    if (!harness.waitForFinished(300000) || harness.exitCode() != 0)
        return QString();
    const QStringList lines =
        QString::fromUtf8(harness.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return lines.value(lines.size() - 1);
}

QString mib(qint64 bytes) {
    return bytes < 0 ? u"?"_s : QString::number(bytes / 1048576.0, 'f', 1);
}

} // namespace

int main(int argc, char** argv) {
    // The allocator as the program has it.
    Funcoes::returnLargeBlocksToSystem();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedPrompt prompt;
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        args = {u"2000"_s, u"20000"_s};
    QList<int> sizes;
    for (const QString& arg : args)
        sizes.append(arg.toInt());

    QList<QList<Result>> all;
    QStringList peaks;
    for (const int songs : sizes) {
        all.append(measure(songs));
        peaks.append(realPeak(songs));
    }

    std::printf("\n%-16s %7s %6s %11s %9s %7s %5s %12s %12s\n", "case", "songs", "rows",
                "program ms", "plain ms", "ratio", "stmts", "temp MiB", "plain temp");
    for (int i = 0; i < cases.size(); ++i)
        for (int s = 0; s < sizes.size(); ++s) {
            const Result& r = all[s][i];
            std::printf("%-16s %7d %6d %11.1f %9.1f %7.2f %5d %12s %12s\n",
                        qPrintable(cases[i].name), sizes[s], r.rows, r.search, r.plain,
                        r.search / r.plain, r.statements, qPrintable(mib(r.written)),
                        qPrintable(mib(r.plainWritten)));
        }
    if (sizes.size() > 1) {
        std::printf("\n%-16s %14s %16s %16s\n", "case", "growth", "program", "plain");
        for (int i = 0; i < cases.size(); ++i)
            for (int s = 1; s < sizes.size(); ++s)
                std::printf("%-16s %6d->%-7d %16.2f %16.2f\n", qPrintable(cases[i].name),
                            sizes[s - 1], sizes[s], all[s][i].search / all[s - 1][i].search,
                            all[s][i].plain / all[s - 1][i].plain);
    }
    std::printf("\nthe melvora binary (VmHWM):\n%7s %7s %26s %21s %14s\n", "songs", "rows",
                "peak MiB, first search", "peak MiB, after Tudo", "Tudo CPU s");
    for (int s = 0; s < sizes.size(); ++s) {
        const QStringList figures = peaks[s].split(u' ');
        std::printf("%7d %7d %26s %21s %14s\n", sizes[s], all[s][0].rows,
                    qPrintable(figures.value(0, u"?"_s)), qPrintable(figures.value(1, u"?"_s)),
                    qPrintable(figures.value(2, u"?"_s)));
    }
    if (!prompt.messages().isEmpty())
        std::fprintf(stderr, "messages: %s\n", qPrintable(prompt.messages().join(u" | "_s)));
    return 0;
}
