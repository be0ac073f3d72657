/*
 * Supplies song data built in memory, so that code working on chords and texts can run without a
 * database. The key tables go into static members of Funcoes, while the song text is returned to
 * the caller.
 */
#include "support/sample_songs.h"

#include "sheet/key_tables.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

void loadExampleKeyTables() {
    const QStringList nota = {u"C"_s,  u"C#"_s, u"D"_s,  u"D#"_s, u"E"_s,  u"F"_s,
                              u"F#"_s, u"G"_s,  u"G#"_s, u"A"_s,  u"A#"_s, u"B"_s};
    const QStringList mais = {u"C"_s,  u"Db"_s, u"D"_s,  u"Eb"_s, u"E"_s,  u"F"_s,
                              u"Gb"_s, u"G"_s,  u"Ab"_s, u"A"_s,  u"Bb"_s, u"B"_s};
    Funcoes::Notas[0] = u"?"_s;
    Funcoes::Notas_Mais[0] = u"?"_s;
    // The lists count from 0 and the tables from 1, as slot 0 holds "?": i = 1 puts "C#" and "Db"
    // at index 2.
    for (int i = 0; i < 12; ++i) {
        Funcoes::Notas[i + 1] = nota[i];
        Funcoes::Notas_Mais[i + 1] = mais[i];
    }
}

QString sampleSong(int lines) {
    const QStringList stanza = {u"    Refrão"_s,
                                u"Am7        G/B     C    D/F#"_s,
                                u"Quero cantar ao Senhor um canto novo"_s,
                                u"Em    Bb       F#m7(b5)   B7"_s,
                                u"Pois Ele é bom, o seu amor não tem fim"_s,
                                u"C  G  Am  F    Dsus4  D"_s,
                                u"Aleluia, aleluia, demos glória a Deus"_s,
                                QString()};
    QStringList text;
    // The stanza's eight lines repeat: sampleSong(9) ends with the heading again, and 0 gives an
    // empty text.
    for (int i = 0; i < lines; ++i)
        text << stanza[i % stanza.size()];
    return text.join(u"\r\n"_s);
}
