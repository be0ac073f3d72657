#include "exchange/importer.h"

#include "platform/prompt.h"
#include "startup/funcoes.h"
#include "startup/sql_text.h"

#include <QFile>
#include <QHash>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

// The (title, reference) pairs of the catalogue, folded as NOCASE folds its ties. A pair not
// in the set cannot equal a stored song under NOCASE, so the duplicate statement runs only for
// pairs in it: the catalogue is read once per import, not once per song.
class KnownSongs {
public:
    explicit KnownSongs(db::Conexao& conexao) {
        db::Recordset rows = conexao.Execute(u"SELECT TITULO, REFERENCIA FROM MUSICA"_s);
        m_pairs.reserve(rows.RecordCount());
        for (; !rows.Eof(); rows.MoveNext()) {
            const QVariant titulo = rows.Fields(0);
            const QVariant referencia = rows.Fields(1);
            // A Null never equals a text.
            if (!titulo.isNull() && !referencia.isNull())
                add(titulo.toString(), referencia.toString());
        }
        rows.Close();
    }

    bool mayHold(const QString& titulo, const QString& referencia) const {
        return m_pairs.contains(key(titulo, referencia));
    }
    void add(const QString& titulo, const QString& referencia) {
        m_pairs.insert(key(titulo, referencia));
    }

private:
    static QPair<QString, QString> key(const QString& titulo, const QString& referencia) {
        return {db::noCaseFold(titulo), db::noCaseFold(referencia)};
    }
    QSet<QPair<QString, QString>> m_pairs;
};

QString firstId(db::Recordset& rows) {
    const QString id = sqlId(rows.Fields(u"ID"_s).toDouble());
    rows.Close();
    return id;
}

// The id of the theme of that description, created with the given rank when there is none.
// Found ids are kept for the rest of the import: only this import adds themes meanwhile, and it
// adds none that an earlier lookup would have found.
class Themes {
public:
    explicit Themes(db::Conexao& conexao) : m_conexao(conexao) {}

    QString idOf(const QString& descricao, int ordem) {
        if (const auto known = m_ids.constFind(descricao); known != m_ids.cend())
            return *known;
        QString SQL = u"SELECT ID FROM TEMA WHERE DESCRICAO = "_s + sqlQuote(descricao);
        db::Recordset found = m_conexao.Execute(SQL);
        QString id;
        if (!found.Eof()) {
            id = firstId(found);
        } else {
            SQL = u"INSERT INTO TEMA (DESCRICAO, ORDEM, COR) VALUES ("_s + sqlQuote(descricao) +
                  u", "_s + QString::number(ordem) + u", '')"_s;
            m_conexao.Execute(SQL);
            SQL = u"SELECT MAX(ID) AS ID FROM TEMA"_s;
            db::Recordset created = m_conexao.Execute(SQL);
            id = firstId(created);
        }
        m_ids.insert(descricao, id);
        return id;
    }

private:
    db::Conexao& m_conexao;
    QHash<QString, QString> m_ids;
};

// Asks about a song the catalogue already holds; false when it is to be skipped. Yes marks
// its title.
bool acceptDuplicate(db::Conexao& conexao, ExchangeSong& song, const KnownSongs& known) {
    if (!known.mayHold(song.titulo, song.referencia))
        return true;
    const QString SQL = u"SELECT ID FROM MUSICA WHERE TITULO = "_s + sqlQuote(song.titulo) +
                        u" AND REFERENCIA = "_s + sqlQuote(song.referencia);
    db::Recordset found = conexao.Execute(SQL);
    const bool stored = !found.Eof();
    found.Close();
    if (!stored)
        return true;
    if (!askYesNo(u"A música '"_s + song.titulo +
                  u"' já encontra-se no Banco de Dados. Deseja importar assim mesmo?"_s))
        return false;
    song.titulo += u" (Importação)"_s;
    return true;
}

void insertSong(db::Conexao& conexao, const ExchangeSong& song, Themes& themes) {
    // The themes are found or created before the song itself is inserted.
    QStringList ids;
    for (const QString& descricao : song.temas)
        ids.append(themes.idOf(descricao, 2));
    if (ids.isEmpty())
        ids.append(themes.idOf(u"Sem Tema"_s, 3));

    QString SQL =
        u"INSERT INTO MUSICA (TITULO, REFERENCIA, MUSICA, MUSICA2, TOM, VARIACAO, CATEGORIA) "
        u"VALUES ("_s +
        sqlQuote(song.titulo) + u", "_s + sqlQuote(song.referencia) + u", "_s +
        sqlQuote(song.letra1) + u", "_s + sqlQuote(song.letra2) + u", "_s + sqlQuote(song.tom) +
        u", "_s + sqlQuote(song.variacao) + u", "_s + QString::number(song.categoria) + u')';
    conexao.Execute(SQL);
    SQL = u"SELECT MAX(ID) AS ID FROM MUSICA"_s;
    db::Recordset created = conexao.Execute(SQL);
    const QString id = firstId(created);
    // One row per distinct theme of the list.
    SQL = u"INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA) SELECT "_s + id +
          u", ID FROM TEMA WHERE ID IN ("_s + ids.join(u',') + u')';
    conexao.Execute(SQL);
}

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<QByteArray> fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<QList<ExchangeSong>> readImportFile(const QString& Arquivo) {
    QString path = Arquivo;
    path.remove(u'"');
    if (!Funcoes::Arquivo_Existe(path)) {
        msgBox(u"Arquivo não Encontrado"_s, MsgButtons::Ok, MsgIcon::Exclamation);
        return std::nullopt;
    }
    if (path.right(3).toLower() != u"mvr") {
        msgBox(u"Arquivo não Reconhecido."_s, MsgButtons::Ok, MsgIcon::Exclamation);
        return std::nullopt;
    }
    // The whole file is read and checked before anything is written; a file that cannot be
    // read does not load, as one that does not parse.
    std::optional<QList<ExchangeSong>> songs;
    if (const std::optional<QByteArray> bytes = fileBytes(path))
        songs = readExchangeFile(*bytes);
    if (!songs)
        msgBox(u"Arquivo no formato inválido."_s, MsgButtons::Ok, MsgIcon::Exclamation);
    return songs;
}

int importSongs(db::Conexao& conexao, QList<ExchangeSong> songs) {
    // A file is imported whole or not at all.
    db::Transaction transaction(conexao);
    KnownSongs known(conexao);
    Themes themes(conexao);
    int imported = 0;
    for (ExchangeSong& song : songs) {
        if (!acceptDuplicate(conexao, song, known))
            continue;
        insertSong(conexao, song, themes);
        // Later songs of the same file are tested against this one too.
        known.add(song.titulo, song.referencia);
        ++imported;
    }
    transaction.Commit();
    return imported;
}

std::optional<int> importExchangeFile(db::Conexao& conexao, const QString& Arquivo) {
    std::optional<QList<ExchangeSong>> songs = readImportFile(Arquivo);
    if (!songs)
        return std::nullopt;
    return importSongs(conexao, std::move(*songs));
}
