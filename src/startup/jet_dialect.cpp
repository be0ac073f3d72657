// The Jet SQL features the program's statements use, registered on every connection: CDATE,
// Day, Month, Year, the concatenation JETCAT (Jet's "&"), and a NOCASE collation and LIKE that
// ignore letter case, accented letters included, and keep accents.
#include "startup/conexao.h"
#include "startup/like_pattern.h"

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unicode/ucol.h>
#include <unicode/uset.h>
#include <unordered_map>

namespace db {

namespace {

constexpr int functionFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY;

QString textArgument(sqlite3_value* value) {
    return utf8Text(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                    sqlite3_value_bytes(value));
}

void resultText(sqlite3_context* context, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    sqlite3_result_text(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// CDATE('dd/mm/yyyy') gives the stored form yyyy-mm-dd; an invalid day gives Null.
void cdate(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = textArgument(argv[0]).trimmed();
    QDate date = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
    if (!date.isValid())
        date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid()) {
        sqlite3_result_null(context);
        return;
    }
    resultText(context, date.toString(Qt::ISODate));
}

QDate dateArgument(sqlite3_value* value) {
    const QString text = textArgument(value).trimmed();
    QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
    return date;
}

template <int (QDate::*part)() const>
void datePart(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QDate date = dateArgument(argv[0]);
    if (!date.isValid()) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int(context, (date.*part)());
}

QByteArrayView bytesOf(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QByteArrayView(text, text ? sqlite3_value_bytes(value) : 0);
}

// Jet's "&": a Null part counts as empty, all parts Null give Null, a number gives its digits.
void concatenate(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // Joined as UTF-8 in one buffer kept from call to call; a text that does not decode is
    // read as every text is, its bad bytes becoming replacement characters.
    thread_local std::string text;
    text.clear();
    bool allNull = true;
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
            allNull = false;
            text += std::to_string(sqlite3_value_int64(argv[i]));
            break;
        case SQLITE_FLOAT:
            allNull = false;
            text += QString::number(sqlite3_value_double(argv[i]), 'g', 15).toStdString();
            break;
        default: {
            allNull = false;
            const QByteArrayView bytes = bytesOf(argv[i]);
            if (isValidUtf8(bytes))
                text.append(bytes.data(), size_t(bytes.size()));
            else
                text += textArgument(argv[i]).toStdString();
            break;
        }
        }
    }
    if (allNull)
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

QString textOf(std::string_view utf8) {
    return utf8Text(utf8.data(), qsizetype(utf8.size()));
}

QCollator& collator() {
    static QCollator instance = [] {
        QCollator c{QLocale(QLocale::Portuguese, QLocale::Brazil)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return instance;
}

// Sorting a result compares the same short texts many times over; their collation keys are kept
// (bounded) so that each comparison is a key comparison, not a collation run.
class SortKeyCache {
public:
    // Keys of both texts, or null when either is too long to keep. The map's nodes stay where
    // they are when it grows, so both stay valid until the next call.
    std::pair<const QCollatorSortKey*, const QCollatorSortKey*> find(std::string_view left,
                                                                     std::string_view right) {
        if (left.size() > maxCachedLength || right.size() > maxCachedLength)
            return {nullptr, nullptr};
        if (m_keys.size() + 2 > maxEntries)
            m_keys.clear();
        return {&keyOf(left), &keyOf(right)};
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    const QCollatorSortKey& keyOf(std::string_view utf8) {
        auto it = m_keys.find(utf8);
        if (it == m_keys.end())
            it = m_keys
                     .emplace(std::string(utf8),
                              collator().sortKey(utf8Text(utf8.data(), qsizetype(utf8.size()))))
                     .first;
        return it->second;
    }
    static constexpr size_t maxCachedLength = 256;
    static constexpr size_t maxEntries = 200000;
    std::unordered_map<std::string, QCollatorSortKey, Hash, std::equal_to<>> m_keys;
};

// Latin letters as the collator weighs them: every printable ASCII character is one collation
// element with a primary weight of its own (letter case ignored), and a precomposed accented
// letter is its base letter's weight followed by its accent's. For two texts made of such
// characters alone, comparing primary weights in turn, then accents in turn, gives the
// collator's answer (checked against it by the tests). Primary 0: any other character.
// A character that begins one of the collator's contractions ("l·" is one) may weigh otherwise
// beside what follows it.
struct LatinWeight {
    quint8 primary = 0;
    quint8 accent = 0; // 0: none, which comes before every accent
    bool startsContraction = false;
    // Begins a contraction whose second character is weighed too: even a run of weighed
    // characters may then not weigh one by one.
    bool startsWeighedContraction = false;
};
constexpr char32_t latinEnd = 0x180;

// Marks the characters below latinEnd that begin a contraction (or give the context of a
// prefixed mapping) of the ICU collator behind QCollator for the same locale. If its tables
// cannot be read, every character is marked, so that no comparison is cut short.
template <size_t N> void markContractionStarters(std::array<LatinWeight, N>& table) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* icu = ucol_open("pt_BR", &status);
    USet* contractions = uset_openEmpty();
    if (U_SUCCESS(status))
        ucol_getContractionsAndExpansions(icu, contractions, nullptr, true, &status);
    if (U_FAILURE(status)) {
        for (LatinWeight& weight : table)
            weight.startsContraction = weight.startsWeighedContraction = true;
    } else {
        for (int32_t i = 0; i < uset_getItemCount(contractions); ++i) {
            UChar32 first = 0, last = 0;
            UChar text[64];
            UErrorCode itemStatus = U_ZERO_ERROR;
            const int32_t length = uset_getItem(contractions, i, &first, &last, text,
                                                int32_t(std::size(text)), &itemStatus);
            if (length == 0) // a range of single characters is no contraction
                continue;
            // Even a string too long for the buffer has its first units there.
            if (text[0] >= N)
                continue;
            table[text[0]].startsContraction = true;
            if (length > 1 && text[1] < N && table[text[1]].primary != 0)
                table[text[0]].startsWeighedContraction = true;
        }
    }
    uset_close(contractions);
    if (icu)
        ucol_close(icu);
}

const std::array<LatinWeight, latinEnd>& latinWeights() {
    static const std::array<LatinWeight, latinEnd> weights = [] {
        std::array<LatinWeight, latinEnd> made{};
        QList<char16_t> printable;
        for (char16_t c = 0x20; c < 0x7F; ++c)
            printable.append(c);
        auto compare = [](const QString& a, const QString& b) { return collator().compare(a, b); };
        auto less = [&](char16_t a, char16_t b) {
            return compare(QString(QChar(a)), QString(QChar(b))) < 0;
        };
        std::stable_sort(printable.begin(), printable.end(), less);
        quint8 weight = 0;
        for (qsizetype i = 0; i < printable.size(); ++i) {
            if (i == 0 || less(printable[i - 1], printable[i]))
                ++weight;
            made[printable[i]].primary = weight;
        }
        // Accented letters: an ASCII letter and one combining accent once decomposed.
        QList<char16_t> accents;
        QList<std::pair<char16_t, QString>> accented;
        for (char16_t c = 0xC0; c < latinEnd; ++c) {
            const QString parts = QString(QChar(c)).normalized(QString::NormalizationForm_D);
            if (parts.size() != 2 || parts[0].unicode() >= 0x80 || !parts[0].isLetter() ||
                parts[1].unicode() < 0x300 || parts[1].unicode() > 0x36F)
                continue;
            accented.append({c, parts});
            if (!accents.contains(parts[1].unicode()))
                accents.append(parts[1].unicode());
        }
        auto accentLess = [&](char16_t a, char16_t b) {
            return compare(QString(QChar(u'a')) + QChar(a), QString(QChar(u'a')) + QChar(b)) < 0;
        };
        std::stable_sort(accents.begin(), accents.end(), accentLess);
        QList<quint8> accentWeight(accents.size());
        quint8 rank = 0;
        for (qsizetype i = 0; i < accents.size(); ++i) {
            if (i == 0 || accentLess(accents[i - 1], accents[i]))
                ++rank;
            accentWeight[i] = rank;
        }
        for (const auto& [c, parts] : accented)
            made[c] = {made[parts[0].unicode()].primary,
                       accentWeight[accents.indexOf(parts[1].unicode())]};
        markContractionStarters(made);
        return made;
    }();
    return weights;
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

// Reads the character at `at` (moving past it) with its weight; false for one without.
inline bool nextLatin(const std::array<LatinWeight, latinEnd>& table, std::string_view utf8,
                      size_t& at, char32_t& code, LatinWeight& weight) {
    const uchar b = uchar(utf8[at]);
    if (b < 0x80) {
        code = b;
        ++at;
    } else if (b >= 0xC2 && b < 0xC6 && at + 1 < utf8.size() &&
               (uchar(utf8[at + 1]) & 0xC0) == 0x80) {
        code = (char32_t(b & 0x1F) << 6) | (uchar(utf8[at + 1]) & 0x3F);
        at += 2;
    } else {
        return false;
    }
    weight = table[code];
    return weight.primary != 0;
}

// True when every character from `at` on has a weight.
bool restWeighed(const std::array<LatinWeight, latinEnd>& table, std::string_view utf8, size_t at) {
    char32_t code;
    LatinWeight weight;
    while (at < utf8.size()) {
        const uchar b = uchar(utf8[at]);
        if (b >= 0x20 && b < 0x7F) // printable ASCII: weighed
            ++at;
        else if (!nextLatin(table, utf8, at, code, weight))
            return false;
    }
    return true;
}

// True when the character read just before `next` weighs as the table says whatever follows:
// it begins no contraction, or only contractions that go on with a character of no weight, and
// the text goes on with a weighed character or ends.
bool weighsAlone(const std::array<LatinWeight, latinEnd>& table, std::string_view utf8, size_t next,
                 LatinWeight weight) {
    if (!weight.startsContraction)
        return true;
    if (weight.startsWeighedContraction)
        return false;
    char32_t code;
    LatinWeight following;
    return next == utf8.size() || nextLatin(table, utf8, next, code, following);
}

// The comparison for two texts of weighed Latin characters, or nullopt for any other texts.
std::optional<int> compareLatin(std::string_view left, std::string_view right) {
    const std::array<LatinWeight, latinEnd>& table = latinWeights();
    char32_t a = 0, b = 0;
    LatinWeight wa, wb;
    // Letters first. The collator compares primary weights before anything else, so the first
    // difference decides whatever follows it, once the characters up to it are known to weigh
    // one by one; otherwise it decides only once both texts prove to be weighed.
    size_t i = 0, j = 0;
    bool weighedContraction = false;
    while (i < left.size() && j < right.size()) {
        const uchar ca = uchar(left[i]);
        if (ca == uchar(right[j]) && ca >= 0x20 && ca < 0x7F) { // the same printable ASCII
            weighedContraction = weighedContraction || table[ca].startsWeighedContraction;
            ++i;
            ++j;
            continue;
        }
        if (!nextLatin(table, left, i, a, wa) || !nextLatin(table, right, j, b, wb))
            return std::nullopt;
        if (wa.primary != wb.primary) {
            const bool decided = !weighedContraction && weighsAlone(table, left, i, wa) &&
                                 weighsAlone(table, right, j, wb);
            if (!decided && (!restWeighed(table, left, i) || !restWeighed(table, right, j)))
                return std::nullopt;
            return wa.primary < wb.primary ? -1 : 1;
        }
        weighedContraction =
            weighedContraction || wa.startsWeighedContraction || wb.startsWeighedContraction;
    }
    if (!restWeighed(table, left, i) || !restWeighed(table, right, j))
        return std::nullopt;
    if (i < left.size() || j < right.size())
        return i < left.size() ? 1 : -1;
    // Same letters: the accents decide, in turn (a letter's "none" before any accent); then,
    // where the collator cannot tell them apart, the tie-break below.
    int folded = 0;
    for (i = j = 0; i < left.size();) {
        nextLatin(table, left, i, a, wa);
        nextLatin(table, right, j, b, wb);
        if (wa.accent != wb.accent)
            return wa.accent < wb.accent ? -1 : 1;
        if (!folded && foldCase(a) != foldCase(b))
            folded = foldCase(a) < foldCase(b) ? -1 : 1;
    }
    return folded;
}

int compareNoCase(void* cache, int lengthA, const void* a, int lengthB, const void* b) {
    const std::string_view left(static_cast<const char*>(a), size_t(lengthA));
    const std::string_view right(static_cast<const char*>(b), size_t(lengthB));
    if (left == right)
        return 0;
    if (const std::optional<int> latin = compareLatin(left, right))
        return *latin;
    int result;
    const auto [leftKey, rightKey] = static_cast<SortKeyCache*>(cache)->find(left, right);
    if (leftKey)
        result = leftKey->compare(*rightKey);
    else
        result = collator().compare(textOf(left), textOf(right));
    if (result != 0)
        return sign(result);
    // Texts the collator cannot tell apart by its rules but that differ in more than letter
    // case stay distinct, so that equality keeps its meaning.
    return sign(noCaseFold(textOf(left)).compare(noCaseFold(textOf(right))));
}

void like(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // like(pattern, text[, escape]) is how SQLite hands over "text LIKE pattern".
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    char32_t escape = 0;
    if (argc == 3) {
        const QList<uint> e = textArgument(argv[2]).toUcs4();
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    // The parsed pattern stays with the statement while the pattern argument does not change.
    auto* kept = static_cast<LikePattern*>(sqlite3_get_auxdata(context, 0));
    std::unique_ptr<LikePattern> made;
    if (!kept || kept->escape() != escape) {
        made = std::make_unique<LikePattern>(bytesOf(argv[0]), escape);
        kept = made.get();
    }
    sqlite3_result_int(context, kept->matches(bytesOf(argv[1])) ? 1 : 0);
    // SQLite may free the data at once: it is handed over only after its last use here.
    if (made)
        sqlite3_set_auxdata(context, 0, made.release(),
                            [](void* pattern) { delete static_cast<LikePattern*>(pattern); });
}

void check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

} // namespace

QString noCaseFold(const QString& text) {
    return text.toCaseFolded();
}

void registerJetDialect(sqlite3* db) {
    check(db,
          sqlite3_create_function(db, "CDATE", 1, functionFlags, nullptr, cdate, nullptr, nullptr));
    check(db, sqlite3_create_function(db, "Day", 1, functionFlags, nullptr, datePart<&QDate::day>,
                                      nullptr, nullptr));
    check(db, sqlite3_create_function(db, "Month", 1, functionFlags, nullptr,
                                      datePart<&QDate::month>, nullptr, nullptr));
    check(db, sqlite3_create_function(db, "Year", 1, functionFlags, nullptr, datePart<&QDate::year>,
                                      nullptr, nullptr));
    check(db, sqlite3_create_function(db, "JETCAT", -1, functionFlags, nullptr, concatenate,
                                      nullptr, nullptr));
    check(db,
          sqlite3_create_function(db, "like", 2, functionFlags, nullptr, like, nullptr, nullptr));
    check(db,
          sqlite3_create_function(db, "like", 3, functionFlags, nullptr, like, nullptr, nullptr));
    check(db, sqlite3_create_collation_v2(
                  db, "NOCASE", SQLITE_UTF8, new SortKeyCache, compareNoCase,
                  [](void* cache) { delete static_cast<SortKeyCache*>(cache); }));
}

} // namespace db
