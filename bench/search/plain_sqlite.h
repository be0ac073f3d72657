#pragma once
// The other side of every benchmark: the program's statements stepped on a plain SQLite
// connection to the same file, with none of the program's functions or collation (only a plain
// concatenation stands in for JETCAT). SQLite's own LIKE and NOCASE know ASCII only, so this side
// is the limit to measure against, not an equal. Also the process's temporary-file figures.
#include <QString>
#include <QStringList>
#include <functional>

struct sqlite3;

// The statements run on `connection` while `run` runs, in order.
QStringList statementsRunBy(sqlite3* connection, const std::function<void()>& run);

class PlainConnection {
public:
    explicit PlainConnection(const QString& path);
    ~PlainConnection();
    PlainConnection(const PlainConnection&) = delete;
    PlainConnection& operator=(const PlainConnection&) = delete;

    // Steps the statement to its end, reading the named columns of every row (all of them when
    // none is named); gives the number of rows.
    int step(const QString& sql, const QStringList& columns = {});
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// Bytes this process has written through system calls so far (Linux: /proc/self/io), or -1
// where the platform does not tell. While a search runs, only its temporary files write.
qint64 bytesWritten();
