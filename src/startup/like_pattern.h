#pragma once
// The LIKE of the program's statements: "%" any run of characters, "_" one character, an
// optional escape character, letter case ignored (accented letters included) and accents kept.
// A pattern is parsed and folded once; each text is folded as it is scanned, without allocating.
#include <QByteArrayView>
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

    bool matchesGeneral(const char32_t* text, size_t size) const;
    bool matchesAnchored(const unsigned char* s, const unsigned char* end, size_t first,
                         size_t last, const unsigned char** after) const;
    bool matchesContains(const unsigned char* s, const unsigned char* end) const;

    char32_t m_escape;
    std::vector<Token> m_tokens;
    Shape m_shape = Shape::General;
    std::array<bool, 256> m_startsCandidate{}; // Contains: bytes that may begin the first literal
    std::vector<char32_t> m_folded;            // General: the text, reused from row to row
};

} // namespace db
