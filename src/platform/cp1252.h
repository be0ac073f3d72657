#pragma once
// Code page 1252, one byte per character, as every file the program writes.
#include <QByteArray>
#include <QString>

// Decodes bytes; the five bytes 1252 leaves undefined (81, 8D, 8F, 90, 9D) become U+0081 etc.
QString fromCp1252(const QByteArray& bytes);
// Encodes text; a character code page 1252 lacks is written as `replacement`.
QByteArray toCp1252(const QString& text, char replacement = '?');
// True when every character of the text has a byte in code page 1252.
bool fitsCp1252(const QString& text);
// The character's byte in code page 1252, or -1 when it has none.
int cp1252Byte(char16_t c);
// True when the character has a byte in code page 1252.
bool fitsCp1252(QChar c);
