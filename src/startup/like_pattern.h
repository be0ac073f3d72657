#pragma once
// The LIKE of the program's statements: "%" any run of characters, "_" one character, an
// optional escape character, letter case ignored (accented letters included) and accents kept.
// A pattern is parsed and folded once; each text is folded as it is scanned, without allocating.
#include <QByteArrayView>
#include <QtGlobal>
#include <array>
#include <vector>

namespace db {

// True when the bytes are UTF-8 that decodes whole (no overlong form, surrogate, code above
// U+10FFFF or cut sequence).
bool isValidUtf8(QByteArrayView bytes);

// The case folding of one character that LIKE and the NOCASE collation's tie-break use.
char32_t foldCase(char32_t c);

class LikePattern {
public:
    // The pattern as UTF-8; `escape` 0 for none.
    LikePattern(QByteArrayView pattern, char32_t escape);

    char32_t escape() const { return m_escape; }
    // The text as UTF-8 (any bytes: what does not decode counts as the replacement character).
    bool matches(QByteArrayView text);

private:
    enum class Kind : unsigned char { Literal, AnyOne, AnyRun };
    struct Token {
        Kind kind;
        char32_t code; // folded, for a literal
    };
    // Exact: no "%"; Prefix: one "%" at the end; Contains: "%", characters starting with a
    // literal, "%"; General: anything else.
    enum class Shape { Exact, Prefix, Contains, General };

    // Undecodable: the text holds bytes that do not decode, met before the answer was known.
    enum class Answer { No, Yes, Undecodable };

    bool matchesGeneral(const char32_t* text, size_t size) const;
    // Decodes strictly as it scans, so only the bytes scanned need to decode.
    Answer matchesDecoding(const unsigned char* begin, const unsigned char* end);
    Answer matchesAnchored(const unsigned char* s, const unsigned char* end, size_t first,
                           size_t last, const unsigned char** after) const;
    Answer matchesContains(const unsigned char* s, const unsigned char* end) const;

    char32_t m_escape;
    std::vector<Token> m_tokens;
    Shape m_shape = Shape::General;
    // Contains: characters of one or two UTF-8 bytes that begin the first literal.
    std::array<bool, 0x800> m_startsCandidate{};
    // Contains: those bytes repeated eight times; 0x80 bytes (no ASCII word holds them) for none.
    std::array<quint64, 2> m_firstBytes{0x8080808080808080ull, 0x8080808080808080ull};
    std::vector<char32_t> m_folded; // General: the text, reused from row to row
};

} // namespace db
