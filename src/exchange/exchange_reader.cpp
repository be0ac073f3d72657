#include "exchange/exchange_reader.h"

#include "platform/cp1252.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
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
// "" for a name it does not know.
QString canonicalName(const QString& encoding) {
    const QStringDecoder decoder(encoding.toLatin1().constData());
    return decoder.isValid() ? QString::fromLatin1(decoder.name()) : QString();
}

// An exchange file nests four elements deep; other installations' files a few more.
constexpr int deepestNesting = 64;

// What the DOM never sees: a DOCTYPE, and elements nested deeper than any exchange file needs
// (Qt's DOM takes quadratic time over the depth, so a small file of nested tags would hang the
// import). Errors are left to the parse, which reads the text the same way.
bool refusedByScan(const QString& text) {
    QXmlStreamReader scan(text);
    scan.setNamespaceProcessing(false);
    int depth = 0;
    while (!scan.atEnd()) {
        switch (scan.readNext()) {
        case QXmlStreamReader::DTD:
            return true;
        case QXmlStreamReader::StartElement:
            if (++depth > deepestNesting)
                return true;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

QDomElement firstElement(const QDomElement& within, const QString& name) {
    return within.elementsByTagName(name).item(0).toElement();
}

const QStringList& textFields() {
    static const QStringList names{u"titulo"_s, u"referencia"_s, u"letra1"_s,
                                   u"letra2"_s, u"tom"_s,        u"variacao"_s};
    return names;
}

std::optional<ExchangeSong> readSong(const QDomElement& song) {
    std::array<QString, 6> texts;
    for (int i = 0; i < 6; ++i) {
        const QDomElement field = firstElement(song, textFields()[i]);
        if (field.isNull())
            return std::nullopt;
        texts[i] = Converte_Texto(field.text());
    }
    const QDomElement categoria = firstElement(song, u"categoria"_s);
    const QDomElement temas = firstElement(song, u"temas"_s);
    if (categoria.isNull() || temas.isNull())
        return std::nullopt;
    bool number = false;
    const short category = categoria.text().trimmed().toShort(&number);
    if (!number)
        return std::nullopt;

    ExchangeSong read{texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], category, {}};
    // Comments and other nodes that are not elements are passed over.
    for (QDomElement tema = temas.firstChildElement(); !tema.isNull();
         tema = tema.nextSiblingElement())
        read.temas.append(Converte_Texto(tema.text()));
    return read;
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
    else if (!name.isEmpty() && name != u"ISO-8859-1" && name != u"windows-1252")
        text = inDeclaredEncoding(encoding, body);
    return text ? *text : fromCp1252(body);
}

std::optional<QList<ExchangeSong>> readExchangeFile(const QByteArray& bytes) {
    // Decoded here and handed over as text: given bytes, the parser would decode by the
    // declaration and read 1252's curly quotes as C1 controls.
    const QString text = decodeExchangeBytes(bytes);
    if (refusedByScan(text))
        return std::nullopt;
    QDomDocument document;
    if (!document.setContent(text, false))
        return std::nullopt;
    QList<ExchangeSong> songs;
    const QDomElement root = document.documentElement();
    for (QDomElement song = root.firstChildElement(); !song.isNull();
         song = song.nextSiblingElement()) {
        std::optional<ExchangeSong> read = readSong(song);
        if (!read)
            return std::nullopt;
        songs.append(std::move(*read));
    }
    return songs;
}
