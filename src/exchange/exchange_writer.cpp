#include "exchange/exchange_writer.h"

#include "platform/cp1252.h"

#include <QMetaType>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QStringView crlf = u"\r\n";

enum class Treatment {
    Brackets,      // "<" and ">" removed
    BracketsLines, // "<" and ">" removed, then CR LF written as "[br]"
    Stored,        // as stored, "<" and ">" escaped
};

// Where the next byte of a song's block goes, in room made for the whole block beforehand (an
// export writes whole catalogues: one piece at a time would cost more than the text). The block
// is written in code page 1252 as it is composed, with no text of it kept in between.
struct Cursor {
    char* at;

    // A character as code page 1252 has it; one it lacks as "?".
    void put(char16_t u) {
        const int byte = cp1252Byte(u);
        *at++ = byte >= 0 ? char(byte) : '?';
    }
    // Characters that are their own bytes in code page 1252: ASCII and Latin-1's upper half (the
    // tags, the defaults of Null columns, the runs that no treatment changes).
    void put(QStringView text) {
        const char16_t* in = text.utf16();
        const char16_t* const end = in + text.size();
        char* to = at; // a store through `at` itself could change it, as the compiler sees it
        while (in != end)
            *to++ = char(*in++);
        at = to;
    }
};

// Writes a stored text treated for the file, in one pass and without copies of it (an export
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
    TreatedText(Cursor& out, Treatment treatment) : m_out(out), m_treatment(treatment) {}

    void append(QStringView stored) {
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

    void put(char16_t u) { m_out.put(u); }
    void put(QStringView text) { m_out.put(text); }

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
            put(u); // the replacement for the last three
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

    Cursor& m_out;
    const Treatment m_treatment;
    bool m_carriageReturn = false;        // a CR whose LF may follow
    std::optional<QChar> m_highSurrogate; // one whose low surrogate may follow
};

// Each stored character gives at most eight bytes ("&#65535;"; a pair of surrogates gives ten).
constexpr qsizetype mostPerCharacter = 8;
// A block's tags, line breaks, the defaults of Null columns and a category's digits together.
constexpr qsizetype mostAroundTexts = 512;
constexpr qsizetype mostAroundTheme = 48;

void putField(Cursor& out, QStringView indent, QStringView tag, QStringView content) {
    out.put(indent);
    out.put(u'<');
    out.put(tag);
    out.put(u'>');
    out.put(content);
    out.put(u"</");
    out.put(tag);
    out.put(u'>');
    out.put(crlf);
}

constexpr QStringView fieldIndent = u"       ";

// A field holding a column's text treated, or the given text for a Null.
class Field {
public:
    Field(QStringView tag, const QVariant& column, QStringView ifNull, Treatment treatment)
        : m_tag(tag), m_null(column.isNull()), m_text(m_null ? QString() : column.toString()),
          m_ifNull(ifNull), m_treatment(treatment) {}

    qsizetype room() const { return mostPerCharacter * m_text.size(); }

    void put(Cursor& out, QStringView indent = fieldIndent) const {
        out.put(indent);
        out.put(u'<');
        out.put(m_tag);
        out.put(u'>');
        if (m_null)
            out.put(m_ifNull);
        else
            TreatedText(out, m_treatment).append(m_text);
        out.put(u"</");
        out.put(m_tag);
        out.put(u'>');
        out.put(crlf);
    }

private:
    QStringView m_tag;
    bool m_null;
    QString m_text;
    QStringView m_ifNull;
    Treatment m_treatment;
};

// The category in decimal digits; a real that holds a whole number too; "1" for a Null.
QString categoriaDigits(const QVariant& value) {
    if (value.isNull())
        return u"1"_s;
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        if (std::isfinite(number) && number == std::floor(number) && std::abs(number) < 1e15)
            return QString::number(qint64(number));
    }
    return QString();
}

} // namespace

QByteArray exchangeFileStart() {
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\r\n<musicas>\r\n"_ba;
}

QByteArray exchangeFileEnd() {
    return "</musicas>"_ba;
}

void appendSongBlock(QByteArray& bytes, const ExportSong& song) {
    const Field fields[] = {
        {u"titulo", song.titulo, u"Sem Título", Treatment::Brackets},
        {u"referencia", song.referencia, u"Sem Referência", Treatment::Brackets},
        {u"letra1", song.musica, u"Sem Letra", Treatment::BracketsLines},
        {u"letra2", song.musica2, u"Sem Letra", Treatment::BracketsLines},
        {u"tom", song.tom, u"C", Treatment::Stored},
        {u"variacao", song.variacao, u"", Treatment::Stored}};
    const QString digits = categoriaDigits(song.categoria);
    const std::optional<Field> categoria =
        digits.isEmpty() ? std::optional<Field>(std::in_place, u"categoria", song.categoria, u"",
                                                Treatment::Stored)
                         : std::nullopt;
    QList<Field> temas;
    temas.reserve(song.temas.size());
    for (const QVariant& descricao : song.temas)
        temas.append(Field(u"descricao", descricao, u"", Treatment::Stored));

    // Room for the longest block the song can give, then the text is cut to what was written.
    qsizetype room = mostAroundTexts + (categoria ? categoria->room() : 0);
    for (const Field& field : fields)
        room += field.room();
    for (const Field& tema : temas)
        room += mostAroundTheme + tema.room();
    const qsizetype start = bytes.size();
    bytes.resize(start + room);
    char* const base = bytes.data();
    Cursor out{base + start};

    out.put(u"   <musica>");
    out.put(crlf);
    for (const Field& field : fields)
        field.put(out);
    if (categoria)
        categoria->put(out);
    else
        putField(out, fieldIndent, u"categoria", digits);
    out.put(u"       <temas>");
    out.put(crlf);
    for (const Field& tema : temas)
        tema.put(out, u"           ");
    out.put(u"       </temas>");
    out.put(crlf);
    out.put(u"   </musica>");
    out.put(crlf);
    Q_ASSERT(out.at <= base + start + room);
    bytes.resize(out.at - base);
}
