// The Jet SQL features the program's statements use, registered on every connection: CDATE,
// Day, Month, Year, the concatenation JETCAT (Jet's "&"), and a NOCASE collation and LIKE that
// ignore letter case, accented letters included, and keep accents.
#include "startup/conexao.h"
#include "startup/latin_collation.h"
#include "startup/like_pattern.h"

#include <QCollator>
#include <QDate>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>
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
                     .emplace(std::string(utf8), readersCollator().sortKey(
                                                     utf8Text(utf8.data(), qsizetype(utf8.size()))))
                     .first;
        return it->second;
    }
    static constexpr size_t maxCachedLength = 256;
    static constexpr size_t maxEntries = 200000;
    std::unordered_map<std::string, QCollatorSortKey, Hash, std::equal_to<>> m_keys;
};

int sign(int value) {
    return (value > 0) - (value < 0);
}

int compareNoCase(void* cache, int lengthA, const void* a, int lengthB, const void* b) {
    const std::string_view left(static_cast<const char*>(a), size_t(lengthA));
    const std::string_view right(static_cast<const char*>(b), size_t(lengthB));
    if (left == right)
        return 0;
    int result;
    if (const std::optional<int> latin = latinOrder(left, right)) {
        result = *latin;
    } else {
        const auto [leftKey, rightKey] = static_cast<SortKeyCache*>(cache)->find(left, right);
        if (leftKey)
            result = leftKey->compare(*rightKey);
        else
            result = readersCollator().compare(textOf(left), textOf(right));
    }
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
