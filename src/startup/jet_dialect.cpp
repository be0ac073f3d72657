// The Jet SQL features the program's statements use, registered on every connection: CDATE,
// Day, Month, Year, the concatenation JETCAT (Jet's "&"), and a NOCASE collation and LIKE that
// ignore letter case, accented letters included, and keep accents.
#include "startup/conexao.h"

#include <QCollator>
#include <QDate>
#include <QHash>
#include <QLocale>
#include <optional>
#include <sqlite3.h>

namespace db {

namespace {

constexpr int functionFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY;

QString textArgument(sqlite3_value* value) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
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

// Jet's "&": a Null part counts as empty, all parts Null give Null, a number gives its digits.
void concatenate(sqlite3_context* context, int argc, sqlite3_value** argv) {
    QString text;
    bool allNull = true;
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
            allNull = false;
            text += QString::number(sqlite3_value_int64(argv[i]));
            break;
        case SQLITE_FLOAT:
            allNull = false;
            text += QString::number(sqlite3_value_double(argv[i]), 'g', 15);
            break;
        default:
            allNull = false;
            text += textArgument(argv[i]);
            break;
        }
    }
    if (allNull)
        sqlite3_result_null(context);
    else
        resultText(context, text);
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
    // The key is returned as a (shared) copy: a later insertion may move the stored one.
    std::optional<QCollatorSortKey> find(QByteArrayView utf8) {
        if (utf8.size() > maxCachedLength)
            return std::nullopt;
        auto it = m_keys.find(QByteArray::fromRawData(utf8.data(), utf8.size()));
        if (it == m_keys.end()) {
            if (m_keys.size() >= maxEntries)
                m_keys.clear();
            const QByteArray bytes(utf8.data(), utf8.size());
            it = m_keys.emplace(bytes, collator().sortKey(QString::fromUtf8(bytes)));
        }
        return it.value();
    }

private:
    static constexpr qsizetype maxCachedLength = 256;
    static constexpr qsizetype maxEntries = 200000;
    QHash<QByteArray, QCollatorSortKey> m_keys;
};

int compareNoCase(void* cache, int lengthA, const void* a, int lengthB, const void* b) {
    const QByteArrayView left(static_cast<const char*>(a), lengthA);
    const QByteArrayView right(static_cast<const char*>(b), lengthB);
    if (left == right)
        return 0;
    auto* keys = static_cast<SortKeyCache*>(cache);
    int result;
    const std::optional<QCollatorSortKey> leftKey = keys->find(left);
    const std::optional<QCollatorSortKey> rightKey = leftKey ? keys->find(right) : std::nullopt;
    if (leftKey && rightKey)
        result = leftKey->compare(*rightKey);
    else
        result = collator().compare(QString::fromUtf8(left), QString::fromUtf8(right));
    if (result != 0)
        return result;
    // Texts the collator cannot tell apart by its rules but that differ in more than letter
    // case stay distinct, so that equality keeps its meaning.
    return noCaseFold(QString::fromUtf8(left)).compare(noCaseFold(QString::fromUtf8(right)));
}

char32_t fold(char32_t c) {
    return QChar::toCaseFolded(c);
}

// LIKE with "%" and "_" and an optional escape character, ignoring letter case. Only the last
// "%" is ever backtracked to, so the time stays proportional to the text times the pattern.
bool likeMatch(const std::u32string& pattern, const std::u32string& text, char32_t escape) {
    size_t p = 0;
    size_t t = 0;
    size_t starPattern = std::u32string::npos; // the pattern just after the last "%"
    size_t starText = 0;                       // where the text stood when that "%" was met
    while (t < text.size()) {
        if (p < pattern.size()) {
            const char32_t c = pattern[p];
            if (c == U'%' && !(escape && c == escape)) {
                starPattern = ++p;
                starText = t;
                continue;
            }
            const bool escaped = escape && c == escape && p + 1 < pattern.size();
            const char32_t literal = escaped ? pattern[p + 1] : c;
            if ((!escaped && c == U'_') || fold(literal) == fold(text[t])) {
                p += escaped ? 2 : 1;
                ++t;
                continue;
            }
        }
        if (starPattern == std::u32string::npos)
            return false;
        // Let the last "%" take one more character and try again from there.
        p = starPattern;
        t = ++starText;
    }
    while (p < pattern.size() && pattern[p] == U'%' && !(escape && pattern[p] == escape))
        ++p;
    return p == pattern.size();
}

std::u32string toUcs4(const QString& text) {
    const QList<uint> codes = text.toUcs4();
    return std::u32string(codes.begin(), codes.end());
}

void like(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // like(pattern, text[, escape]) is how SQLite hands over "text LIKE pattern".
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    char32_t escape = 0;
    if (argc == 3) {
        const std::u32string e = toUcs4(textArgument(argv[2]));
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    const std::u32string pattern = toUcs4(textArgument(argv[0]));
    const std::u32string text = toUcs4(textArgument(argv[1]));
    sqlite3_result_int(context, likeMatch(pattern, text, escape) ? 1 : 0);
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
