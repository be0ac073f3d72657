#include "startup/latin_collation.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <unicode/ucol.h>
#include <unicode/uset.h>

namespace db {

const QCollator& readersCollator() {
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Portuguese, QLocale::Brazil)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        // Set up now, so that later uses only read it.
        c.compare(u"a", u"b");
        return c;
    }();
    return collator;
}

namespace {

// Latin letters as the collator weighs them: every printable ASCII character is one collation
// element with a primary weight of its own (letter case ignored), and a precomposed accented
// letter is its base letter's weight followed by its accent's. For two texts made of such
// characters alone, comparing primary weights in turn, then accents in turn, gives the
// collator's answer (checked against it by the tests). Primary 0: any other character.
// A character that begins one of the collator's contractions ("l·" is one) may weigh otherwise
// beside what follows it; one whose contraction goes on with a weighed character gets no weight.
struct LatinWeight {
    quint8 primary = 0;
    quint8 accent = 0; // 0: none, which comes before every accent
    bool startsContraction = false;
};
constexpr char32_t latinEnd = 0x180;

// Marks the characters below latinEnd that begin a contraction (or give the context of a
// prefixed mapping) of the ICU collator behind QCollator for the same locale. False when its
// tables cannot be read whole.
template <size_t N> bool markContractionStarters(std::array<LatinWeight, N>& table) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* icu = ucol_open("pt_BR", &status);
    USet* contractions = uset_openEmpty();
    if (U_SUCCESS(status))
        ucol_getContractionsAndExpansions(icu, contractions, nullptr, true, &status);
    for (int32_t i = 0; U_SUCCESS(status) && i < uset_getItemCount(contractions); ++i) {
        UChar32 first = 0, last = 0;
        UChar text[64];
        const int32_t length =
            uset_getItem(contractions, i, &first, &last, text, int32_t(std::size(text)), &status);
        if (U_FAILURE(status) || length == 0) // a range of single characters is no contraction
            continue;
        if (text[0] >= N)
            continue;
        table[text[0]].startsContraction = true;
        if (length > 1 && text[1] < N && table[text[1]].primary != 0)
            table[text[0]].primary = 0;
    }
    uset_close(contractions);
    if (icu)
        ucol_close(icu);
    return U_SUCCESS(status);
}

// The weights stand for the collator only if printable ASCII characters of different primary
// weight differ at that level, not merely by accent: then "Xb" comes before "Ya" whenever X
// comes before Y.
bool primariesHold(const std::array<LatinWeight, 0x80>& ascii) {
    for (char16_t x = 0x20; x < 0x7F; ++x)
        for (char16_t y = 0x20; y < 0x7F; ++y)
            if (ascii[x].primary && ascii[y].primary && ascii[x].primary < ascii[y].primary &&
                ascii[y].primary == ascii[x].primary + 1 &&
                readersCollator().compare(QString(QChar(x)) + u'b', QString(QChar(y)) + u'a') >= 0)
                return false;
    return true;
}

const std::array<LatinWeight, latinEnd>& latinWeights() {
    static const std::array<LatinWeight, latinEnd> weights = [] {
        std::array<LatinWeight, latinEnd> made{};
        QList<char16_t> printable;
        for (char16_t c = 0x20; c < 0x7F; ++c)
            printable.append(c);
        auto compare = [](const QString& a, const QString& b) {
            return readersCollator().compare(a, b);
        };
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
        std::array<LatinWeight, 0x80> ascii{};
        std::copy(made.begin(), made.begin() + 0x80, ascii.begin());
        // Where the collator's tables cannot be read or the weights do not hold, no character
        // has a weight: every comparison goes to the collator.
        if (!primariesHold(ascii) || !markContractionStarters(made))
            made = {};
        return made;
    }();
    return weights;
}

using WeightTable = std::array<LatinWeight, latinEnd>;

// The characters of a UTF-8 text, each with its weight.
struct Utf8Reader {
    std::string_view text;

