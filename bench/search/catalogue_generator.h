#pragma once
// Makes catalogue databases for the benchmarks: titles, references and 20-line texts from a word
// list, 1 to 3 themes each from 40, both categories, and a few set lists of ten songs. The same
// options give the same catalogue.
#include <QString>

struct CatalogueOptions {
    unsigned seed = 2024;
    bool longSong = false; // one 120-line song in category 1, after the generated songs
    int bigList = 0;       // when not 0, one more set list of that many songs
};

// Ids of the extra rows the options asked for (0 for those they did not).
struct Catalogue {
    int longSong = 0;
    int bigList = 0;
};

Catalogue makeCatalogue(const QString& path, int songs, const CatalogueOptions& options = {});

// The benchmarks' shared catalogue of `songs` songs (with the long song and a 200-song set list):
// made once in a program folder under $MELVORA_BENCH_DIR (else the temporary folder) and
// reused by later runs, so that large catalogues are generated only once.
QString benchFolder(int songs);

// The program folder of the shared catalogue, made when missing (its making time is printed);
// it is the program folder while this lives.
class CatalogueFolder {
public:
    explicit CatalogueFolder(int songs);
    ~CatalogueFolder();
    CatalogueFolder(const CatalogueFolder&) = delete;
    CatalogueFolder& operator=(const CatalogueFolder&) = delete;

    QString databasePath() const;
    const Catalogue& catalogue() const { return m_catalogue; }

private:
    QString m_folder;
    Catalogue m_catalogue;
};
