/*
 * Turns RTF into document content in one pass over the characters. read() splits the input into
 * braces, control words, escapes and plain characters; controlWord() and controlSymbol() change
 * the current group's state or hand characters to text(), which gathers neighbours of equal
 * formatting into one run. That run enters the document when the formatting changes, a paragraph
 * ends or the input is used up. Braces save and restore formatting and destination together, which
 * is how a table or a skipped group ends.
 */
#include "sheet/rtf_reader.h"

#include "platform/cp1252.h"
#include "sheet/sheet_format.h"

#include <QTextCursor>
#include <QTextDocument>
#include <array>
#include <optional>
#include <vector>

namespace {

enum class Destination { Body, FontTable, ColourTable, Skipped };

struct CharState {
    bool bold = false;
    bool caps = false; // shown in capitals
    int colour = 0;
    int halfPoints = 24;
    bool operator==(const CharState&) const = default;
};

// Copied whole at "{" and put back at "}", so a change made inside a group, its destination
// included, does not outlast it.
struct GroupState {
    CharState chars;
    int unicodeSkip = 1; // \ucN: characters that stand in for each \uN
    Destination destination = Destination::Body;
};

// The table is filled on the first call by decoding all 256 byte values as one string, which
// relies on each byte giving exactly one UTF-16 unit; the mask keeps the index in range.
char16_t cp1252Char(int byte) {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString decoded = fromCp1252(all);
        for (int b = 0; b < 256; ++b)
            t[b] = decoded[b].unicode();
        return t;
    }();
    return table[byte & 0xFF];
}

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool isAsciiLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// A word matches only in full and in this case. An unknown word outside the list changes nothing,
// so the text of its group is read as body text unless \* marks it.
bool isSkippedDestination(QStringView word) {
    static constexpr std::u16string_view names[] = {u"stylesheet",
                                                    u"info",
                                                    u"pict",
                                                    u"object",
                                                    u"header",
                                                    u"footer",
                                                    u"headerl",
                                                    u"headerr",
                                                    u"footerl",
                                                    u"footerr",
                                                    u"footnote",
                                                    u"listtable",
                                                    u"listoverridetable",
                                                    u"rsidtbl",
                                                    u"generator",
                                                    u"themedata",
                                                    u"colorschememapping",
                                                    u"latentstyles",
                                                    u"datastore",
                                                    u"xmlnstbl"};
    for (std::u16string_view name : names)
        if (word == QStringView(name.data(), qsizetype(name.size())))
            return true;
    return false;
}

class Reader {
public:
    Reader(QStringView rtf, QTextDocument& document) : m_rtf(rtf), m_cursor(&document) {}

    RtfContent read();

private:
    void controlWord(QStringView word, bool hasParameter, int parameter);
    void controlSymbol(QChar symbol);
    void text(char16_t c);
    void colourTableText(char16_t c);
    void endParagraph();
    void flushRun();
    void noteFormatting();
    QTextCharFormat formatFor(const CharState& state);

    QStringView m_rtf;
    QTextCursor m_cursor;
    GroupState m_state;
    std::vector<GroupState> m_stack;
    int m_skip = 0; // stand-in characters still to skip after \uN

    std::vector<QColor> m_colours; // entry 0, before the first ";", is the default colour
    QColor m_pendingColour;
    bool m_colourHasParts = false;
    // 0 until the first \fs in the body; that first size, not the latest, becomes the document's
    // default font.
    int m_defaultHalfPoints = 0;

    QString m_run;
    CharState m_runState;
    // An entry keeps the colour that was resolved when it was made, so the colour table has to
    // come before the text that uses it.
    std::vector<std::pair<CharState, QTextCharFormat>> m_formats;

    bool m_blockHasText = false;
    bool m_bodyTouched = false; // text or character formatting seen in the body
    int m_paragraphs = 0;
    RtfContent m_content;
    std::optional<CharState> m_closingChars;
};

