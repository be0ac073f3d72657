#pragma once
// Song material for tests and benchmarks that need no database: the seed's key tables and
// generated song texts.
#include <QString>

// Fills Funcoes::Notas and Funcoes::Notas_Mais as the seed's TOM rows do: "?" at 0, then C to B
// in both spellings.
void loadExampleKeyTables();

// A song of `lines` lines joined by CR LF: stanzas of a heading, chord lines over lyric lines and
// an empty line.
QString sampleSong(int lines);
