/*
 * Builds a throwaway SQLite database from the SQL scripts in the source tree and makes its folder
 * the program folder for one test. The constructor creates the file through the plain SQLite
 * interface before it sets the folder and, if asked, opens the program's shared connection. Each
 * later exec or scalar call opens and closes a connection of its own, and addSong is built on
 * those two. The destructor drops the shared connection and clears the program folder, so only one
 * instance should live at a time.
 */
#include "support/test_database.h"

#include "startup/funcoes.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

namespace {

QByteArray readSource(const char* relative) {
    QFile file(QStringLiteral(MELVORA_SOURCE_DIR) + u'/' + QString::fromUtf8(relative));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("cannot read ") + relative);
    return file.readAll();
}

// Runs all statements in the text and turns a failure into an exception. SQLite allocates the
// error text, so it is copied before it is freed and the copy is thrown.
void run(sqlite3* db, const QByteArray& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

} // namespace

void makeDatabase(const QString& path, bool withSeed) {
    sqlite3* db = nullptr;
    // An older file must go first, or the schema would run against the tables already in it.
    QFile::remove(path);
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create test database");
    run(db, readSource("db/schema.sql"));
    if (withSeed)
        run(db, readSource("db/seed.sql"));
    sqlite3_close(db);
}

TestDatabase::TestDatabase(bool open, bool withSeed) {
    makeDatabase(databasePath(), withSeed);
    Funcoes::setProgramFolder(m_dir.path());
    if (open) {
        Funcoes::Conexao = std::make_unique<db::Conexao>();
        Funcoes::Conexao->Open(databasePath());
    }
}

TestDatabase::~TestDatabase() {
    // The body runs before m_dir is destroyed, so the connection is closed before the temporary
    // folder is deleted.
    Funcoes::Conexao.reset();
    Funcoes::setProgramFolder(QString());
}

QString TestDatabase::databasePath() const {
    return QDir(m_dir.path()).filePath(QStringLiteral("Melvora.mdb"));
}

void TestDatabase::exec(const QString& sql) const {
    sqlite3* db = nullptr;
    sqlite3_open(databasePath().toUtf8().constData(), &db);
    // The program's own connection may hold a lock on the same file; this waits up to 5000 ms for
    // it.
    sqlite3_busy_timeout(db, 5000);
    try {
        run(db, sql.toUtf8());
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

QString TestDatabase::scalar(const QString& sql) const {
    sqlite3* db = nullptr;
    sqlite3_open(databasePath().toUtf8().constData(), &db);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* statement = nullptr;
    QString result;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL)
        result =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    // The text belongs to the statement and is already copied into result. The statement must be
    // finalized before the close, which SQLite refuses while one is pending.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

int TestDatabase::addSong(const QString& titulo, const QString& referencia, const QString& musica,
                          const QString& musica2, const QString& tom, const QString& variacao,
                          int categoria, const QList<int>& temas) {
    auto quote = [](QString text) {
        // Doubling the quote keeps it inside the SQL literal: D'Ouro becomes 'D''Ouro'.
        return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
    };
    exec(QStringLiteral("INSERT INTO MUSICA (TITULO, REFERENCIA, MUSICA, MUSICA2, TOM, VARIACAO, "
                        "CATEGORIA) VALUES (%1, %2, %3, %4, %5, %6, %7)")
             .arg(quote(titulo), quote(referencia), quote(musica), quote(musica2), quote(tom),
                  quote(variacao))
             .arg(categoria));
    const int id = scalar(QStringLiteral("SELECT MAX(ID) FROM MUSICA")).toInt();
    for (int tema : temas)
        exec(QStringLiteral("INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA) VALUES (%1, %2)")
                 .arg(id)
                 .arg(tema));
    return id;
}
