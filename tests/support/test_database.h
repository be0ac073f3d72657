#pragma once
// A temporary program folder holding a database made from db/schema.sql and db/seed.sql.
#include <QString>
#include <QTemporaryDir>

// Creates the database file at the path from the schema (and the seed rows unless told not to).
void makeDatabase(const QString& path, bool withSeed = true);

class TestDatabase {
public:
    // Makes the folder and its Melvora.mdb, sets it as the program folder and, when `open`,
    // opens Funcoes::Conexao on it.
    explicit TestDatabase(bool open = true, bool withSeed = true);
    ~TestDatabase();

    QString folder() const { return m_dir.path(); }
    QString databasePath() const;
    // Runs statements (several allowed) directly, outside the engine layer.
    void exec(const QString& sql) const;
    // The first column of the first row of a query, as text ("" for Null or no row).
    QString scalar(const QString& sql) const;

    // Inserts a song with the given theme ids; returns its id.
    int addSong(const QString& titulo, const QString& referencia = QString(),
                const QString& musica = QString(), const QString& musica2 = QString(),
                const QString& tom = QStringLiteral("C"), const QString& variacao = QString(),
                int categoria = 1, const QList<int>& temas = {1});

private:
    QTemporaryDir m_dir;
};
