// The LIKE matcher against the one it replaced (kept here as the reference), over random
// patterns and texts: letter case, accented letters, characters that fold to ASCII, "%", "_",
// escapes, bytes that do not decode; directly and through statements, where the parsed pattern
// is kept from row to row.
#include "startup/conexao.h"
#include "startup/funcoes.h"
#include "startup/like_pattern.h"
#include "startup/sql_text.h"
#include "support/test_database.h"

#include <QRandomGenerator>
#include <QTest>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// The matcher as it was: the whole pattern and text decoded and folded character by character.
char32_t referenceFold(char32_t c) {
    // Folds one character to one character, so a sharp s can never match "ss", while KELVIN SIGN
    // does match k.
    return QChar::toCaseFolded(c);
}

// Greedy match that remembers only the latest "%". On a mismatch it goes back there and lets that
// "%" take one more character; earlier ones need no second try. An escape of 0 means that there is
// none. For "%ab" against "aab", the first try fails at the second a, the "%" then takes one a,
// and "ab" matches the rest.
bool referenceMatch(const std::u32string& pattern, const std::u32string& text, char32_t escape) {
    size_t p = 0;
    size_t t = 0;
    size_t starPattern = std::u32string::npos;
    size_t starText = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            const char32_t c = pattern[p];
            // Tested before the literal comparison, so "%" is a wildcard even where the text holds
            // a "%" too. When "%" is itself the escape, it is never a wildcard.
            if (c == U'%' && !(escape && c == escape)) {
                starPattern = ++p;
                starText = t;
                continue;
            }
            // An escape at the very end has nothing to escape and is compared as itself: with
            // escape "!", the pattern "a!" matches the text "a!".
            const bool escaped = escape && c == escape && p + 1 < pattern.size();
            const char32_t literal = escaped ? pattern[p + 1] : c;
            if ((!escaped && c == U'_') || referenceFold(literal) == referenceFold(text[t])) {
                p += escaped ? 2 : 1;
                ++t;
                continue;
            }
        }
        if (starPattern == std::u32string::npos)
            return false;
        p = starPattern;
        // Moves the start of the retry forward by one on each mismatch, which is what makes the
        // loop end.
        t = ++starText;
    }
    // The text is used up, so only wildcards that can match nothing may remain: "a%%" still
    // matches "a".
    while (p < pattern.size() && pattern[p] == U'%' && !(escape && pattern[p] == escape))
        ++p;
    return p == pattern.size();
}

// Works in whole code points, so that "_" takes a four-byte character as one.
std::u32string codesOf(const QByteArray& utf8) {
    const QList<uint> codes = db::utf8Text(utf8.constData(), utf8.size()).toUcs4();
    return std::u32string(codes.begin(), codes.end());
}

bool reference(const QByteArray& pattern, const QByteArray& text, char32_t escape) {
    return referenceMatch(codesOf(pattern), codesOf(text), escape);
}

// Pieces texts and patterns are made of: ASCII, accented letters in both cases, characters that
// fold to ASCII letters (KELVIN SIGN, LONG S), sharp s, a four-byte character, the byte order
// mark, and bytes that do not decode (cut, overlong, surrogate, stray).
const QList<QByteArray>& textPieces() {
    // The order matters: randomText() takes the first 22 pieces, up to "!", as those that decode.
    // Neighbours can also join, as when the cut "\xc3" is followed by "\x80" and the two form a
    // valid letter.
    static const QList<QByteArray> pieces{"a",
                                          "A",
                                          "b",
                                          "k",
                                          "K",
                                          "s",
                                          "S",
                                          " ",
                                          "1",
                                          "\xc3\xa1", // á
                                          "\xc3\x81",
                                          "\xc3\xa7",
                                          "\xc3\x87",
                                          "\xc3\xa3",
                                          "\xc3\x83", // Á ç Ç ã Ã
                                          "\xe2\x84\xaa",
                                          "\xc5\xbf",
                                          "\xc3\x9f",
                                          "\xe1\xba\x9e",
                                          "\xf0\x9f\x8e\xb5", // K ſ ß ẞ 🎵
                                          "\xef\xbb\xbf",
                                          "!",
                                          "\xc3",
                                          "\xe0\x80\x80",
                                          "\xed\xa0\x80",
                                          "\xff",
                                          "\x80",
                                          "\xef\xbf\xbe"};
    return pieces;
}

