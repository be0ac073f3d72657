#pragma once
// The song sheet renderer: a stored song text becomes one RTF document, chord lines bold in the
// chord colour and transposed through the key tables, headings upper-cased, at one font size.
#include <QString>

// Passos: semitones (-12..12); Fonte: the font step, written as Fonte + 34 half-points;
// Mostrar_Cifras false leaves chord lines out.
QString Formata_Cifra(const QString& Texto, int Passos, int Fonte, bool Mostrar_Cifras);
