#pragma once
// A small INI reader and writer with the rules of the Windows profile-string functions: section
// and key names are found whatever their letter case; a value is trimmed and one pair of matching
// quotes around it removed; a value is cut to 1023 characters; writing keeps everything else in
// the file as it stands.
#include <QString>

constexpr int iniValueLimit = 1023;

// The value, or "" when the file, the section or the key is missing.
QString iniRead(const QString& path, const QString& section, const QString& key);
// Writes the key, creating the file, the section or the key where they are missing. Fails
// (throws Failure) when the file cannot be written; the old file then stays whole.
void iniWrite(const QString& path, const QString& section, const QString& key,
              const QString& value);

// The file's text: valid UTF-8 holding non-ASCII bytes is read as UTF-8 (a path that code
// page 1252 cannot hold is stored so), anything else as code page 1252.
QString decodeSettingsText(const QByteArray& bytes);
// The bytes for the file: code page 1252 when every character fits, else UTF-8.
QByteArray encodeSettingsText(const QString& text);
