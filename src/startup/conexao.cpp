/*
 * Runs SQL on one SQLite connection and hands rows back one at a time or gathered in a Recordset.
 * Execute and ExecuteChanging both go through ExecuteEach, which compiles the text with prepare,
 * steps it to the end and turns each kept cell into a QVariant. Open has to succeed first, since
 * prepare refuses a closed connection. Copies of a Recordset share rows, position and closed
 * state. Transaction brackets statements between BEGIN IMMEDIATE and COMMIT and rolls back
 * otherwise. A commit to the write-ahead log triggers an attempt to fold it into the database, and
 * so does closing.
 */
#include "startup/conexao.h"

#include "platform/failure.h"
#include "startup/temp_files.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <memory>
#include <sqlite3.h>

namespace db {

Recordset::Recordset() : d(QSharedPointer<Data>::create()) {}

void Recordset::checkOpen() const {
    if (d->closed)
        fail(QStringLiteral("O conjunto de registros está fechado."));
}

bool Recordset::Eof() const {
    checkOpen();
    // An empty result is at its end from the start, as 0 >= 0.
    return d->position >= d->rows;
}

void Recordset::MoveNext() {
    if (Eof())
        fail(QStringLiteral("Não há registro atual."));
    ++d->position;
}

void Recordset::checkCurrent() const {
    if (Eof())
        fail(QStringLiteral("Não há registro atual."));
}

// Gives a reference into the shared rows, which is how TakeField can empty a cell for every copy.
// Values lie row after row: with 3 columns, field 1 of row 2 is at 2 * 3 + 1 = 7.
QVariant& Recordset::fieldAt(int position) const {
    checkCurrent();
    const qsizetype columns = d->names.size();
    if (position < 0 || position >= columns)
        fail(QStringLiteral("Campo %1 não encontrado.").arg(position));
    return d->values[d->position * columns + position];
}

QVariant Recordset::Fields(int position) const {
    return fieldAt(position);
}

QVariant Recordset::TakeField(int position) {
    QVariant value;
    std::swap(value, fieldAt(position));
    return value;
}

QVariant Recordset::Fields(const QString& name) const {
    return Fields(FieldIndex(name));
}

int Recordset::FieldIndex(const QString& name) const {
    checkOpen();
    return columnIndex(d->names, name);
}

QString textField(const Recordset& row, const QString& column) {
    const QVariant value = row.Fields(column);
    return value.isNull() ? QString() : value.toString();
}

// When two columns have the same name, the first one wins.
int columnIndex(const QStringList& names, const QString& name) {
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    fail(QStringLiteral("Campo %1 não encontrado.").arg(name));
}

int Recordset::RecordCount() const {
    checkOpen();
    return d->rows;
}

int Recordset::FieldCount() const {
    checkOpen();
    return int(d->names.size());
}

QString Recordset::FieldName(int position) const {
    checkOpen();
    // A position out of range gives an empty name instead of a failure, unlike fieldAt.
    return d->names.value(position);
}

void Recordset::Close() {
    d->closed = true;
    d->values = {}; // a large result's memory goes at once, not when the last copy does
}

void Recordset::setColumns(QStringList names) {
    d->names = std::move(names);
}

QString utf8Text(const char* data, qsizetype size) {
    const bool byteOrderMark =
        size >= 3 && uchar(data[0]) == 0xEF && uchar(data[1]) == 0xBB && uchar(data[2]) == 0xBF;
    if (!byteOrderMark)
        return QString::fromUtf8(data, size);
    // ConvertInitialBom keeps the leading mark as a character of the text, where the default
    // decoding would drop it.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                       QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(data, size));
}

QString failureText(int resultCode, const QString& engineText) {
    // SQLite's extended codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is
    // 517, and 517 & 0xFF is 5, SQLITE_BUSY.
    switch (resultCode & 0xFF) {
    case SQLITE_READONLY:
        return QStringLiteral("O banco de dados está protegido contra gravação: a alteração não "
                              "pôde ser salva.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("O banco de dados está em uso por outro programa. Tente novamente "
                              "em alguns instantes.");
    case SQLITE_FULL:
        return QStringLiteral("Não há espaço livre no disco para gravar no banco de dados.");
    case SQLITE_IOERR:
        return QStringLiteral("Falha de leitura ou gravação no arquivo do banco de dados.");
    case SQLITE_CORRUPT:
        return QStringLiteral("O arquivo do banco de dados está danificado.");
    case SQLITE_NOTADB:
        return QStringLiteral("O arquivo não é um banco de dados válido.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("Não foi possível abrir o arquivo do banco de dados.");
    default:
        return engineText;
    }
}

namespace {

// Reads the connection's latest error, so it has to run before another SQLite call on that
// connection replaces it.
QString errorOf(sqlite3* db) {
    return failureText(sqlite3_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

// How long a statement waits for another program's lock before it fails as busy.
constexpr int busyTimeoutMs = 5000;

// Folds the write-ahead log back into the database file, so that the file alone holds every
// finished change: users back the catalogue up by copying it. It never waits for another
// program: what a reader still needs stays in the log (the fold copies everything before it)
// and a later commit or the close folds the rest.
void foldLogNow(sqlite3* db, const char* name) {
    // A connection has a single busy handler, and the timeout is one: clearing it makes the
    // checkpoint give up at once on a lock. The timeout must be set again afterwards, or later
    // statements would not wait either.
    sqlite3_busy_handler(db, nullptr, nullptr);
    sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(db, busyTimeoutMs);
}

// Runs once a commit has taken place (SQLite calls it outside any transaction); the commit
// stands whether or not the fold could finish.
int foldLog(void*, sqlite3* db, const char* name, int) {
    foldLogNow(db, name);
    // SQLite passes the hook's result back through the statement that committed, so an error here
    // would make a finished commit look failed.
    return SQLITE_OK;
}

// Tells whether the text left after a statement holds nothing more to run. Extra semicolons pass,
// as in "SELECT 1; ;", but a trailing comment does not.
bool onlyBlanks(const char* text) {
    for (; *text; ++text)
        if (!(*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n' || *text == ';'))
            return false;
    return true;
}

// Goes by the type stored in this very cell, which in SQLite may differ from row to row in one
// column. Text and blobs are copied out, because SQLite's pointers last only until the next step
// or finalize.
QVariant valueOf(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
        return QVariant(
            utf8Text(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                     sqlite3_column_bytes(statement, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    default:
        return QVariant();
    }
}

// The statement's columns named in `columns` (all when it is empty), with their positions.
void keptColumns(sqlite3_stmt* statement, const QStringList& columns, QStringList& names,
                 QList<int>& positions) {
    // Goes through the statement's columns, not the requested list, so the statement's order
    // stands: from a, b, c, the request {"C", "A"} keeps names a, c at positions 0, 2. A requested
    // name that the statement lacks is passed over.
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(statement, i));
        if (columns.isEmpty() || columns.contains(name, Qt::CaseInsensitive)) {
            names.append(name);
            positions.append(i);
        }
    }
}

bool hasDatabaseHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The explicit length makes the header's closing zero byte count. A shorter file cannot match,
    // so an empty one is refused here, although SQLite would take it for a new database.
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace

Conexao::~Conexao() {
    if (m_db) {
        foldLogNow(m_db, nullptr);
        sqlite3_close_v2(m_db);
    }
}

// The handle stays in a local variable until every step has succeeded, so a failed Open leaves the
// object closed and able to try again.
void Conexao::Open(const QString& path) {
    if (m_db)
        fail(QStringLiteral("A conexão já está aberta."));
    const QFileInfo info(path);
    // "" and ":memory:" name no file; an absolute path never reads as a "file:" URI.
    if (path.isEmpty() || path == QStringLiteral(":memory:") || !info.isFile())
        fail(QStringLiteral("Arquivo de banco de dados não encontrado: %1").arg(path));
    if (!hasDatabaseHeader(path))
        fail(QStringLiteral("O arquivo não é um banco de dados válido: %1").arg(path));
    const QByteArray file = info.absoluteFilePath().toUtf8();
    sqlite3* db = nullptr;
    // Temporary files (DISTINCT, sorting) stay in memory within a bound.
    const int rc =
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, memoryFirstTempFiles());
    if (rc != SQLITE_OK) {
        // SQLite may give no handle when it runs out of memory; the text then comes from the code
        // alone. With a handle, the message is read before the close frees it.
        const QString error =
            db ? errorOf(db) : failureText(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close_v2(db);
        fail(QStringLiteral("Falha ao abrir o banco de dados: %1").arg(error));
    }
    // Set before the first statements, as these may already meet another program's lock.
    sqlite3_busy_timeout(db, busyTimeoutMs);
    char* error = nullptr;
    // Opening reads nothing from the file yet; the count makes SQLite read the schema, so damage
    // there shows now. A negative cache_size is in KiB: 32768 KiB is 32 MiB.
    if (sqlite3_exec(db,
                     "SELECT count(*) FROM sqlite_master; PRAGMA journal_mode=WAL; "
                     "PRAGMA synchronous=NORMAL; PRAGMA cache_size=-32768;",
                     nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "?");
        sqlite3_free(error);
        sqlite3_close_v2(db);
        fail(QStringLiteral("Falha ao abrir o banco de dados: %1").arg(message));
    }
    // This replaces SQLite's automatic checkpoint, which uses the same hook; setting
    // wal_autocheckpoint later would remove the fold.
    sqlite3_wal_hook(db, foldLog, nullptr);
    try {
        registerJetDialect(db);
    } catch (const std::exception& failure) {
        sqlite3_close_v2(db);
        fail(QStringLiteral("Falha ao abrir o banco de dados: %1")
                 .arg(QString::fromUtf8(failure.what())));
    }
    m_db = db;
}

Recordset Conexao::Execute(const QString& sql) {
    return Execute(sql, QStringList());
}

Recordset Conexao::Execute(const QString& sql, const QStringList& columns) {
    Recordset result;
    ExecuteEach(
        sql, columns,
        [&](const QStringList&, const QVariantList& values) {
            for (const QVariant& value : values)
                result.appendValue(value);
            // The names arrive before any row, so a result without rows still knows its columns.
            result.endRow();
        },
        [&](const QStringList& names) { result.setColumns(names); });
    return result;
}

int Conexao::ExecuteEach(
    const QString& sql, const QStringList& columns,
    const std::function<void(const QStringList& names, const QVariantList& values)>& row,
    const std::function<void(const QStringList& names)>& columnsKept) {
    // The statement is finalized on every way out, including a failure thrown by a callback.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepare(sql), sqlite3_finalize);
    QStringList names;
    QList<int> read; // the statement's columns kept, in its order
    keptColumns(statement.get(), columns, names, read);
    if (columnsKept)
        columnsKept(names);
    QVariantList values;
    values.reserve(read.size());
    int rows = 0;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        // One list serves all the rows, so a callback must copy what it wants to keep after it
        // returns.
        values.clear();
        for (const int i : read)
            values.append(valueOf(statement.get(), i));
        ++rows;
        row(names, values);
    }
    // The message is taken while the statement still exists, before its finalizing can touch the
    // connection's error.
    if (rc != SQLITE_DONE)
        fail(errorOf(m_db));
    return rows;
}

int Conexao::ExecuteChanging(const QString& sql) {
    // The total's difference counts this statement alone, whatever ran before it.
    const sqlite3_int64 before = m_db ? sqlite3_total_changes64(m_db) : 0;
    ExecuteEach(sql, QStringList(), [](const QStringList&, const QVariantList&) {});
    return int(sqlite3_total_changes64(m_db) - before);
}

// The caller owns the statement returned and must finalize it.
sqlite3_stmt* Conexao::prepare(const QString& sql) {
    if (!m_db)
        fail(QStringLiteral("A conexão com o banco de dados está fechada."));
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement, &tail) !=
        SQLITE_OK)
        fail(errorOf(m_db));
    // SQLite reports success but gives no statement for text that is empty or only a comment.
    if (!statement)
        fail(QStringLiteral("Instrução SQL vazia."));
    if (tail && !onlyBlanks(tail)) {
        // Nobody owns the statement yet, so it has to be released before the failure is thrown.
        sqlite3_finalize(statement);
        fail(QStringLiteral("Caracteres encontrados após o final da instrução SQL."));
    }
    return statement;
}

bool Conexao::inTransaction() const {
    // SQLite turns autocommit off at BEGIN and on again when the transaction ends, so a BEGIN run
    // as plain SQL is seen too.
    return m_db && !sqlite3_get_autocommit(m_db);
}

// If this throws, the destructor does not run, so a transaction that somebody else opened is not
// rolled back.
Transaction::Transaction(Conexao& connection) : m_connection(connection) {
    if (m_connection.inTransaction())
        fail(QStringLiteral("Já existe uma transação aberta."));
    // IMMEDIATE takes the write lock now, so a busy database fails before any change is made.
    m_connection.Execute(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction() {
    Rollback();
}

void Transaction::Commit() {
    if (!m_open)
        fail(QStringLiteral("A transação já foi encerrada."));
    m_connection.Execute(QStringLiteral("COMMIT"));
    // Cleared only after COMMIT has succeeded: if it fails, for instance as busy, the destructor
    // still rolls back.
    m_open = false;
}

void Transaction::Rollback() noexcept {
    if (!m_open)
        return;
    // Cleared first, so that the destructor does nothing after an explicit Rollback. The ROLLBACK
    // goes straight to SQLite because Execute can throw, which would end the program in a noexcept
    // function.
    m_open = false;
    // A failed statement may already have ended the transaction (SQLite does so on some errors).
    if (m_connection.inTransaction())
        sqlite3_exec(m_connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Conexao::Close() {
    if (!m_db)
        fail(QStringLiteral("A conexão com o banco de dados está fechada."));
    // SQLite folds the log at the close only when no other program has the file open.
    foldLogNow(m_db, nullptr);
    sqlite3_close_v2(m_db);
    // Keeps the destructor from closing the handle again and lets Open be used anew.
    m_db = nullptr;
}

} // namespace db
