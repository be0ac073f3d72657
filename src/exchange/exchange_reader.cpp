#include "exchange/exchange_reader.h"

#include "platform/cp1252.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray utf8Mark("\xEF\xBB\xBF");

// The encoding the XML declaration names, lower case; "" when there is no declaration or it
// names none.
QString declaredEncoding(const QByteArray& bytes) {
    if (!bytes.startsWith("<?xml") || bytes.size() < 6 || !QChar::isSpace(uchar(bytes.at(5))))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return {};
    static const QRegularExpression encoding(u"\\sencoding\\s*=\\s*([\"'])([^\"']*)\\1"_s);
    const QRegularExpressionMatch match =
        encoding.match(QString::fromLatin1(bytes.constData(), end));
    return match.hasMatch() ? match.captured(2).toLower() : QString();
}

// The bytes decoded by the encoding, or nothing when they are not valid in it.
std::optional<QString> decoded(QStringDecoder& decoder, QByteArrayView bytes) {
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> validUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return decoded(decoder, bytes);
}

// The UTF-16 encoding the byte-order mark names, if the bytes start with one.
std::optional<QStringDecoder::Encoding> utf16Mark(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder::Utf16BE;
    return std::nullopt;
}

// The bytes in the encoding the declaration names, when the engine knows it and the bytes are
// valid in it and give the declaration back (a name such as UTF-16 on a file whose declaration
// reads as ASCII does not describe its bytes).
std::optional<QString> inDeclaredEncoding(const QString& encoding, const QByteArray& bytes) {
    QStringDecoder decoder(encoding.toLatin1().constData(), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    std::optional<QString> text = decoded(decoder, bytes);
    if (!text || !text->startsWith(u"<?xml"_s))
        return std::nullopt;
    return text;
}

// The engine's own name of an encoding, the same for all its aliases ("ISO-8859-1" for "latin1");
// "" for a name it does not know, and for many it decodes all the same (windows-874, TIS-620).
QString canonicalName(const QString& encoding) {
    const QStringDecoder decoder(encoding.toLatin1().constData());
    return decoder.isValid() ? QString::fromLatin1(decoder.name()) : QString();
}

// An exchange file nests four elements deep; other installations' files a few more.
constexpr int deepestNesting = 64;

// The seven fields, the six texts first; each is the first element of its name inside the song.
const std::array<QString, 7>& fieldNames() {
    static const std::array<QString, 7> names{u"titulo"_s,   u"referencia"_s, u"letra1"_s,
                                              u"letra2"_s,   u"tom"_s,        u"variacao"_s,
                                              u"categoria"_s};
    return names;
}
constexpr int categoriaField = 6;

// One song as the file holds it: each text is every character inside its element, blanks
// included, references resolved (a DOM would drop a text of blanks only).
class SongTexts {
public:
    void startElement(QStringView name, int depth) {
        for (int i = 0; i < int(fieldNames().size()); ++i)
            if (!m_fields[i] && name == fieldNames()[i]) {
                m_fields[i] = QString();
                m_open.append({i, depth});
            }
        // The themes are the child elements of the first "temas", whatever their names.
        if (m_temasDepth > 0 && depth == m_temasDepth + 1) {
            m_temas->append(QString());
            m_temaDepth = depth;
        }
        if (!m_temas && name == u"temas") {
            m_temas = QStringList();
            m_temasDepth = depth;
        }
    }
    void characters(QStringView text) {
        for (const auto& [field, depth] : m_open)
            *m_fields[field] += text;
        if (m_temaDepth > 0)
            m_temas->last() += text;
    }
    void endElement(int depth) {
        m_open.removeIf([depth](const std::pair<int, int>& open) { return open.second == depth; });
        if (m_temaDepth == depth)
            m_temaDepth = 0;
        if (m_temasDepth == depth)
            m_temasDepth = 0;
    }

    // Nothing when a field or "temas" is missing, or "categoria" is no 16-bit integer.
    std::optional<ExchangeSong> song() const {
        if (!m_temas || !std::all_of(m_fields.begin(), m_fields.end(),
                                     [](const std::optional<QString>& f) { return bool(f); }))
            return std::nullopt;
        bool number = false;
        const short category = m_fields[categoriaField]->trimmed().toShort(&number);
        if (!number)
            return std::nullopt;
        ExchangeSong read{Converte_Texto(*m_fields[0]),
                          Converte_Texto(*m_fields[1]),
                          Converte_Texto(*m_fields[2]),
                          Converte_Texto(*m_fields[3]),
                          Converte_Texto(*m_fields[4]),
                          Converte_Texto(*m_fields[5]),
                          category,
                          {}};
        for (const QString& tema : *m_temas)
            read.temas.append(Converte_Texto(tema));
        return read;
    }

private:
    std::array<std::optional<QString>, 7> m_fields;
    QList<std::pair<int, int>> m_open; // fields being read, with the depth of their element
    std::optional<QStringList> m_temas;
    int m_temasDepth = 0; // of the first "temas" while it is open
    int m_temaDepth = 0;  // of the theme being read
};

// Every child element of the root one song. Refused as a whole: not well-formed, a DOCTYPE
// (nothing is ever fetched or expanded from one), elements nested deeper than any exchange file
// needs, and a song that SongTexts does not give.
std::optional<QList<ExchangeSong>> readSongs(const QString& text) {
    QXmlStreamReader scan(text);
    scan.setNamespaceProcessing(false);
    QList<ExchangeSong> songs;
    std::optional<SongTexts> song;
    int depth = 0;
    while (!scan.atEnd()) {
        switch (scan.readNext()) {
        case QXmlStreamReader::DTD:
            return std::nullopt;
        case QXmlStreamReader::StartElement:
            if (++depth > deepestNesting)
                return std::nullopt;
            if (depth == 2)
                song.emplace();
            else if (depth > 2)
                // The whole name: without namespaces, "x:titulo" is not "titulo".
                song->startElement(scan.qualifiedName(), depth);
            break;
        case QXmlStreamReader::Characters:
            if (depth > 2)
                song->characters(scan.text());
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 2) {
                std::optional<ExchangeSong> read = song->song();
                if (!read)
                    return std::nullopt;
                songs.append(std::move(*read));
            } else if (depth > 2) {
                song->endElement(depth);
            }
            --depth;
            break;
        default:
            break;
        }
    }
    if (scan.hasError())
        return std::nullopt;
    return songs;
}

} // namespace

