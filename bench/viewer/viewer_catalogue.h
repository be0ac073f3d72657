#pragma once
// Makes a catalogue database for the viewer's benchmark: the catalogue benchmark's generated
// songs (both categories, themes, 20-line texts), one 120-line song in category 1, a few set
// lists of ten songs and one of 200. The same seed gives the same catalogue.
#include <QString>

struct ViewerCatalogue {
    int longSong = 0; // id of the 120-line song
    int bigList = 0;  // id of the 200-song set list
};

ViewerCatalogue makeViewerCatalogue(const QString& path, int songs, unsigned seed = 2024);
