// melvora_make_catalogue <songs> [<database path>]: writes a benchmark catalogue; without a path,
// the shared one the benchmarks reuse (made only when missing).
#include "catalogue_generator.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool ok = false;
    const int songs = args.value(1).toInt(&ok);
    if (args.size() < 2 || args.size() > 3 || !ok || songs < 1) {
        std::fprintf(stderr, "usage: melvora_make_catalogue <songs> [<database path>]\n");
        return 2;
    }
    if (args.size() == 3)
        makeCatalogue(args[2], songs);
    else
        std::printf("%s\n", qPrintable(CatalogueFolder(songs).databasePath()));
    return 0;
}