QString Converte_Texto(const QString& Texto) {
    QString text = Texto;
    text.replace(u"[br]"_s, u"\r\n"_s);
    return text;
}

QString decodeExchangeBytes(const QByteArray& bytes) {
    // Bytes that are not valid in the encoding chosen are read as code page 1252 (a UTF-16
    // file so read holds NUL characters, which no parse accepts).
    if (const std::optional<QStringDecoder::Encoding> utf16 = utf16Mark(bytes)) {
        QStringDecoder decoder(*utf16, QStringDecoder::Flag::Stateless);
        return decoded(decoder, QByteArrayView(bytes).sliced(2)).value_or(fromCp1252(bytes));
    }
    const bool marked = bytes.startsWith(utf8Mark);
    const QByteArray body = marked ? bytes.sliced(utf8Mark.size()) : bytes;
    const QString encoding = declaredEncoding(body);
    const QString name = encoding.isEmpty() ? QString() : canonicalName(encoding);
    std::optional<QString> text;
    if (marked || encoding.isEmpty() || name == u"UTF-8")
        text = validUtf8(body);
    else if (name != u"ISO-8859-1" && name != u"windows-1252")
        // Whether it knows the name is the decoder's to say, not whether it has one for it.
        text = inDeclaredEncoding(encoding, body);
    return text ? *text : fromCp1252(body);
}

std::optional<QList<ExchangeSong>> readExchangeFile(const QByteArray& bytes) {
    // Decoded here and handed over as text: given bytes, the parser would decode by the
    // declaration and read 1252's curly quotes as C1 controls.
    return readSongs(decodeExchangeBytes(bytes));
}