RtfContent Reader::read() {
    const qsizetype size = m_rtf.size();
    qsizetype p = 0;
    while (p < size) {
        const QChar c = m_rtf[p];
        switch (c.unicode()) {
        case u'{':
            m_stack.push_back(m_state);
            m_skip = 0;
            ++p;
            break;
        case u'}':
            // Taken before the restore below, which would bring back the formatting from before
            // the outermost "{"; an empty last line needs the inner one.
            if (m_stack.size() == 1)
                m_closingChars = m_state.chars; // the format in force at the document's end
            if (!m_stack.empty()) {
                m_state = m_stack.back();
                m_stack.pop_back();
            }
            m_skip = 0;
            // The document's own group has closed: what follows is not read.
            p = m_stack.empty() ? size : p + 1;
            break;
        case u'\r':
        case u'\n':
            if (c == u'\r' && p + 1 < size && m_rtf[p + 1] == u'\n') {
                p += 2; // the writer's own line ends are no content
            } else {
                // A lone CR or LF is song text that the sheet kept inside its line; dropping it
                // would join two lines of the song, so it ends the paragraph instead.
                controlWord(u"par", false, 0);
                ++p;
            }
            break;
        case u'\\': {
            ++p;
            if (p >= size)
                break;
            if (isAsciiLetter(m_rtf[p])) {
                const qsizetype start = p;
                while (p < size && isAsciiLetter(m_rtf[p]))
                    ++p;
                const QStringView word = m_rtf.sliced(start, p - start);
                bool negative = false;
                // The minus belongs to the word only if a digit follows: "\b-x" is bold, then the
                // text "-x".
                if (p < size && m_rtf[p] == u'-' && p + 1 < size && m_rtf[p + 1].isDigit()) {
                    negative = true;
                    ++p;
                }
                bool hasParameter = false;
                long long value = 0;
                while (p < size && m_rtf[p].unicode() >= u'0' && m_rtf[p].unicode() <= u'9') {
                    hasParameter = true;
                    // Further digits are consumed but not added, so the value is 999999999 at most
                    // and the cast to int below cannot overflow.
                    if (value < 100000000)
                        value = value * 10 + (m_rtf[p].unicode() - u'0');
                    ++p;
                }
                if (p < size && m_rtf[p] == u' ')
                    ++p; // the one space after a control word is its delimiter
                controlWord(word, hasParameter, int(negative ? -value : value));
            } else if (m_rtf[p] == u'\'') {
                const int high = p + 1 < size ? hexValue(m_rtf[p + 1]) : -1;
                const int low = p + 2 < size ? hexValue(m_rtf[p + 2]) : -1;
                // "\'e9" gives 14 * 16 + 9 = 233. If either digit is missing or not hexadecimal,
                // only the apostrophe is dropped and what follows is read as ordinary input.
                if (high >= 0 && low >= 0) {
                    text(cp1252Char(high * 16 + low));
                    p += 3;
                } else {
                    ++p;
                }
            } else {
                controlSymbol(m_rtf[p]);
                // A backslash before a CR LF pair is one paragraph end, not two.
                p += m_rtf[p] == u'\r' && p + 1 < size && m_rtf[p + 1] == u'\n' ? 2 : 1;
            }
            break;
        }
        default:
            text(c.unicode());
            ++p;
        }
    }
    flushRun();
    // An empty last paragraph has no run to carry its formatting, so the block takes it; input
    // that ends without its closing brace uses the state in force there.
    if (!m_blockHasText)
        m_cursor.setBlockCharFormat(formatFor(m_closingChars.value_or(m_state.chars)));
    m_content.trailingPad = m_paragraphs > 0 && !m_blockHasText;
    if (m_defaultHalfPoints > 0)
        m_cursor.document()->setDefaultFont(sheetFont(m_defaultHalfPoints));
    return m_content;
}

void Reader::controlWord(QStringView word, bool hasParameter, int parameter) {
    const Destination destination = m_state.destination;
    if (word == u"uc") {
        m_state.unicodeSkip = hasParameter ? qMax(0, parameter) : 1;
        return;
    }
    m_skip = 0;
    if (destination == Destination::Skipped || destination == Destination::FontTable)
        return;
    if (destination == Destination::ColourTable) {
        const int part = qBound(0, parameter, 255);
        if (word == u"red")
            m_pendingColour.setRed(part);
        else if (word == u"green")
            m_pendingColour.setGreen(part);
        else if (word == u"blue")
            m_pendingColour.setBlue(part);
        else
            return;
        m_colourHasParts = true;
        return;
    }
    if (word == u"par") {
        endParagraph();
    } else if (word == u"line") {
        // A song line ends with a line break: a soft break inside a paragraph would join two
        // lines into one, neither coloured nor transposed.
        endParagraph();
    } else if (word == u"tab") {
        text(u'\t');
    } else if (word == u"b") {
        m_state.chars.bold = !hasParameter || parameter != 0;
        noteFormatting();
    } else if (word == u"caps") {
        m_state.chars.caps = !hasParameter || parameter != 0;
        noteFormatting();
    } else if (word == u"cf") {
        m_state.chars.colour = hasParameter ? parameter : 0;
        noteFormatting();
    } else if (word == u"fs") {
        // A size does not count as touching the body. The writer puts \fs in its header before a
        // bare \par, and noting it here would stop that empty first paragraph from being
        // recognised as the leading pad.
        m_state.chars.halfPoints = hasParameter && parameter > 0 ? parameter : 24;
        if (m_defaultHalfPoints == 0)
            m_defaultHalfPoints = m_state.chars.halfPoints;
    } else if (word == u"plain") {
        m_state.chars = CharState();
        noteFormatting();
    } else if (word == u"u") {
        text(char16_t(parameter < 0 ? parameter + 65536 : parameter));
        m_skip = m_state.unicodeSkip;
    } else if (word == u"fonttbl") {
        m_state.destination = Destination::FontTable;
    } else if (word == u"colortbl") {
        m_state.destination = Destination::ColourTable;
        m_pendingColour = QColor(0, 0, 0);
        m_colourHasParts = false;
    } else if (isSkippedDestination(word)) {
        m_state.destination = Destination::Skipped;
    }
}

