/*
 * Captures the SQL the program runs on its own connection and replays it on a bare SQLite
 * connection, so that both sides can be timed on the same statements. statementsRunBy gathers the
 * texts through a trace callback, and PlainConnection::step prepares each one afresh, walks its
 * rows and touches their values. bytesWritten stands apart and takes its figure from the kernel.
 */
#include "plain_sqlite.h"

#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

QStringList statementsRunBy(sqlite3* connection, const std::function<void()>& run) {
    QStringList statements;
    auto trace = [](unsigned, void* context, void* statement, void*) -> int {
        // sqlite3_sql gives the text as it was prepared, so bound parameters stay as placeholders.
        static_cast<QStringList*>(context)->append(
            QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))));
        return 0;
    };
    sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, trace, &statements);
    run();
    // The callback holds the address of the local list, so it is taken off before the list is
    // returned.
    sqlite3_trace_v2(connection, 0, nullptr, nullptr);
    return statements;
}

namespace {

// JETCAT as plain text concatenation (a Null part empty).
void concatenate(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // The parts 'A', Null, 'B' give "AB"; with Null parts alone the result is an empty text, not
    // Null.
    QByteArray text;
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) != SQLITE_NULL)
            text.append(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])),
                        sqlite3_value_bytes(argv[i]));
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since text is destroyed on return.
    sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace

PlainConnection::PlainConnection(const QString& path) {
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("cannot open the catalogue plainly");
    // The -1 lets JETCAT take a varying number of arguments.
    sqlite3_create_function(m_db, "JETCAT", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            concatenate, nullptr, nullptr);
}

PlainConnection::~PlainConnection() {
    sqlite3_close_v2(m_db);
}

int PlainConnection::step(const QString& sql, const QStringList& columns) {
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    // Column names are matched once, before the rows, so the loop works with indexes alone.
    QList<int> read;
    for (int i = 0; i < sqlite3_column_count(statement); ++i)
        if (columns.isEmpty() ||
            columns.contains(QString::fromUtf8(sqlite3_column_name(statement, i)),
                             Qt::CaseInsensitive))
            read.append(i);
    int rows = 0;
    qint64 sink = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        for (const int i : read) {
            if (sqlite3_column_type(statement, i) == SQLITE_TEXT)
                sink += sqlite3_column_bytes(statement, i) +
                        *reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            else
                sink += sqlite3_column_int64(statement, i);
        }
    }
    sqlite3_finalize(statement);
    // The values are used, so that reading them is not optimised away.
    return sink == -1 ? -1 : rows;
}

qint64 bytesWritten() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    // The label "wchar:" is six characters long, so "wchar: 4096" gives 4096.
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}
