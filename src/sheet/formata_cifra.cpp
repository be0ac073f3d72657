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
    qsizetype start; // in the escaped text
    qsizetype length;
    qsizetype sourceStart; // in the song text: the line's own characters
    qsizetype sourceEnd;   // where the break that ends it begins
    qsizetype breakEnd;    // where the next line begins
    bool endsAtPound;      // ended by a "£" of the song text
    // The line's "%" signs as positions in its escaped text: [percentFirst, percentEnd) of the
    // split's percent list. One inside a CR "%" LF break belongs to the break, not the line.
    std::size_t percentFirst;
    std::size_t percentEnd;
};

struct Split {
    QString escaped;
    std::vector<Line> lines;
    std::vector<qsizetype> percents;
};

// Doubles backslashes, escapes braces, deletes every "%" and splits at CR LF and at "£". The
// closing marker the renderer appends ends the last line and adds one more, empty, line.
Split splitLines(const QString& text) {
    Split split;
    QString& escaped = split.escaped;
    std::vector<Line>& lines = split.lines;
    escaped.reserve(text.size() + text.size() / 8 + 8);
    qsizetype start = 0;
    qsizetype sourceStart = 0;
    std::size_t percentFirst = 0;
    auto endLine = [&](qsizetype sourceEnd, qsizetype breakEnd, bool pound) {
        lines.push_back({start, escaped.size() - start, sourceStart, sourceEnd, breakEnd, pound,
                         percentFirst, split.percents.size()});
        start = escaped.size();
        sourceStart = breakEnd;
        percentFirst = split.percents.size();
    };
    qsizetype pendingCr = -1; // a CR is held until it is known whether an LF follows it
    qsizetype percentsAfterCr = 0;
    // A held CR that no LF follows is a character of its line, and so are the signs after it.
    auto keepCr = [&] {
        escaped.append(u'\r');
        for (; percentsAfterCr > 0; --percentsAfterCr)
            split.percents.push_back(escaped.size() - start);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const char16_t c = ch.unicode();
        if (c == u'%') {
            // Deleted before CR LF is looked for, so "CR % LF" is a line break too.
            if (pendingCr < 0)
                split.percents.push_back(escaped.size() - start);
            else
                ++percentsAfterCr;
            continue;
        }
        if (pendingCr >= 0) {
            const qsizetype cr = pendingCr;
            pendingCr = -1;
            if (c == u'\n') {
                percentsAfterCr = 0; // they belong to the break
                endLine(cr, i + 1, false);
                continue;
            }
            keepCr();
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
            pendingCr = i;
            break;
        case u'\u00A3':
            endLine(i, i + 1, true);
            break;
        default:
            escaped.append(ch);
        }
    }
    if (pendingCr >= 0)
        keepCr();
    endLine(text.size(), text.size(), false);
    endLine(text.size(), text.size(), false);
    return split;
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

// A chord line's text with its notes transposed, as the sheet writes it. `at`, when given,
// receives for each position of the line (and its end) where it lands in that text: a note name
// that changes length moves what follows it, and the position inside a pair lands inside its new
// name or right after it.
void appendChords(QString& out, QStringView line, int passos, std::vector<qsizetype>* at) {
    if (at)
        at->assign(std::size_t(line.size()) + 1, 0);
    for (qsizetype i = 0; i < line.size();) {
        const qsizetype from = out.size();
        const char16_t c = line[i].unicode();
        qsizetype width = 1;
        if (c == u' ') {
            out.append(u' ');
        } else if (startsPair(line, i)) {
            appendTransposed(out, line.sliced(i, 2), passos);
            width = 2;
        } else if (isChordCharacter(c)) {
            out.append(QChar(c));
        } else {
            appendTransposed(out, line.sliced(i, 1), passos);
        }
        if (at)
            for (qsizetype k = 0; k < width; ++k)
                (*at)[std::size_t(i + k)] = from + qMin(k, out.size() - from);
        i += width;
    }
    if (at)
        at->back() = out.size();
}

void appendChordLine(QString& out, QStringView line, bool first, int passos) {
    if (!first)
        out.append(u"\\par ");
    out.append(u"\\cf1\\b ");
    appendChords(out, line, passos, nullptr);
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

// A line's own characters as stored.
QString storedLine(const QString& text, const Line& line) {
    return text.mid(line.sourceStart, line.sourceEnd - line.sourceStart);
}

// The "%" signs inside the break that ends a line (CR "%" LF): a box shows them at the line's
// end, since a line break there is CR LF.
QString breakSigns(const QString& text, const Line& line) {
    const QStringView lineBreak =
        QStringView(text).sliced(line.sourceEnd, line.breakEnd - line.sourceEnd);
    return QString(lineBreak.count(u'%'), u'%');
}

struct ChordTexts {
    QString shown;  // as the sheet shows it
    QString stored; // the same with the line's "%" signs back in their places
};

ChordTexts chordLineTexts(const Split& split, const Line& line, QStringView escapedLine,
                          int passos) {
    QString chords;
    std::vector<qsizetype> at;
    appendChords(chords, escapedLine, passos, &at);
    ChordTexts texts{unescaped(chords), QString()};
    // From the last sign to the first, so that each insertion leaves the earlier places alone.
    for (std::size_t p = line.percentEnd; p > line.percentFirst; --p)
        chords.insert(at[std::size_t(split.percents[p - 1])], u'%');
    texts.stored = unescaped(chords);
    return texts;
}

Sheet render(const QString& Texto, int Passos, int Fonte, bool Mostrar_Cifras, bool withLines) {
    Sheet sheet;
    const Split split = splitLines(Texto);
    const std::vector<Line>& lines = split.lines;

    QString out;
    out.reserve(200 + split.escaped.size() + qsizetype(lines.size()) * 24);
    out.append(u"{\\rtf1\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Consolas;}}\r\n");
    out.append(u"{\\colortbl ;\\red0 \\green102 \\blue204;\\red255 \\green255 \\blue255;}\r\n");
    out.append(u"\\viewkind4\\uc1\\pard\\lang1046\\f0\\fs");
    out.append(QString::number(Fonte + 34));
    out.append(u"\r\n");

    for (std::size_t number = 0; number < lines.size(); ++number) {
        const Line& source = lines[number];
        const QStringView line(split.escaped.constData() + source.start, source.length);
        if (isChordLine(line)) {
            if (!Mostrar_Cifras)
                continue;
            appendChordLine(out, line, number == 0, Passos);
            if (withLines) {
                ChordTexts texts = chordLineTexts(split, source, line, Passos);
                texts.stored.append(breakSigns(Texto, source));
                sheet.lines.append(
                    {std::move(texts.shown), std::move(texts.stored), false, source.endsAtPound});
            }
        } else {
            appendLyricLine(out, line);
            if (withLines) {
                const bool heading = isHeading(line);
                const QString letters = unescaped(line);
                sheet.lines.append({heading ? upperCasedHeading(letters) : letters,
                                    storedLine(Texto, source) + breakSigns(Texto, source), heading,
                                    source.endsAtPound});
            }
        }
    }
    out.append(u'}');
    sheet.rtf = std::move(out);
    return sheet;
}

} // namespace

QString upperCasedHeading(QStringView line) {
    QString out;
    out.reserve(line.size());
    appendUpper(out, line);
    return out;
}

QString Formata_Cifra(const QString& Texto, int Passos, int Fonte, bool Mostrar_Cifras) {
    return render(Texto, Passos, Fonte, Mostrar_Cifras, false).rtf;
}

Sheet renderSheet(const QString& Texto, int Passos, int Fonte, bool Mostrar_Cifras) {
    return render(Texto, Passos, Fonte, Mostrar_Cifras, true);
}

QString transposedText(const QString& Texto, int Passos) {
    const Split split = splitLines(Texto);
    QString text;
    text.reserve(Texto.size() + Texto.size() / 8);
    for (const Line& source : split.lines) {
        const QStringView line(split.escaped.constData() + source.start, source.length);
        if (isChordLine(line))
            text.append(chordLineTexts(split, source, line, Passos).stored);
        else
            text.append(storedLine(Texto, source));
        text.append(
            QStringView(Texto).sliced(source.sourceEnd, source.breakEnd - source.sourceEnd));
    }
    return text;
}