void Reader::controlSymbol(QChar symbol) {
    switch (symbol.unicode()) {
    case u'\\':
    case u'{':
    case u'}':
        text(symbol.unicode());
        break;
    case u'~':
        text(u'\u00A0');
        break;
    case u'_':
        text(u'\u2011');
        break;
    // \* marks a destination that readers may ignore; here it is skipped whatever word follows,
    // until its group closes.
    case u'*':
        m_state.destination = Destination::Skipped;
        break;
    case u'\r':
    case u'\n':
        m_skip = 0;
        if (m_state.destination == Destination::Body)
            endParagraph();
        break;
    default:
        break; // \- (optional hyphen), \| and the like show nothing
    }
}

void Reader::text(char16_t c) {
    if (m_state.destination == Destination::ColourTable) {
        colourTableText(c);
        return;
    }
    if (m_state.destination != Destination::Body)
        return;
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
        endParagraph(); // a soft break in a stored song ends its line, as \line does
        return;
    }
    if (!m_run.isEmpty() && !(m_runState == m_state.chars))
        flushRun();
    if (m_run.isEmpty())
        m_runState = m_state.chars;
    m_run.append(QChar(c));
    m_blockHasText = true;
    m_bodyTouched = true;
}

void Reader::colourTableText(char16_t c) {
    if (c != u';')
        return;
    // For "\colortbl ;\red255\green0\blue0;" the first ";" stores an invalid colour as entry 0 and
    // the second stores red as entry 1, the index that \cf1 uses.
    m_colours.push_back(m_colourHasParts ? m_pendingColour : QColor());
    m_pendingColour = QColor(0, 0, 0);
    m_colourHasParts = false;
}

void Reader::noteFormatting() {
    if (m_state.destination == Destination::Body)
        m_bodyTouched = true;
}

// The flush comes first because the waiting text belongs to the block being closed. The leading
// pad is settled at the first paragraph end alone. An empty paragraph keeps its formatting in its
// block's character format, where the writer finds it again, and the new block starts with the
// formatting in force.
void Reader::endParagraph() {
    flushRun();
    if (m_paragraphs == 0)
        m_content.leadingPad = !m_bodyTouched;
    const QTextCharFormat format = formatFor(m_state.chars);
    if (!m_blockHasText)
        m_cursor.setBlockCharFormat(format);
    m_cursor.insertBlock(QTextBlockFormat(), format);
    m_blockHasText = false;
    ++m_paragraphs;
}

void Reader::flushRun() {
    if (m_run.isEmpty())
        return;
    m_cursor.insertText(m_run, formatFor(m_runState));
    m_run.clear();
}

// An index of 0, a negative one or one past the table hands sheetFormat() an invalid colour
// instead of reading outside the table: with two entries, only \cf1 finds a colour.
QTextCharFormat Reader::formatFor(const CharState& state) {
    for (const auto& [known, format] : m_formats)
        if (known == state)
            return format;
    QColor colour;
    if (state.colour > 0 && state.colour < int(m_colours.size()))
        colour = m_colours[state.colour];
    QTextCharFormat format = sheetFormat(state.halfPoints, state.bold, colour);
    if (state.caps)
        format.setFontCapitalization(QFont::AllUppercase);
    m_formats.emplace_back(state, format);
    return m_formats.back().second;
}

} // namespace

RtfContent readRtf(QStringView rtf, QTextDocument& document) {
    document.clear();
    // One edit block: the layout runs once, after the whole document is in.
    QTextCursor block(&document);
    // The reader inserts through a cursor of its own, but an edit block covers the whole document,
    // so those inserts fall inside this one.
    block.beginEditBlock();
    const RtfContent content = Reader(rtf, document).read();
    block.endEditBlock();
    return content;
}