QByteArray randomText(QRandomGenerator& random, int maxLength, bool decodable) {
    QByteArray text;
    // The upper bound of bounded() is exclusive, hence the + 1. The length counts pieces, not
    // bytes, and may be 0.
    const int length = int(random.bounded(maxLength + 1));
    const int pieces = decodable ? 22 : int(textPieces().size());
    for (int i = 0; i < length; ++i)
        text += textPieces()[int(random.bounded(pieces))];
    return text;
}

QByteArray randomPattern(QRandomGenerator& random, bool decodable) {
    QByteArray pattern;
    const int length = int(random.bounded(7));
    for (int i = 0; i < length; ++i) {
        // Of ten picks, two give "%", one gives "_" and seven give at most one piece, which may be
        // empty.
        const int pick = int(random.bounded(10));
        if (pick < 2)
            pattern += '%';
        else if (pick < 3)
            pattern += '_';
        else
            pattern += randomText(random, 1, decodable);
    }
    // The common shapes often, so that each fast path meets many texts.
    switch (random.bounded(4)) {
    case 0:
        return '%' + pattern + '%';
    case 1:
        return pattern + '%';
    // Covers two of the four draws, so half of the patterns stay as they were built.
    default:
        return pattern;
    }
}

char32_t randomEscape(QRandomGenerator& random) {
    // Three of the seven draws mean no escape. The wildcards as escapes reach the special cases of
    // the reference, and "ç" is an escape longer than one byte.
    static const char32_t escapes[]{0, 0, 0, U'!', U'%', U'_', U'ç'};
    return escapes[random.bounded(7)];
}

} // namespace

// Each test asks the new code and the reference the same question and compares the answers. The
// matcher is called directly on random bytes, then with matches placed at chosen offsets, and at
// last through LIKE in SQL statements. The character fold is compared by itself, so that a
// difference there can be told from one in the matching.
class tst_LikePattern : public QObject {
    Q_OBJECT

private slots:
    void sameAnswersAsBefore_data() {
        QTest::addColumn<bool>("decodable");
        QTest::newRow("texts that decode") << true;
        QTest::newRow("bytes that do not decode too") << false;
    }
    void sameAnswersAsBefore() {
        QFETCH(bool, decodable);
        // Fixed seeds make each run draw the same cases, so a failure can be repeated.
        QRandomGenerator random(decodable ? 11 : 12);
        int matched = 0;
        for (int round = 0; round < 4000; ++round) {
            const QByteArray patternBytes = randomPattern(random, decodable);
            const char32_t escape = randomEscape(random);
            db::LikePattern pattern(patternBytes, escape);
            // One pattern over many texts, as a statement uses it.
            for (int i = 0; i < 12; ++i) {
                QByteArray text = randomText(random, 12, decodable);
                // Four of the twelve texts contain the pattern with "%" removed and "_" filled by
                // x, between random ends. Purely random texts would seldom match a longer pattern.
                if (i % 3 == 0) // texts that hold the pattern's letters
                    text += QByteArray(patternBytes).replace('%', "").replace('_', "x") +
                            randomText(random, 3, decodable);
                const bool expected = reference(patternBytes, text, escape);
                matched += expected;
                QVERIFY2(pattern.matches(text) == expected,
                         qPrintable(u"pattern «%1» escape %2 text «%3»: expected %4"_s.arg(
                             QString::fromLatin1(patternBytes.toHex(' ')), QString::number(escape),
                             QString::fromLatin1(text.toHex(' ')),
                             expected ? u"match"_s : u"no match"_s)));
            }
        }
        // Both answers came up often enough for the comparison to mean something.
        QVERIFY(matched > 2000);
        // There are 4000 * 12 = 48000 comparisons, so both answers must come up more than 2000
        // times.
        QVERIFY(matched < 4000 * 12 - 2000);
    }

