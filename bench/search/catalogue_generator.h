#pragma once
// Makes a catalogue database of a given number of songs for the benchmarks: titles, references
// and 20-line texts from a word list, 1 to 3 themes each from 40, both categories, and a few set
// lists. The same seed gives the same catalogue.
#include <QString>

void makeCatalogue(const QString& path, int songs, unsigned seed = 2024);
