#include "startup/like_pattern.h"

#include "startup/conexao.h"

#include <QChar>
#include <QString>
#include <bit>
#include <cstring>

namespace db {

namespace {

using Byte = unsigned char;

// Characters of one or two UTF-8 bytes (nearly every one of a Portuguese text) fold by table.
constexpr char32_t tableEnd = 0x800;

const std::array<char32_t, tableEnd>& foldTable() {
    static const std::array<char32_t, tableEnd> table = [] {
        std::array<char32_t, tableEnd> made{};
        for (char32_t c = 0; c < tableEnd; ++c)
            made[c] = QChar::toCaseFolded(c);
        return made;
    }();
    return table;
}

inline char32_t fold(char32_t c) {
    if (c < 0x80)
        return c >= U'A' && c <= U'Z' ? c + 32 : c;
    if (c < tableEnd)
        return foldTable()[c];
    return QChar::toCaseFolded(c);
}

inline bool continuation(Byte b) {
    return (b & 0xC0) == 0x80;
}

// One character at s (s < end) as the strict decoder reads it; s moves past it. False, with s
// left alone, when the bytes there do not decode (overlong form, surrogate, code above U+10FFFF,
// cut sequence).
inline bool nextCode(const Byte*& s, const Byte* end, char32_t& c) {
    const Byte b = *s;
    if (b < 0x80) {
        c = b;
        ++s;
        return true;
    }
    if (b < 0xC2 || b > 0xF4)
        return false;
    if (b < 0xE0) {
        if (end - s < 2 || !continuation(s[1]))
            return false;
        c = (char32_t(b & 0x1F) << 6) | (s[1] & 0x3F);
        s += 2;
        return true;
    }
    if (b < 0xF0) {
        if (end - s < 3 || !continuation(s[1]) || !continuation(s[2]))
            return false;
        c = (char32_t(b & 0x0F) << 12) | (char32_t(s[1] & 0x3F) << 6) | (s[2] & 0x3F);
        if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        s += 3;
        return true;
    }
    if (end - s < 4 || !continuation(s[1]) || !continuation(s[2]) || !continuation(s[3]))
        return false;
    c = (char32_t(b & 0x07) << 18) | (char32_t(s[1] & 0x3F) << 12) | (char32_t(s[2] & 0x3F) << 6) |
        (s[3] & 0x3F);
    if (c < 0x10000 || c > 0x10FFFF)
        return false;
    s += 4;
    return true;
}

// The word scans read eight bytes as one number whose lowest byte comes first.
static_assert(std::endian::native == std::endian::little);

// Eight bytes at a time: a byte of the word equal to `repeated`'s bytes.
inline quint64 equalBytes(quint64 word, quint64 repeated) {
    const quint64 x = word ^ repeated;
    return (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
}

// True when every byte belongs to a character that decodes (no overlong form, surrogate or
// code above U+10FFFF, nothing cut off): then the scan's decoding and the strict decoder agree.
bool validUtf8(const Byte* s, const Byte* end) {
    while (s < end) {
        // Plain ASCII eight bytes at a time.
        while (end - s >= 8) {
            quint64 word;
            std::memcpy(&word, s, 8);
            if (word & 0x8080808080808080ull)
                break;
            s += 8;
        }
        if (s == end)
            return true;
        const Byte b = *s;
        if (b < 0x80) {
            ++s;
            continue;
        }
        if (b < 0xC2 || b > 0xF4)
            return false;
        const ptrdiff_t length = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (end - s < length)
            return false;
        for (ptrdiff_t i = 1; i < length; ++i)
            if (!continuation(s[i]))
                return false;
        if (length == 3) {
            const char32_t c = ((b & 0x0F) << 12) | ((s[1] & 0x3F) << 6);
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
                return false;
        } else if (length == 4) {
            const char32_t c = ((b & 0x07) << 18) | ((s[1] & 0x3F) << 12);
            if (c < 0x10000 || c > 0x10FFFF)
                return false;
        }
        s += length;
    }
    return true;
}

} // namespace

char32_t foldCase(char32_t c) {
    return fold(c);
}

bool isValidUtf8(QByteArrayView bytes) {
    const auto* begin = reinterpret_cast<const Byte*>(bytes.data());
    return validUtf8(begin, begin + bytes.size());
}

LikePattern::LikePattern(QByteArrayView pattern, char32_t escape) : m_escape(escape) {
    const QList<uint> codes = utf8Text(pattern.data(), pattern.size()).toUcs4();
    const size_t size = size_t(codes.size());
    for (size_t p = 0; p < size; ++p) {
        const char32_t c = codes[p];
        if (c == U'%' && !(escape && c == escape)) {
            // A run of "%" is one "%".
            if (m_tokens.empty() || m_tokens.back().kind != Kind::AnyRun)
                m_tokens.push_back({Kind::AnyRun, 0});
        } else if (escape && c == escape && p + 1 < size) {
            m_tokens.push_back({Kind::Literal, foldCase(codes[++p])});
        } else if (c == U'_') {
            m_tokens.push_back({Kind::AnyOne, 0});
        } else {
            m_tokens.push_back({Kind::Literal, foldCase(c)});
        }
    }
    size_t runs = 0;
    for (const Token& token : m_tokens)
        runs += token.kind == Kind::AnyRun;
    const size_t n = m_tokens.size();
    if (runs == 0)
        m_shape = Shape::Exact;
    else if (runs == 1 && m_tokens.back().kind == Kind::AnyRun)
        m_shape = Shape::Prefix;
    else if (runs == 2 && n >= 3 && m_tokens.front().kind == Kind::AnyRun &&
             m_tokens.back().kind == Kind::AnyRun && m_tokens[1].kind == Kind::Literal)
        m_shape = Shape::Contains;
    if (m_shape == Shape::Contains) {
        // A character of one or two bytes begins the first literal when it folds to it; a longer
        // one is decoded (and so checked) and compared.
        const char32_t first = m_tokens[1].code;
        for (char32_t c = 0; c < tableEnd; ++c)
            m_startsCandidate[c] = fold(c) == first;
        // At most two ASCII bytes (a letter's two cases); the word scan looks for them.
        size_t found = 0;
        for (int b = 0; b < 0x80 && found < m_firstBytes.size(); ++b)
            if (m_startsCandidate[b])
                m_firstBytes[found++] = 0x0101010101010101ull * quint64(b);
    }
}

// The tokens [first, last) against the characters from s: Yes with *after past them.
LikePattern::Answer LikePattern::matchesAnchored(const Byte* s, const Byte* end, size_t first,
                                                 size_t last, const Byte** after) const {
    for (size_t i = first; i < last; ++i) {
        if (s == end)
            return Answer::No;
        char32_t c;
        if (!nextCode(s, end, c))
            return Answer::Undecodable;
        if (m_tokens[i].kind == Kind::Literal && fold(c) != m_tokens[i].code)
            return Answer::No;
    }
    *after = s;
    return Answer::Yes;
}

LikePattern::Answer LikePattern::matchesContains(const Byte* s, const Byte* end) const {
    const char32_t first = m_tokens[1].code;
    const size_t last = m_tokens.size() - 1;
    while (s < end) {
        // Plain ASCII that cannot begin the literal, eight bytes at a time, up to the first byte
        // that is not.
        while (end - s >= 8) {
            quint64 word;
            std::memcpy(&word, s, 8);
            const quint64 stops = (word & 0x8080808080808080ull) |
                                  equalBytes(word, m_firstBytes[0]) |
                                  equalBytes(word, m_firstBytes[1]);
            if (stops) {
                s += std::countr_zero(stops) / 8;
                break;
            }
            s += 8;
        }
        if (s == end)
            break;
        const Byte b = *s;
        if (b < 0x80) {
            ++s;
            if (!m_startsCandidate[b])
                continue;
        } else if (b >= 0xC2 && b < 0xE0 && end - s >= 2 && continuation(s[1])) {
            const char32_t c = (char32_t(b & 0x1F) << 6) | (s[1] & 0x3F);
            s += 2;
            if (!m_startsCandidate[c])
                continue;
        } else {
            char32_t c;
            if (!nextCode(s, end, c))
                return Answer::Undecodable;
            if (fold(c) != first)
                continue;
        }
        const Byte* after = nullptr;
        const Answer rest = matchesAnchored(s, end, 2, last, &after);
        if (rest != Answer::No)
            return rest;
    }
    return Answer::No;
}

// Any pattern: only the last "%" is ever backtracked to, so the time stays proportional to the
// text times the pattern.
bool LikePattern::matchesGeneral(const char32_t* text, size_t size) const {
    const size_t n = m_tokens.size();
    size_t p = 0;
    size_t t = 0;
    size_t starPattern = size_t(-1); // the token just after the last "%"
    size_t starText = 0;             // where the text stood when that "%" was met
    while (t < size) {
        if (p < n) {
            const Token& token = m_tokens[p];
            if (token.kind == Kind::AnyRun) {
                starPattern = ++p;
                starText = t;
                continue;
            }
            if (token.kind == Kind::AnyOne || token.code == text[t]) {
                ++p;
                ++t;
                continue;
            }
        }
        if (starPattern == size_t(-1))
            return false;
        // Let the last "%" take one more character and try again from there.
        p = starPattern;
        t = ++starText;
    }
    while (p < n && m_tokens[p].kind == Kind::AnyRun)
        ++p;
    return p == n;
}

LikePattern::Answer LikePattern::matchesDecoding(const Byte* begin, const Byte* end) {
    const Byte* after = nullptr;
    switch (m_shape) {
    case Shape::Exact: {
        const Answer answer = matchesAnchored(begin, end, 0, m_tokens.size(), &after);
        return answer == Answer::Yes && after != end ? Answer::No : answer;
    }
    case Shape::Prefix:
        return matchesAnchored(begin, end, 0, m_tokens.size() - 1, &after);
    case Shape::Contains:
        return matchesContains(begin, end);
    case Shape::General:
        break;
    }
    m_folded.clear();
    for (const Byte* s = begin; s < end;) {
        char32_t c;
        if (!nextCode(s, end, c))
            return Answer::Undecodable;
        m_folded.push_back(foldCase(c));
    }
    return matchesGeneral(m_folded.data(), m_folded.size()) ? Answer::Yes : Answer::No;
}

bool LikePattern::matches(QByteArrayView text) {
    const auto* begin = reinterpret_cast<const Byte*>(text.data());
    const Answer answer = matchesDecoding(begin, begin + text.size());
    if (answer != Answer::Undecodable)
        return answer == Answer::Yes;
    // Rare (a text written by another tool): decoded as every text is read.
    m_folded.clear();
    for (const uint c : utf8Text(text.data(), text.size()).toUcs4())
        m_folded.push_back(foldCase(c));
    return matchesGeneral(m_folded.data(), m_folded.size());
}

} // namespace db
