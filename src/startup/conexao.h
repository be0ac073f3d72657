#pragma once
// The database engine layer over SQLite: one connection and materialised result sets, with the
// operations the program uses and nothing more. Every failure throws Failure.
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// The position of a column by its name (letter case ignored); fails for an unknown name.
int columnIndex(const QStringList& names, const QString& name);

// A result set positioned on its first row; every row is read at once (a client-side cursor), so
// the record count is exact before any row is read. Copies share one position.
class Recordset {
public:
    Recordset();

    bool Eof() const;
    void MoveNext();
    // A field of the current row; a Null is a null QVariant.
    QVariant Fields(int position) const;
    QVariant Fields(const QString& name) const; // names ignore letter case
    // The field of the current row, leaving a Null in its place (in every copy): a reader that
    // reads each row once frees the rows as it goes instead of all at the close.
    QVariant TakeField(int position);
    // A column's position by its name (letter case ignored); fails for an unknown name.
    int FieldIndex(const QString& name) const;
    int RecordCount() const;
    int FieldCount() const;
    QString FieldName(int position) const;
    void Close();

    // Used by the engine while it reads a statement's rows: the columns first, then each row's
    // values in column order, each row closed by endRow.
    void setColumns(QStringList names);
    void appendValue(QVariant value) { d->values.append(std::move(value)); }
    void endRow() { ++d->rows; }

private:
    struct Data {
        QStringList names;
        QList<QVariant> values; // row after row, one value per column
        int rows = 0;
        int position = 0;
        bool closed = false;
    };
    void checkCurrent() const;
    QVariant& fieldAt(int position) const;
    void checkOpen() const;
    QSharedPointer<Data> d;
};

// A text field of the current row; a Null reads as empty text.
QString textField(const Recordset& row, const QString& column);

class Conexao {
public:
    Conexao() = default;
    ~Conexao();
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    // Opens exactly the file named: it must exist and be a database; nothing is created.
    void Open(const QString& path);
    // Results are always materialised; kept as the step the start-up takes after opening.
    void SetClientCursor() {}
    // Runs one statement (trailing text after it is refused); rows come back as a result set,
    // an empty one for a statement that returns none.
    Recordset Execute(const QString& sql);
    // The same, keeping only the named columns (letter case ignored) of each row: every row is
    // still stepped and counted, the other columns are never read or held.
    Recordset Execute(const QString& sql, const QStringList& columns);
    // Steps the statement to its end, handing each row's kept columns (as Execute keeps them) to
    // `row` as it comes, holding none; gives the number of rows. The statement has ended when
    // this returns, so the count is exact before the caller goes on.
    // `columnsKept`, when given, hears the kept columns' names once, before any row.
    int ExecuteEach(
        const QString& sql, const QStringList& columns,
        const std::function<void(const QStringList& names, const QVariantList& values)>& row,
        const std::function<void(const QStringList& names)>& columnsKept = {});
    // Runs one INSERT, UPDATE or DELETE and gives the number of rows it changed, so that a
    // change that must touch a row can tell when it touched none.
    int ExecuteChanging(const QString& sql);
    void Close();
    bool isOpen() const { return m_db != nullptr; }
    // True while a transaction is open; every statement run meanwhile joins it.
    bool inTransaction() const;
    sqlite3* handle() const { return m_db; }

private:
    sqlite3_stmt* prepare(const QString& sql);
    sqlite3* m_db = nullptr;
};

// One all-or-nothing unit of work: begun on construction, undone on destruction unless Commit()
// was called. Commit before any message box or event pass, so that no other window's statement
// joins it unseen. Only one may be open at a time on a connection.
class Transaction {
public:
    explicit Transaction(Conexao& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();
    // Undoes the work now; the failure being handled is the one to report, so this never throws.
    void Rollback() noexcept;

private:
    Conexao& m_connection;
    bool m_open = true;
};

// The message for a failure of the engine: a Portuguese sentence for the common result codes
// (read-only, busy or locked, disk full, I/O error, corrupt file, not a database, cannot open),
// the engine's own text for any other.
QString failureText(int resultCode, const QString& engineText);

// A stored text as UTF-8 bytes, every character kept (QString::fromUtf8 drops a leading byte
// order mark); what does not decode becomes the replacement character.
QString utf8Text(const char* data, qsizetype size);

// Registers the functions, the collation and LIKE that the program's statements rely on.
void registerJetDialect(sqlite3* db);

// The fold NOCASE breaks its ties with: two texts whose folds differ never compare equal under
// NOCASE, so a set of folded keys can rule out a match without running a statement.
QString noCaseFold(const QString& text);

} // namespace db
