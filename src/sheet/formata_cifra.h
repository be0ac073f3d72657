#pragma once
// The song sheet renderer: a stored song text becomes one RTF document, chord lines bold in the
// chord colour and transposed through the key tables, headings upper-cased, at one font size.
#include <QString>
#include <QStringList>

// Passos: semitones (-12..12); Fonte: the font step, written as Fonte + 34 half-points;
// Mostrar_Cifras false leaves chord lines out.
QString Formata_Cifra(const QString& Texto, int Passos, int Fonte, bool Mostrar_Cifras);

// The sheet and the song's heading lines as they were before the renderer upper-cased them
// ("%" deleted, lines split as the renderer splits them), in order: the box shows a heading in
// capitals but keeps its letters as stored (RichTextBox::setSheet).
struct Sheet {
    QString rtf;
    QStringList headings;
};
Sheet renderSheet(const QString& Texto, int Passos, int Fonte, bool Mostrar_Cifras);

// A heading's text as the renderer writes it: each character upper-cased in its place.
QString upperCasedHeading(QStringView line);
