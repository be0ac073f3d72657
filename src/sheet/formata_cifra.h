#pragma once
// The song sheet renderer: a stored song text becomes one RTF document, chord lines bold in the
// chord colour and transposed through the key tables, headings upper-cased, at one font size.
#include <QList>
#include <QString>

// Passos: semitones (-12..12); Fonte: the font step, written as Fonte + 34 half-points;
// Mostrar_Cifras false leaves chord lines out.
QString Formata_Cifra(const QString& Texto, int Passos, int Fonte, bool Mostrar_Cifras);

// One line of a rendered sheet, in the sheet's order (a chord line left out is not listed): its
// text as the sheet shows it and as the song stores it, so that a box shows a heading's stored
// letters, and a box in which the song is edited every stored character (RichTextBox::setSheet).
struct SheetLine {
    // Escapes undone, every "%" deleted, a heading upper-cased, a chord line's notes transposed.
    QString shown;
    // The characters as stored, every "%" in its place (one inside the line break that ends the
    // line at the line's end); a chord line's notes transposed as shown.
    QString stored;
    bool heading = false;
    // Ended by a "£" of the song text: the renderer's line marker, which the song also holds.
    bool endsAtPound = false;
};

struct Sheet {
    QString rtf;
    QList<SheetLine> lines;
};
Sheet renderSheet(const QString& Texto, int Passos, int Fonte, bool Mostrar_Cifras);

// The song text with the notes of every chord line transposed as the sheet transposes them, and
// every other character as stored.
QString transposedText(const QString& Texto, int Passos);

// A heading's text as the renderer writes it: each character upper-cased in its place.
QString upperCasedHeading(QStringView line);
