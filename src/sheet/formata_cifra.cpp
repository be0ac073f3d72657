#include "sheet/formata_cifra.h"

#include "sheet/key_tables.h"

#include <array>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// The characters a chord line may hold besides note names and accidentals ("º" is U+00BA).
constexpr std::u16string_view chordCharacters = u"7m9456+\u00BA[],|INTROSL:()-<>/12380Xxb# usntro";
static_assert(chordCharacters.size() == 42);

constexpr std::array<bool, 256> chordTable = [] {
    std::array<bool, 256> table{};
    for (char16_t c : chordCharacters)
        table[c] = true;
    return table;
}();

bool isChordCharacter(char16_t c) {
    return c < chordTable.size() && chordTable[c];
}

// A note followed by its accidental: any character but "(" before "#" or "b".
bool startsPair(QStringView line, qsizetype i) {
    if (i + 1 >= line.size() || line[i] == u'(')
        return false;
    const char16_t next = line[i + 1].unicode();
    return next == u'#' || next == u'b';
}

struct Line {
    qsizetype start;
    qsizetype length;
};

// Doubles backslashes, escapes braces, deletes every "%" and splits at CR LF and at "£". The
// closing marker the renderer appends ends the last line and adds one more, empty, line.
std::vector<Line> splitLines(const QString& text, QString& escaped) {
    std::vector<Line> lines;
    escaped.reserve(text.size() + text.size() / 8 + 8);
    qsizetype start = 0;
    auto endLine = [&] {
        lines.push_back({start, escaped.size() - start});
        start = escaped.size();
    };
    bool pendingCr = false; // a CR is held until it is known whether an LF follows it
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'%')
            continue; // deleted before CR LF is looked for, so "CR % LF" is a line break too
        if (pendingCr) {
            pendingCr = false;
            if (c == u'\n') {
                endLine();
                continue;
            }
            escaped.append(u'\r');
        }
        switch (c) {
        case u'\\':
            escaped.append(u"\\\\");
            break;
        case u'{':
            escaped.append(u"\\{");
            break;
        case u'}':
            escaped.append(u"\\}");
            break;
        case u'\r':
            pendingCr = true;
            break;
        case u'\u00A3':
            endLine();
            break;
        default:
            escaped.append(ch);
        }
    }
    if (pendingCr)
        escaped.append(u'\r');
    endLine();
    endLine();
    return lines;
}

bool isChordLine(QStringView line) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (startsPair(line, i) || isChordCharacter(line[i].unicode()))
            continue;
        if (Funcoes::Indice_Nota(line.sliced(i, 1), Funcoes::Tabela_Nota) > 0)
            continue;
        return false;
    }
    return true;
}

// The note name transposed; a name that is no key in either table is kept as it stands, so that
// no character of the song is lost.
void appendTransposed(QString& out, QStringView name, int passos) {
    const short index = Funcoes::Indice_Nota(name, Funcoes::Tabela_Nota);
    if (index == 0)
        out.append(name);
    else
        out.append(Funcoes::Transpoe_Nota(index, passos));
}

void appendChordLine(QString& out, QStringView line, bool first, int passos) {
    if (!first)
        out.append(u"\\par ");
    out.append(u"\\cf1\\b ");
    for (qsizetype i = 0; i < line.size();) {
        const char16_t c = line[i].unicode();
        if (c == u' ') {
            out.append(u' ');
            ++i;
        } else if (startsPair(line, i)) {
            appendTransposed(out, line.sliced(i, 2), passos);
            i += 2;
        } else if (isChordCharacter(c)) {
            out.append(QChar(c));
            ++i;
        } else {
            appendTransposed(out, line.sliced(i, 1), passos);
            ++i;
        }
    }
    out.append(u"\\cf0\\b0\r\n");
}

// Upper-cases character by character: each character keeps its place ("ß" stays "ß").
void appendUpper(QString& out, QStringView line) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line[i];
        if (ch.isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
            const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(ch, line[i + 1]));
            if (QChar::requiresSurrogates(upper)) {
                out.append(QChar(QChar::highSurrogate(upper)));
                out.append(QChar(QChar::lowSurrogate(upper)));
            } else {
                out.append(line.sliced(i, 2));
            }
            ++i;
        } else {
            out.append(ch.toUpper());
        }
    }
}

bool isHeading(QStringView line) {
    return line.startsWith(u"    ");
}

// A line as the sheet shows it: the escapes for "\\", "{" and "}" undone.
QString unescaped(QStringView line) {
    QString text;
    text.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'\\' && i + 1 < line.size())
            ++i;
        text.append(line[i]);
    }
    return text;
}

void appendLyricLine(QString& out, QStringView line) {
    if (isHeading(line)) {
        out.append(u"\\par \\b ");
        appendUpper(out, line);
        out.append(u"\\b0\r\n");
    } else {
        out.append(u"\\par ");
        out.append(line);
        out.append(u"\r\n");
    }
}

} // namespace

QString upperCasedHeading(QStringView line) {
    QString out;
    out.reserve(line.size());
    appendUpper(out, line);
    return out;
}

QString Formata_Cifra(const QString& Texto, int Passos, int Fonte, bool Mostrar_Cifras) {
    return renderSheet(Texto, Passos, Fonte, Mostrar_Cifras).rtf;
}

Sheet renderSheet(const QString& Texto, int Passos, int Fonte, bool Mostrar_Cifras) {
    Sheet sheet;
    QString escaped;
    const std::vector<Line> lines = splitLines(Texto, escaped);

    QString out;
    out.reserve(200 + escaped.size() + qsizetype(lines.size()) * 24);
    out.append(u"{\\rtf1\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Consolas;}}\r\n");
    out.append(u"{\\colortbl ;\\red0 \\green102 \\blue204;\\red255 \\green255 \\blue255;}\r\n");
    out.append(u"\\viewkind4\\uc1\\pard\\lang1046\\f0\\fs");
    out.append(QString::number(Fonte + 34));
    out.append(u"\r\n");

    for (std::size_t number = 0; number < lines.size(); ++number) {
        const QStringView line(escaped.constData() + lines[number].start, lines[number].length);
        if (isChordLine(line)) {
            if (Mostrar_Cifras)
                appendChordLine(out, line, number == 0, Passos);
        } else {
            appendLyricLine(out, line);
            if (isHeading(line))
                sheet.headings.append(unescaped(line));
        }
    }
    out.append(u'}');
    sheet.rtf = std::move(out);
    return sheet;
}
