#include "exchange/exchange_writer.h"

#include "platform/cp1252.h"

#include <QMetaType>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString crlf = u"\r\n"_s;

enum class Treatment {
    Brackets,      // "<" and ">" removed
    BracketsLines, // "<" and ">" removed, then CR LF written as "[br]"
    Stored,        // as stored, "<" and ">" escaped
};

// Appends a stored text treated for the file, in one pass and without copies of it (an export
// writes whole catalogues). In this order, each step on what the one before left:
// - the C0 controls other than TAB, LF and CR are dropped: XML 1.0 forbids them, and one pasted
//   into a song would make a file that every reader refuses;
// - "<" and ">" are dropped (Brackets, BracketsLines), then CR LF becomes "[br]" (BracketsLines);
// - "&" is escaped, and "<" and ">" too (Stored);
// - a character that code page 1252 lacks is written as a numeric character reference, so the
//   file keeps one byte per character and every reader gives the character back (after the
//   escapes, whose "&" it must not get). A pair of surrogates is one character and gets one
//   reference; a lone surrogate, U+FFFE and U+FFFF are no XML characters, and no reference may
//   name them: they stay and are written as the code page's replacement.
class TreatedText {
public:
    TreatedText(QString& out, Treatment treatment) : m_out(out), m_treatment(treatment) {}

    void append(QStringView stored) {
        // Written in place: every stored character gives at most eight ("&#65535;"; a pair of
        // surrogates gives ten), then the text is cut to what was written.
        const qsizetype start = m_out.size();
        m_out.resize(start + 8 * stored.size());
        char16_t* const base = reinterpret_cast<char16_t*>(m_out.data());
        m_at = base + start;
        // Runs of characters that every step leaves as they are go in whole.
        qsizetype run = 0;
        for (qsizetype i = 0; i < stored.size(); ++i) {
            if (unchanged(stored[i].unicode()))
                continue;
            ordinary(stored.sliced(run, i - run));
            keep(stored[i]);
            run = i + 1;
        }
        ordinary(stored.sliced(run));
        finish();
        m_out.resize(m_at - base);
    }

private:
    // Printable ASCII but the three markup characters, and Latin-1's printable upper half: no
    // step changes them, and none ends a CR LF or a pair of surrogates.
    static bool unchanged(char16_t u) { return u < 0x100 && unchangedLatin1[u]; }

    static constexpr std::array<bool, 0x100> unchangedLatin1 = [] {
        std::array<bool, 0x100> table{};
        for (char16_t u = 0; u < 0x100; ++u)
            table[u] = (u >= 0x20 && u < 0x7F && u != u'<' && u != u'>' && u != u'&') || u >= 0xA0;
        return table;
    }();

    void put(char16_t u) { *m_at++ = u; }

    void put(QStringView text) {
        std::copy(text.utf16(), text.utf16() + text.size(), m_at);
        m_at += text.size();
    }

    void ordinary(QStringView run) {
        if (run.isEmpty())
            return;
        if (m_carriageReturn) {
            m_carriageReturn = false;
            escape(u'\r');
        }
        flushHighSurrogate();
        put(run);
    }

