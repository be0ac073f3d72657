#pragma once
// The export's statements and its run: the chosen songs read from the catalogue and written to
// one exchange file, or to one file per song in a folder.
#include "startup/conexao.h"

#include <QString>
#include <functional>

// The id list as the launch hands it ("12,34,": each id followed by a comma) written into a
// statement after "IN (0": ",12,34". Each id is written as a number.
QString idListSql(const QString& ids);

// The dialog's list of the songs to export (songs with at least one theme).
QString exportListStatement(const QString& ids);

struct ExportTarget {
    bool oneFile = true;
    QString file;   // one file: its full path
    QString folder; // one file per song: the folder, ending in the platform's separator
};

// Told when the songs have been read (their number; not called when there is none), after each
// song (its position, from 1), and when the last one is done.
struct ExportProgress {
    std::function<void(int songs)> started;
    std::function<void(int position)> advanced;
    std::function<void()> finished;
};

// Writes the songs; a failing statement or write stops it there (files already written stay).
void exportSongs(db::Conexao& conexao, const QString& ids, const ExportTarget& target,
                 const ExportProgress& progress = {});
