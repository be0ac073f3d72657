#pragma once
// What the importer takes from an exchange file: any root, every child element of the root one
// song, each field the first element of its name inside the song, the themes the child elements
// of the first "temas".
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ExchangeSong {
    // The six texts with every "[br]" already a CR LF.
    QString titulo;
    QString referencia;
    QString letra1;
    QString letra2;
    QString tom;
    QString variacao;
    qint16 categoria = 0;
    QStringList temas; // theme descriptions, in file order
};

// Every "[br]" (exactly so, lower case) becomes CR LF.
QString Converte_Texto(const QString& Texto);

// The file's bytes as text. UTF-16 by its byte-order mark. UTF-8 when the bytes start with a
// UTF-8 byte-order mark, when the declaration names UTF-8 or no encoding, or when there is no
// declaration (XML's default), unless the bytes are not valid UTF-8. Any other encoding the
// declaration names by that encoding, when it is known and the bytes are valid in it. Code page
// 1252 otherwise, ISO-8859-1, windows-1252 and their aliases included (the writer's own files
// declare ISO-8859-1 and hold 1252 bytes).
QString decodeExchangeBytes(const QByteArray& bytes);

// The file's songs, or nothing when the file is refused as a whole: not well-formed XML, a
// DOCTYPE (nothing is ever fetched or expanded from one), elements nested more than 64 deep, a
// song lacking one of the seven fields or "temas", or a "categoria" that is not a 16-bit integer.
std::optional<QList<ExchangeSong>> readExchangeFile(const QByteArray& bytes);
