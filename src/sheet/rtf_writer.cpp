/*
 * Builds the RTF in one string. write() collects the colours first, because their table stands in
 * the header ahead of the text that refers to it, then goes through the blocks and their
 * fragments. m_state holds the formatting the output has in force, so that switchTo() can write
 * mostly differences, and m_delimit carries over from a control word to the next text. A Writer
 * serves for one write(), since output and state stay in its members.
 */
#include "sheet/rtf_writer.h"

#include "platform/cp1252.h"

#include <QTextBlock>
#include <QTextDocument>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

struct RunState {
    bool bold = false;
    bool caps = false;
    int colour = 0;
    int halfPoints = 24;
};

// A format without a point size of its own gives 0 here and takes the fallback; 10.5 points become
// 21.
int halfPointsOf(const QTextCharFormat& format, int fallback) {
    const double points = format.fontPointSize();
    return points > 0 ? qRound(points * 2) : fallback;
}

bool isBold(const QTextCharFormat& format) {
    return format.fontWeight() >= QFont::DemiBold;
}

class Writer {
public:
    Writer(const QTextDocument& document, RtfLayout layout)
        : m_document(document), m_layout(layout) {}
    QString write();

private:
    int colourIndex(const QTextCharFormat& format) const;
    void collectColours();
    void switchTo(const RunState& state, bool force);
    void word(QStringView controlWord);
    void number(int value);
    void literal(QStringView text);
    void character(QChar c);

    const QTextDocument& m_document;
    RtfLayout m_layout;
    std::vector<QColor> m_colours;
    int m_defaultHalfPoints = 24;
    RunState m_state;
    QString m_out;
    bool m_delimit = false; // a control word was written last: text needs its delimiter
};

void Writer::collectColours() {
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        // An empty paragraph has no fragments and is written from its block's format, so that
        // colour has to be in the table too.
        std::vector<QTextCharFormat> formats{block.charFormat()};
        for (auto it = block.begin(); !it.atEnd(); ++it)
            formats.push_back(it.fragment().charFormat());
        for (const QTextCharFormat& format : formats) {
            if (!format.hasProperty(QTextFormat::ForegroundBrush))
                continue;
            const QColor colour = format.foreground().color();
            if (std::find(m_colours.begin(), m_colours.end(), colour) == m_colours.end())
                m_colours.push_back(colour);
        }
    }
}

int Writer::colourIndex(const QTextCharFormat& format) const {
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return 0;
    const auto it = std::find(m_colours.begin(), m_colours.end(), format.foreground().color());
    return it == m_colours.end() ? 0 : int(it - m_colours.begin()) + 1;
}

void Writer::word(QStringView controlWord) {
    m_out.append(u'\\');
    m_out.append(controlWord);
    m_delimit = true;
}

void Writer::number(int value) {
    m_out.append(QString::number(value));
}

// When forced, colour and bold are written even if unchanged, as in "\cf0\b0": either is enough
// for the reader to take the first paragraph as formatted. Capitals and size are written on a
// change only.
void Writer::switchTo(const RunState& state, bool force) {
    if (force || state.colour != m_state.colour) {
        word(u"cf");
        number(state.colour);
    }
    if (force || state.bold != m_state.bold)
        word(state.bold ? u"b" : u"b0");
    if (state.caps != m_state.caps)
        word(state.caps ? u"caps" : u"caps0");
    if (state.halfPoints != m_state.halfPoints) {
        word(u"fs");
        number(state.halfPoints);
    }
    m_state = state;
}

void Writer::literal(QStringView text) {
    // Without the space, "\b" before "old" would read as "\bold", and "\fs24" before "7" as size
    // 247. The reader drops exactly this one space.
    if (m_delimit)
        m_out.append(u' ');
    m_out.append(text);
    m_delimit = false;
}

void Writer::character(QChar c) {
    const char16_t u = c.unicode();
    switch (u) {
    case u'\\':
        literal(u"\\\\");
        return;
    case u'{':
        literal(u"\\{");
        return;
    case u'}':
        literal(u"\\}");
        return;
    case u'\t':
        word(u"tab");
        return;
    case QChar::LineSeparator:
        word(u"line");
        return;
    default:
        break;
    }
    if (u >= 0x20 && u < 0x7F) {
        literal(QStringView(&c, 1));
        return;
    }
    // Printable ASCII, "?" included, was written above: here "?" means code page 1252 lacks c.
    const char encoded = toCp1252(QString(c)).at(0);
    if (encoded != '?') {
        // The padding gives values below 16 their leading zero, since the reader accepts the
        // escape only with two digits.
        const auto byte = static_cast<unsigned char>(encoded);
        literal(u"\\'"_s + QString::number(byte, 16).rightJustified(2, u'0'));
    } else {
        word(u"u");
        number(u > 0x7FFF ? int(u) - 0x10000 : int(u));
        literal(u"?"); // the stand-in for readers without Unicode (\uc1)
    }
}

QString Writer::write() {
    collectColours();
    // The lower bound covers a font sized in pixels, whose point size is -1. The header states
    // this size, so text that has it needs no \fs of its own.
    m_defaultHalfPoints = qMax(2, qRound(m_document.defaultFont().pointSizeF() * 2));
    m_state.halfPoints = m_defaultHalfPoints;

    m_out.reserve(m_document.characterCount() * 11 / 10 + 256);
    m_out.append(
        u"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Consolas;}}\r\n");
    m_out.append(u"{\\colortbl ;");
    for (const QColor& colour : m_colours)
        m_out.append(u"\\red%1\\green%2\\blue%3;"_s.arg(colour.red())
                         .arg(colour.green())
                         .arg(colour.blue()));
    m_out.append(u"}\r\n\\viewkind4\\uc1\\pard\\lang1046\\f0\\fs");
    number(m_defaultHalfPoints);
    m_delimit = true;

    int number = 0;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next(), ++number) {
        // \par stands between paragraphs, not after each, so that a reader does not gain an empty
        // last line.
        if (number > 0) {
            m_out.append(u"\r\n");
            word(u"par");
        }
        // A length of 1 is the block's separator alone. Once the paragraph holds text it is
        // written like the others.
        if (number == 0 && m_layout.leadingPad && block.length() == 1)
            continue; // a bare \par: the empty first paragraph
        // The first paragraph states its format, so that a reader does not take it for the
        // empty first paragraph.
        bool force = number == 0;
        auto stateOf = [&](const QTextCharFormat& format) {
            return RunState{isBold(format), format.fontCapitalization() == QFont::AllUppercase,
                            colourIndex(format), halfPointsOf(format, m_defaultHalfPoints)};
        };
        if (block.length() == 1) {
            switchTo(stateOf(block.charFormat()), force);
            continue;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            switchTo(stateOf(fragment.charFormat()), force);
            force = false;
            for (const QChar c : fragment.text())
                character(c);
        }
    }
    // The extra \par opens one more, empty paragraph. The reader reports that one as the trailing
    // pad, so a real empty last line before it stays content.
    if (m_layout.extraTrailingPad) {
        m_out.append(u"\r\n");
        word(u"par");
    }
    m_out.append(u"\r\n}");
    return m_out;
}

} // namespace

QString writeRtf(const QTextDocument& document, RtfLayout layout) {
    return Writer(document, layout).write();
}