    // After the controls and brackets are dropped.
    void keep(QChar c) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')
            return;
        if ((u == u'<' || u == u'>') && m_treatment != Treatment::Stored)
            return;
        if (m_treatment != Treatment::BracketsLines) {
            escape(u);
            return;
        }
        if (m_carriageReturn) {
            m_carriageReturn = false;
            if (u == u'\n') {
                literal(u"[br]");
                return;
            }
            escape(u'\r');
        }
        if (u == u'\r')
            m_carriageReturn = true;
        else
            escape(u);
    }

    void escape(char16_t u) {
        switch (u) {
        case u'&':
            literal(u"&amp;");
            return;
        case u'<':
            literal(u"&lt;");
            return;
        case u'>':
            literal(u"&gt;");
            return;
        default:
            reference(QChar(u));
        }
    }

    void literal(QStringView text) {
        flushHighSurrogate();
        put(text);
    }

    void numericReference(char32_t code) {
        put(u"&#");
        char16_t digits[10];
        int count = 0;
        do {
            digits[count++] = char16_t(u'0' + code % 10);
            code /= 10;
        } while (code != 0);
        while (count > 0)
            put(digits[--count]);
        put(u';');
    }

    void reference(QChar c) {
        if (c.isLowSurrogate() && m_highSurrogate) {
            const char32_t code = QChar::surrogateToUcs4(*m_highSurrogate, c);
            m_highSurrogate.reset();
            numericReference(code);
            return;
        }
        flushHighSurrogate();
        const char16_t u = c.unicode();
        if (c.isHighSurrogate())
            m_highSurrogate = c;
        else if (fitsCp1252(c) || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            put(u);
        else
            numericReference(u);
    }

    void flushHighSurrogate() {
        if (m_highSurrogate) {
            put(m_highSurrogate->unicode()); // lone: kept
            m_highSurrogate.reset();
        }
    }

    void finish() {
        if (m_carriageReturn) {
            m_carriageReturn = false;
            escape(u'\r');
        }
        flushHighSurrogate();
    }

    QString& m_out;
    const Treatment m_treatment;
    char16_t* m_at = nullptr;             // where the next character goes
    bool m_carriageReturn = false;        // a CR whose LF may follow
    std::optional<QChar> m_highSurrogate; // one whose low surrogate may follow
};

void appendTreated(QString& text, const QString& stored, Treatment treatment) {
    TreatedText(text, treatment).append(stored);
}

// The category in decimal digits; a real that holds a whole number too.
void appendCategoria(QString& text, const QVariant& value) {
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        if (std::isfinite(number) && number == std::floor(number) && std::abs(number) < 1e15) {
            text += QString::number(qint64(number));
            return;
        }
    }
    appendTreated(text, value.toString(), Treatment::Stored);
}

void openTag(QString& text, QStringView indent, QStringView tag) {
    text += indent;
    text += u'<';
    text += tag;
    text += u'>';
}

void closeTag(QString& text, QStringView tag) {
    text += u"</";
    text += tag;
    text += u'>';
    text += crlf;
}

constexpr QStringView fieldIndent = u"       ";

void appendField(QString& text, QStringView tag, const QVariant& column, const QString& ifNull,
                 Treatment treatment) {
    openTag(text, fieldIndent, tag);
    if (column.isNull())
        text += ifNull;
    else
        appendTreated(text, column.toString(), treatment);
    closeTag(text, tag);
}

} // namespace

QString exchangeFileStart() {
    return u"<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>"_s + crlf + u"<musicas>"_s + crlf;
}

QString exchangeFileEnd() {
    return u"</musicas>"_s;
}

void appendSongBlock(QString& text, const ExportSong& song) {
    text += u"   <musica>"_s + crlf;
    appendField(text, u"titulo", song.titulo, u"Sem Título"_s, Treatment::Brackets);
    appendField(text, u"referencia", song.referencia, u"Sem Referência"_s, Treatment::Brackets);
    appendField(text, u"letra1", song.musica, u"Sem Letra"_s, Treatment::BracketsLines);
    appendField(text, u"letra2", song.musica2, u"Sem Letra"_s, Treatment::BracketsLines);
    appendField(text, u"tom", song.tom, u"C"_s, Treatment::Stored);
    appendField(text, u"variacao", song.variacao, QString(), Treatment::Stored);
    openTag(text, fieldIndent, u"categoria");
    if (song.categoria.isNull())
        text += u'1';
    else
        appendCategoria(text, song.categoria);
    closeTag(text, u"categoria");
    text += u"       <temas>"_s + crlf;
    for (const QVariant& descricao : song.temas) {
        openTag(text, u"           ", u"descricao");
        if (!descricao.isNull())
            appendTreated(text, descricao.toString(), Treatment::Stored);
        closeTag(text, u"descricao");
    }
    text += u"       </temas>"_s + crlf;
    text += u"   </musica>"_s + crlf;
}
