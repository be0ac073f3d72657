#pragma once
// The key tables: the names of the twelve notes in two spellings, read from table TOM, and the
// lookup and transposition that work on their positions.
#include <QString>
#include <QStringView>
#include <array>

namespace Funcoes {

// Index 0 is "?" once loaded; 1 to 12 are NOTA (Notas) and MAIS (Notas_Mais) of the TOM rows in
// ORDEM order. Every element is empty until the first load.
extern std::array<QString, 13> Notas;
extern std::array<QString, 13> Notas_Mais;
// Where the last lookup found its name: "1" (Notas), "2" (Notas_Mais) or "" (neither).
extern QString Tabela_Nota;

// The position 1..12 of a key name (Notas searched first), or 0; Tabela receives "1", "2" or "".
// Takes a view so that the renderer looks up one character or a pair without copying it.
short Indice_Nota(QStringView Nota, QString& Tabela);
// A position moved by some semitones, wrapped once into 1..12 (no second wrap).
int wrapNoteIndex(int position);
// The name Passos semitones from Indice, wrapped once into 1..12 and spelled from the table that
// Tabela_Nota names ("" when it names none). A position still outside 0..12 fails.
QString Transpoe_Nota(int Indice, int Passos);
// Fills both tables from "SELECT * FROM TOM ORDER BY ORDEM" and returns the position of the key
// name Tom found in the same pass (0 when no row matches; NOTA then MAIS, later rows win). A
// thirteenth row or a Null name fails there, with the rows before it already in the tables.
int Carrega_Notas(const QString& Tom = QString());

} // namespace Funcoes
