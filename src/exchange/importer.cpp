#include "exchange/importer.h"

#include "platform/prompt.h"
#include "startup/funcoes.h"
#include "startup/sql_text.h"

#include <QFile>
#include <QHash>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

using Pair = QPair<QString, QString>; // a title and a reference

// True when NOCASE holds the two texts equal: the engine's own comparison decides.
bool equalUnderNoCase(db::Conexao& conexao, const QString& left, const QString& right) {
    if (left == right)
        return true;
    db::Recordset answer = conexao.Execute(u"SELECT "_s + sqlQuote(left) + u" = "_s +
                                           sqlQuote(right) + u" COLLATE NOCASE AS IGUAL"_s);
    const bool equal = answer.Fields(0).toInt() == 1;
    answer.Close();
    return equal;
}

// The duplicate statement: true when the catalogue holds a song of that title and reference.
bool storedSong(db::Conexao& conexao, const ExchangeSong& song) {
    const QString SQL = u"SELECT ID FROM MUSICA WHERE TITULO = "_s + sqlQuote(song.titulo) +
                        u" AND REFERENCIA = "_s + sqlQuote(song.referencia);
    db::Recordset found = conexao.Execute(SQL);
    const bool stored = !found.Eof();
    found.Close();
    return stored;
}

// The songs the duplicate test compares with: the catalogue's and those of the file already
// accepted, which count as registered although nothing is written before every question has
// been asked. Pairs are keyed by their folds, as NOCASE folds its ties: a pair whose key is not
// known cannot equal a registered song under NOCASE, so the catalogue is read once per import
// and the statements run only for pairs that may be equal.
class KnownSongs {
public:
    explicit KnownSongs(db::Conexao& conexao) : m_conexao(conexao) {
        db::Recordset rows = conexao.Execute(u"SELECT TITULO, REFERENCIA FROM MUSICA"_s);
        m_catalogue.reserve(rows.RecordCount());
        for (; !rows.Eof(); rows.MoveNext()) {
            const QVariant titulo = rows.Fields(0);
            const QVariant referencia = rows.Fields(1);
            // A Null never equals a text.
            if (!titulo.isNull() && !referencia.isNull())
                m_catalogue.insert(key(titulo.toString(), referencia.toString()));
        }
        rows.Close();
    }

    bool registered(const ExchangeSong& song) const {
        const Pair folded = key(song.titulo, song.referencia);
        if (m_catalogue.contains(folded) && storedSong(m_conexao, song))
            return true;
        for (const auto& [titulo, referencia] : m_accepted.value(folded))
            if (equalUnderNoCase(m_conexao, titulo, song.titulo) &&
                equalUnderNoCase(m_conexao, referencia, song.referencia))
                return true;
        return false;
    }
    void accept(const ExchangeSong& song) {
        m_accepted[key(song.titulo, song.referencia)].append({song.titulo, song.referencia});
    }

private:
    static Pair key(const QString& titulo, const QString& referencia) {
        return {db::noCaseFold(titulo), db::noCaseFold(referencia)};
    }
    db::Conexao& m_conexao;
    QSet<Pair> m_catalogue;
    QHash<Pair, QList<Pair>> m_accepted;
};

QString firstId(db::Recordset& rows) {
    const QString id = sqlId(rows.Fields(u"ID"_s).toDouble());
    rows.Close();
    return id;
}

// The id of the theme of that description, created with the given rank when there is none. The
// themes are read once per import and kept by their folds, so a description that no theme can
// equal under NOCASE is created without a scan of TEMA, and one stored as it stands is found
// without one; the lookup statement decides the rest. Found ids are kept for the rest of the
// import: only this import adds themes meanwhile, and it adds none that an earlier lookup would
// have found.
class Themes {
public:
    explicit Themes(db::Conexao& conexao) : m_conexao(conexao) {
        db::Recordset rows = conexao.Execute(u"SELECT ID, DESCRICAO FROM TEMA ORDER BY ID"_s);
        for (; !rows.Eof(); rows.MoveNext()) {
            const QVariant descricao = rows.Fields(1);
            if (!descricao.isNull())
                m_stored[db::noCaseFold(descricao.toString())].append(
                    {descricao.toString(), sqlId(rows.Fields(0).toDouble())});
        }
        rows.Close();
    }

    QString idOf(const QString& descricao, int ordem) {
        if (const auto known = m_ids.constFind(descricao); known != m_ids.cend())
            return *known;
        QString id;
        const auto same = m_stored.constFind(db::noCaseFold(descricao));
        if (same == m_stored.cend())
            id = created(descricao, ordem);
        else if (same->first().first == descricao)
            id = same->first().second; // the lowest id of its fold: the lookup's first row
        else
            id = lookedUp(descricao, ordem);
        m_ids.insert(descricao, id);
        return id;
    }

private:
    QString lookedUp(const QString& descricao, int ordem) {
        const QString SQL = u"SELECT ID FROM TEMA WHERE DESCRICAO = "_s + sqlQuote(descricao);
        db::Recordset found = m_conexao.Execute(SQL);
        if (found.Eof())
            return created(descricao, ordem);
        return firstId(found);
    }
    QString created(const QString& descricao, int ordem) {
        QString SQL = u"INSERT INTO TEMA (DESCRICAO, ORDEM, COR) VALUES ("_s + sqlQuote(descricao) +
                      u", "_s + QString::number(ordem) + u", '')"_s;
        m_conexao.Execute(SQL);
        SQL = u"SELECT MAX(ID) AS ID FROM TEMA"_s;
        db::Recordset created = m_conexao.Execute(SQL);
        const QString id = firstId(created);
        m_stored[db::noCaseFold(descricao)].append({descricao, id});
        return id;
    }

    db::Conexao& m_conexao;
    QHash<QString, QList<QPair<QString, QString>>> m_stored; // fold: (description, id), by id
    QHash<QString, QString> m_ids;
};

// Asks about a song already registered; false when it is to be skipped. Yes marks its title.
bool acceptDuplicate(ExchangeSong& song, const KnownSongs& known) {
    if (!known.registered(song))
        return true;
    if (!askYesNo(u"A música '"_s + song.titulo +
                  u"' já encontra-se no Banco de Dados. Deseja importar assim mesmo?"_s))
        return false;
    song.titulo += u" (Importação)"_s;
    return true;
}

// The songs to import, in file order, with every duplicate question asked.
QList<ExchangeSong> answeredSongs(db::Conexao& conexao, QList<ExchangeSong> songs) {
    KnownSongs known(conexao);
    QList<ExchangeSong> accepted;
    for (ExchangeSong& song : songs) {
        if (!acceptDuplicate(song, known))
            continue;
        // Later songs of the same file are tested against this one too.
        known.accept(song);
        accepted.append(std::move(song));
    }
    return accepted;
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
    // Every question is asked before the transaction opens: while one waits, other windows run
    // their statements on the one connection, and a transaction held open would take their
    // writes into the import's fate.
    const QList<ExchangeSong> accepted = answeredSongs(conexao, std::move(songs));
    // A file is imported whole or not at all, with no message box in between.
    db::Transaction transaction(conexao);
    Themes themes(conexao);
    for (const ExchangeSong& song : accepted)
        insertSong(conexao, song, themes);
    transaction.Commit();
    return int(accepted.size());
}

std::optional<int> importExchangeFile(db::Conexao& conexao, const QString& Arquivo) {
    std::optional<QList<ExchangeSong>> songs = readImportFile(Arquivo);
    if (!songs)
        return std::nullopt;
    return importSongs(conexao, std::move(*songs));
}
