// Times the song sheet engine: a 120-line song rendered 10,000 times and loaded into a
// RichTextBox 1,000 times, and the render time of a 2,000-line song against a 200-line one.
#include "sheet/formata_cifra.h"
#include "sheet/key_tables.h"
#include "sheet/rich_text_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

void loadTables() {
    const QStringList nota = {u"C"_s,  u"C#"_s, u"D"_s,  u"D#"_s, u"E"_s,  u"F"_s,
                              u"F#"_s, u"G"_s,  u"G#"_s, u"A"_s,  u"A#"_s, u"B"_s};
    const QStringList mais = {u"C"_s,  u"Db"_s, u"D"_s,  u"Eb"_s, u"E"_s,  u"F"_s,
                              u"Gb"_s, u"G"_s,  u"Ab"_s, u"A"_s,  u"Bb"_s, u"B"_s};
    Funcoes::Notas[0] = u"?"_s;
    Funcoes::Notas_Mais[0] = u"?"_s;
    for (int i = 0; i < 12; ++i) {
        Funcoes::Notas[i + 1] = nota[i];
        Funcoes::Notas_Mais[i + 1] = mais[i];
    }
}

// A song of the given number of lines: stanzas of chord lines over lyric lines, a heading and
// an empty line between them.
QString song(int lineCount) {
    const QStringList stanza = {u"    Refrão"_s,
                                u"Am7        G/B     C    D/F#"_s,
                                u"Quero cantar ao Senhor um canto novo"_s,
                                u"Em    Bb       F#m7(b5)   B7"_s,
                                u"Pois Ele é bom, o seu amor não tem fim"_s,
                                u"C  G  Am  F    Dsus4  D"_s,
                                u"Aleluia, aleluia, demos glória a Deus"_s,
                                QString()};
    QStringList lines;
    for (int i = 0; i < lineCount; ++i)
        lines << stanza[i % stanza.size()];
    return lines.join(u"\r\n"_s);
}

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
    loadTables();
    qsizetype sink = 0;

    const QString song120 = song(120);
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

    const double render200 = renderTime(song(200), 2000, sink);
    const double render2000 = renderTime(song(2000), 200, sink);

    std::printf("120-line song: render %.1f us, load into RichTextBox %.1f us (render/load %.3f)\n",
                render, load, render / load);
    std::printf("render 200 lines %.1f us, 2000 lines %.1f us, ratio %.2f\n", render200, render2000,
                render2000 / render200);
    std::printf("(checksum %lld)\n", static_cast<long long>(sink));
    return 0;
}
