#include "platform/cp1252.h"

namespace {
// Bytes 0x80..0x9F; the rest of the page equals Latin-1.
constexpr char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

int cp1252Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (high[i] == c)
            return 0x80 + i;
    return -1;
}

QString fromCp1252(const QByteArray& bytes) {
    QString text;
    text.resize(bytes.size());
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b));
    }
    return text;
}

QByteArray toCp1252(const QString& text, char replacement) {
    // Never more bytes than characters: written in place, then cut to what was written (an
    // export encodes a whole catalogue).
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    const QChar* in = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i].unicode();
        const int b = cp1252Byte(c);
        if (b >= 0) {
            *out++ = char(b);
        } else {
            *out++ = replacement;
            // A character outside the basic plane is one character, written once.
            if (QChar::isHighSurrogate(c) && i + 1 < size && in[i + 1].isLowSurrogate())
                ++i;
        }
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

bool fitsCp1252(const QString& text) {
    for (QChar c : text)
        if (cp1252Byte(c.unicode()) < 0)
            return false;
    return true;
}

bool fitsCp1252(QChar c) {
    return cp1252Byte(c.unicode()) >= 0;
}
