#include "exchange/exchange_writer.h"

#include "platform/cp1252.h"

#include <QMetaType>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString crlf = u"\r\n"_s;

// XML 1.0 forbids the C0 controls other than TAB, LF and CR: one pasted into a song would make
// a file that every reader refuses.
QString withoutForbidden(const QString& text) {
    QString kept = text;
    kept.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r';
    });
    return kept;
}

QString withoutBrackets(QString text) {
    text.remove(u'<');
    text.remove(u'>');
    return text;
}

QString ampersandsEscaped(QString text) {
    text.replace(u'&', u"&amp;"_s);
    return text;
}

QString markupEscaped(const QString& text) {
    QString escaped = ampersandsEscaped(text);
    escaped.replace(u'<', u"&lt;"_s);
    escaped.replace(u'>', u"&gt;"_s);
    return escaped;
}

// A character that code page 1252 lacks is written as a numeric character reference, so the
// file keeps one byte per character and every reader gives the character back. A lone
// surrogate, U+FFFE and U+FFFF are no XML characters, and no reference may name them: they stay
// and are written as the code page's replacement.
QString withReferences(const QString& text) {
    if (fitsCp1252(text))
        return text;
    QString written;
    written.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // One reference for the character, never one per surrogate.
            code = QChar::surrogateToUcs4(c, text[i + 1]);
            ++i;
        } else if (fitsCp1252(c) || c.isSurrogate() || code == 0xFFFE || code == 0xFFFF) {
            written += c;
            continue;
        }
        written += u"&#"_s + QString::number(code) + u';';
    }
    return written;
}

enum class Treatment {
    Brackets,      // "<" and ">" removed
    BracketsLines, // "<" and ">" removed, then CR LF written as "[br]"
    Stored,        // as stored, "<" and ">" escaped
};

QString escaped(const QString& stored, Treatment treatment) {
    QString text = withoutForbidden(stored);
    switch (treatment) {
    case Treatment::Brackets:
        return ampersandsEscaped(withoutBrackets(text));
    case Treatment::BracketsLines:
        text = withoutBrackets(text);
        text.replace(u"\r\n"_s, u"[br]"_s);
        return ampersandsEscaped(text);
    case Treatment::Stored:
        break;
    }
    return markupEscaped(text);
}

// The references come after the escapes, whose "&" they must not get.
QString treated(const QString& stored, Treatment treatment) {
    return withReferences(escaped(stored, treatment));
}

// The category in decimal digits; a real that holds a whole number too.
QString categoriaText(const QVariant& value) {
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        if (std::isfinite(number) && number == std::floor(number) && std::abs(number) < 1e15)
            return QString::number(qint64(number));
    }
    return withReferences(markupEscaped(withoutForbidden(value.toString())));
}

void appendField(QString& text, const QString& tag, const QString& content) {
    text += u"       <"_s + tag + u'>' + content + u"</"_s + tag + u'>' + crlf;
}

void appendField(QString& text, const QString& tag, const QVariant& column, const QString& ifNull,
                 Treatment treatment) {
    appendField(text, tag, column.isNull() ? ifNull : treated(column.toString(), treatment));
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
    appendField(text, u"titulo"_s, song.titulo, u"Sem Título"_s, Treatment::Brackets);
    appendField(text, u"referencia"_s, song.referencia, u"Sem Referência"_s, Treatment::Brackets);
    appendField(text, u"letra1"_s, song.musica, u"Sem Letra"_s, Treatment::BracketsLines);
    appendField(text, u"letra2"_s, song.musica2, u"Sem Letra"_s, Treatment::BracketsLines);
    appendField(text, u"tom"_s, song.tom, u"C"_s, Treatment::Stored);
    appendField(text, u"variacao"_s, song.variacao, QString(), Treatment::Stored);
    appendField(text, u"categoria"_s,
                song.categoria.isNull() ? u"1"_s : categoriaText(song.categoria));
    text += u"       <temas>"_s + crlf;
    for (const QVariant& descricao : song.temas)
        text +=
            u"           <descricao>"_s +
            (descricao.isNull() ? QString() : treated(descricao.toString(), Treatment::Stored)) +
            u"</descricao>"_s + crlf;
    text += u"       </temas>"_s + crlf;
    text += u"   </musica>"_s + crlf;
}