    void containsAtEveryPlaceOfTheWordScan_data() {
        QTest::addColumn<QByteArray>("pattern");
        QTest::newRow("an ASCII letter") << QByteArray("%k%");
        QTest::newRow("a two-byte letter") << QByteArray("%\xc3\xa7%"); // ç
        QTest::newRow("a letter that others fold to") << QByteArray("%s%");
        QTest::newRow("a word") << QByteArray("%ka\xc3\xa7%");
    }
    void containsAtEveryPlaceOfTheWordScan() {
        // One character, then the rest of a word, at every offset of two eight-byte words.
        QFETCH(QByteArray, pattern);
        // Whole matches in both cases, characters that fold to k or s, a lone lead byte, and "ká",
        // which starts like the word but ends differently.
        const QList<QByteArray> pieces{
            "K",    "k",          "\xc3\xa7",   "\xc3\x87", "\xc5\xbf", "\xe2\x84\xaa",
            "\xc3", "ka\xc3\xa7", "KA\xc3\x87", "k\xc3\xa1"};
        db::LikePattern like(pattern, 0);
        for (const QByteArray& piece : pieces)
            for (int before = 0; before < 16; ++before) {
                // The filler letters x and y occur in none of the patterns, so only the piece can
                // match. With 7 letters before it, a two-byte piece covers bytes 7 and 8 and
                // straddles the two words.
                const QByteArray text =
                    QByteArray(before, 'x') + piece + QByteArray(16 - before, 'y');
                QVERIFY2(like.matches(text) == reference(pattern, text, 0),
                         qPrintable(QString::fromLatin1(text.toHex(' '))));
            }
    }

    void foldingAgreesWithTheCharacterFold() {
        // Covers the first three Unicode planes, 0 to 0x2FFFF, surrogates included.
        for (char32_t c = 0; c < 0x30000; ++c)
            QCOMPARE(db::foldCase(c), referenceFold(c));
    }

    void sameAnswersThroughStatements_data() {
        QTest::addColumn<bool>("constantPattern");
        QTest::newRow("one pattern for every row (kept between rows)") << true;
        QTest::newRow("a pattern per row") << false;
    }
    void sameAnswersThroughStatements() {
        QFETCH(bool, constantPattern);
        // Has to be built before Funcoes::Conexao is dereferenced and, being declared first,
        // outlives the reference and the recordsets.
        TestDatabase database;
        db::Conexao& conexao = *Funcoes::Conexao;
        conexao.Execute(u"CREATE TABLE PAR (ID INTEGER PRIMARY KEY, TEXTO TEXT, PADRAO TEXT)"_s);
        QRandomGenerator random(constantPattern ? 21 : 22);
        for (int round = 0; round < 40; ++round) {
            const char32_t escape = randomEscape(random);
            // Only pieces that decode are used here, because patterns and texts travel as QString
            // inside the SQL.
            const QByteArray patternBytes = randomPattern(random, true);
            const QString patternText = db::utf8Text(patternBytes.constData(), patternBytes.size());
            // The IDs 0 to 39 are used again in each round, and the primary key would refuse
            // duplicates.
            conexao.Execute(u"DELETE FROM PAR"_s);
            QList<bool> expected;
            for (int i = 0; i < 40; ++i) {
                const QByteArray ownPattern =
                    constantPattern ? patternBytes : randomPattern(random, true);
                QByteArray text = randomText(random, 10, true);
                // Every second text ends with its own pattern, wildcards included, so that matches
                // are not rare.
                if (i % 2)
                    text += ownPattern;
                conexao.Execute(
                    u"INSERT INTO PAR (ID, TEXTO, PADRAO) VALUES ("_s + QString::number(i) +
                    u", "_s + sqlQuote(db::utf8Text(text.constData(), text.size())) + u", "_s +
                    sqlQuote(db::utf8Text(ownPattern.constData(), ownPattern.size())) + u")"_s);
                expected.append(reference(ownPattern, text, escape));
            }
            // A literal is the same for all rows, while the PADRAO column can bring a new pattern
            // with each row, which a pattern kept from the row before must not answer for.
            const QString against = constantPattern ? sqlQuote(patternText) : u"PADRAO"_s;
            // An escape of 0 leaves the ESCAPE clause out altogether.
            const QString escapeClause =
                escape ? u" ESCAPE "_s + sqlQuote(QString::fromUcs4(&escape, 1)) : QString();
            db::Recordset rows = conexao.Execute(u"SELECT ID, TEXTO LIKE "_s + against +
                                                 escapeClause + u" FROM PAR ORDER BY ID"_s);
            // ORDER BY ID makes row i line up with expected[i]. Fields are counted from 0, so
            // field 1 is the LIKE result.
            for (int i = 0; i < 40; ++i, rows.MoveNext())
                QCOMPARE(rows.Fields(1).toInt() == 1, expected[i]);
        }
    }
};

QTEST_GUILESS_MAIN(tst_LikePattern)
#include "tst_like_pattern.moc"
