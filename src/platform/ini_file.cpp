/*
 * Reads and writes single INI values by treating the file as a list of lines. Both directions
 * decode the bytes, split them and look for a section header, then for a key line below it.
 * Reading returns the first match. Writing changes or inserts one line, joins the list with CRLF,
 * encodes it again and replaces the file as a whole.
 */
#include "platform/ini_file.h"

#include "platform/cp1252.h"
#include "platform/failure.h"
#include "platform/text_file.h"

#include <QFile>
#include <QStringConverter>

namespace {

// For "[ Paths ] x" the bracket closes at index 8, and the 7 characters between trim to "Paths".
// Without a closing bracket the name is empty.
QString sectionName(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return {};
    const qsizetype close = trimmed.indexOf(u']');
    if (close < 0)
        return {};
    return trimmed.mid(1, close - 1).trimmed();
}

// A line that merely opens a bracket counts as a header, so it still ends the section before it.
bool isSection(const QString& line) {
    return line.trimmed().startsWith(u'[');
}

// True when the line is "key=value" for the key, whatever its letter case.
bool isKeyLine(const QString& line, const QString& key) {
    // The first "=" divides key from value; later ones belong to the value.
    const qsizetype eq = line.indexOf(u'=');
    return eq >= 0 && !isSection(line) &&
           line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0;
}

// Trimming comes before the quotes are removed, so blanks inside quotes survive. A lone quote
// character is too short to be a pair and stays. The limit applies to what is left.
QString cleanValue(QString value) {
    value = value.trimmed();
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    return value.left(iniValueLimit);
}

// Text ending in a line break yields a last empty line, which gives the break back when iniWrite
// joins the lines.
QStringList splitLines(const QString& text) {
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

} // namespace

QString decodeSettingsText(const QByteArray& bytes) {
    bool ascii = true;
    for (char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii) {
        // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
        // call. A final byte E9 thus fails as UTF-8 and is read as "é" from code page 1252.
        auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder(bytes);
        if (!decoder.hasError())
            return text;
    }
    return fromCp1252(bytes);
}

QByteArray encodeSettingsText(const QString& text) {
    return fitsCp1252(text) ? toCp1252(text) : text.toUtf8();
}

QString iniRead(const QString& path, const QString& section, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = splitLines(decodeSettingsText(file.readAll()));
    bool inSection = false;
    for (const QString& line : lines) {
        if (isSection(line)) {
            // Assigned at each header, so another section's header ends the match and a later
            // section of the same name resumes it.
            inSection = sectionName(line).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inSection && isKeyLine(line, key))
            return cleanValue(line.mid(line.indexOf(u'=') + 1));
    }
    return {};
}

void iniWrite(const QString& path, const QString& section, const QString& key,
              const QString& value) {
    QString text;
    QFile file(path);
    if (file.exists()) {
        // Stopping here keeps an existing file that cannot be read from being replaced by one
        // holding just this key.
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("Não foi possível ler o arquivo %1.").arg(path));
        text = decodeSettingsText(file.readAll());
        file.close();
    }
    QStringList lines = text.isEmpty() ? QStringList() : splitLines(text);
    const QString entry = key + u'=' + value;

    qsizetype sectionLine = -1;
    qsizetype keyLine = -1;
    qsizetype sectionEnd = -1; // one past the last non-empty line of the section
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isSection(lines[i])) {
            // The next header ends the search, so only the first section of this name is changed.
            // iniRead meets that one first too.
            if (sectionLine >= 0)
                break;
            if (sectionName(lines[i]).compare(section, Qt::CaseInsensitive) == 0) {
                sectionLine = i;
                sectionEnd = i + 1;
            }
            continue;
        }
        if (sectionLine < 0)
            continue;
        // With the header at 0, a key at 1, a blank at 2 and another header at 3, this stays at 2,
        // so a new key goes in above the blank line.
        if (!lines[i].trimmed().isEmpty())
            sectionEnd = i + 1;
        if (keyLine < 0 && isKeyLine(lines[i], key))
            keyLine = i;
    }

    if (keyLine >= 0) {
        lines[keyLine] = entry;
    } else if (sectionLine >= 0) {
        lines.insert(sectionEnd, entry);
    } else {
        // Drops the empty piece after the final line break so that the new header follows
        // directly; the empty line appended below restores the break.
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        lines.append(u'[' + section + u']');
        lines.append(entry);
        lines.append(QString());
    }
    writeFileAtomically(path, encodeSettingsText(lines.join(QStringLiteral("\r\n"))));
}