    size_t size() const { return text.size(); }
    uint unit(size_t at) const { return uchar(text[at]); }
    // Reads the character at `at` (moving past it) with its weight; false for one without.
    bool next(const WeightTable& table, size_t& at, LatinWeight& weight) const {
        const uchar b = uchar(text[at]);
        char32_t code;
        if (b < 0x80) {
            code = b;
            ++at;
        } else if (b >= 0xC2 && b < 0xC6 && at + 1 < text.size() &&
                   (uchar(text[at + 1]) & 0xC0) == 0x80) {
            code = (char32_t(b & 0x1F) << 6) | (uchar(text[at + 1]) & 0x3F);
            at += 2;
        } else {
            return false;
        }
        weight = table[code];
        return weight.primary != 0;
    }
};

// The same for UTF-16: a surrogate is never below latinEnd, so it has no weight.
struct Utf16Reader {
    QStringView text;

    size_t size() const { return size_t(text.size()); }
    uint unit(size_t at) const { return text[qsizetype(at)].unicode(); }
    bool next(const WeightTable& table, size_t& at, LatinWeight& weight) const {
        const char16_t c = text[qsizetype(at)].unicode();
        if (c >= latinEnd)
            return false;
        ++at;
        weight = table[c];
        return weight.primary != 0;
    }
};

// True when every character from `at` on has a weight.
template <class Reader> bool restWeighed(const WeightTable& table, const Reader& text, size_t at) {
    LatinWeight weight;
    while (at < text.size())
        if (!text.next(table, at, weight))
            return false;
    return true;
}

// True when the character read just before `next` weighs as the table says whatever follows:
// it begins no contraction, or the text goes on with a weighed character (which no contraction
// of a weighed character goes on with) or ends.
template <class Reader>
bool weighsAlone(const WeightTable& table, const Reader& text, size_t next, LatinWeight weight) {
    if (!weight.startsContraction)
        return true;
    LatinWeight following;
    return next == text.size() || text.next(table, next, following);
}

template <class Reader> std::optional<int> compareLatin(const Reader& left, const Reader& right) {
    const WeightTable& table = latinWeights();
    LatinWeight wa, wb;
    // Letters first. The collator compares primary weights before anything else, so the first
    // difference decides whatever follows it, once the characters up to it are known to weigh
    // alone; otherwise it decides only once both texts prove to be weighed.
    size_t i = 0, j = 0;
    while (i < left.size() && j < right.size()) {
        const uint unit = left.unit(i);
        if (unit == right.unit(j) && unit < 0x80 && table[unit].primary) { // the same ASCII
            ++i;
            ++j;
            continue;
        }
        if (!left.next(table, i, wa) || !right.next(table, j, wb))
            return std::nullopt;
        if (wa.primary != wb.primary) {
            const bool decided =
                weighsAlone(table, left, i, wa) && weighsAlone(table, right, j, wb);
            if (!decided && (!restWeighed(table, left, i) || !restWeighed(table, right, j)))
                return std::nullopt;
            return wa.primary < wb.primary ? -1 : 1;
        }
    }
    if (!restWeighed(table, left, i) || !restWeighed(table, right, j))
        return std::nullopt;
    if (i < left.size() || j < right.size())
        return i < left.size() ? 1 : -1;
    // Same letters: the accents decide, in turn (a letter's "none" before any accent).
    for (i = j = 0; i < left.size();) {
        left.next(table, i, wa);
        right.next(table, j, wb);
        if (wa.accent != wb.accent)
            return wa.accent < wb.accent ? -1 : 1;
    }
    return 0;
}

} // namespace

std::optional<int> latinOrder(std::string_view leftUtf8, std::string_view rightUtf8) {
    return compareLatin(Utf8Reader{leftUtf8}, Utf8Reader{rightUtf8});
}

std::optional<int> latinOrder(QStringView left, QStringView right) {
    return compareLatin(Utf16Reader{left}, Utf16Reader{right});
}

} // namespace db
