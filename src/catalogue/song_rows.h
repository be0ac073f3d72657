#pragma once
// The rows of a song result list, made from the rows of a search statement (columns ID, TITULO,
// REFERENCIA, TOM, VARIACAO and CONTADOR, read by name), with each song's theme line.
#include "startup/conexao.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct SongRow {
    double id = 0;      // the row's tag
    QString text;       // «Noite (Dm)»
    QString tooltip;    // «Noite [7] (Dm)»
    QString referencia; // column "Referência", its own tooltip
    QString temas;      // column "Temas", its own tooltip
};

// The columns readSongRows reads: a search keeps only these of each row.
QStringList songRowColumns();

// Reads the result set to its end; the theme lines are left empty.
QList<SongRow> readSongRows(db::Recordset& rows);
// Runs the statement and makes its rows as they are stepped, holding nothing else of them; every
// row has been stepped when this returns, and `count` is their number.
QList<SongRow> readSongRows(db::Conexao& conexao, const QString& sql, int& count);

// The theme line of every given song in one statement: for each id exactly what
// Funcoes::Temas_Musica gives it (theme names in theme order joined with ", "); a song without
// theme rows has no entry.
QHash<qint64, QString> themeLinesOf(db::Conexao& conexao, const QList<SongRow>& songs);

// Gives every row its theme line from the map ("" when it has none).
void setThemeLines(QList<SongRow>& songs, const QHash<qint64, QString>& lines);
