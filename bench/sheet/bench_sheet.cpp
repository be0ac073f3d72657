// Times the song sheet engine: a 120-line song rendered 10,000 times and loaded into a
// RichTextBox 1,000 times, and the render time of a 2,000-line song against a 200-line one.
#include "sheet/formata_cifra.h"
#include "sheet/rich_text_box.h"
#include "support/sample_songs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// Microseconds per render of the text.
double renderTime(const QString& text, int repeats, qsizetype& sink) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repeats; ++i)
        sink += Formata_Cifra(text, i % 25 - 12, 0, true).size();
    return double(timer.nsecsElapsed()) / 1000.0 / repeats;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    loadExampleKeyTables();
    qsizetype sink = 0;

    const QString song120 = sampleSong(120);
    const double render = renderTime(song120, 10000, sink);

    const QString rtf = Formata_Cifra(song120, 2, 0, true);
    RichTextBox box;
    box.resize(1000, 700);
    box.show();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 1000; ++i) {
        box.setTextRTF(rtf);
        sink += box.maximumThumb();
    }
    const double load = double(timer.nsecsElapsed()) / 1000.0 / 1000;

    const double render200 = renderTime(sampleSong(200), 2000, sink);
    const double render2000 = renderTime(sampleSong(2000), 200, sink);

    std::printf("120-line song: render %.1f us, load into RichTextBox %.1f us (render/load %.3f)\n",
                render, load, render / load);
    std::printf("render 200 lines %.1f us, 2000 lines %.1f us, ratio %.2f\n", render200, render2000,
                render2000 / render200);
    std::printf("(checksum %lld)\n", static_cast<long long>(sink));
    return 0;
}
