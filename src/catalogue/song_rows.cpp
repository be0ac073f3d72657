#include "catalogue/song_rows.h"

#include "platform/failure.h"
#include "startup/sql_text.h"

#include <QSet>
#include <QStringBuilder>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

QStringList songRowColumns() {
    return {u"ID"_s, u"TITULO"_s, u"REFERENCIA"_s, u"TOM"_s, u"VARIACAO"_s, u"CONTADOR"_s};
}

namespace {

// Positions of the columns a row is made of.
struct SongColumns {
    int id, titulo, referencia, tom, variacao, contador;
};

template <typename Index> SongColumns songColumns(Index indexOf) {
    // Each column is looked up by name once per result, not once per row.
    return {indexOf(u"ID"_s),  indexOf(u"TITULO"_s),   indexOf(u"REFERENCIA"_s),
            indexOf(u"TOM"_s), indexOf(u"VARIACAO"_s), indexOf(u"CONTADOR"_s)};
}

template <typename Field> SongRow songRow(const SongColumns& columns, Field field) {
    // A Null contributes empty text. Each text is built in one allocation: a result may hold
    // every song of the catalogue.
    const QString title = field(columns.titulo).toString();
    const QString tom = field(columns.tom).toString();
    const QString variacao = field(columns.variacao).toString();
    SongRow song;
    song.id = field(columns.id).toDouble();
    song.text = title % u" (" % tom % variacao % u')';
    song.tooltip =
        title % u" [" % field(columns.contador).toString() % u"] (" % tom % variacao % u')';
    song.referencia = field(columns.referencia).toString();
    return song;
}

} // namespace

QList<SongRow> readSongRows(db::Recordset& rows) {
    QList<SongRow> songs;
    if (rows.Eof())
        return songs;
    const SongColumns columns =
        songColumns([&](const QString& name) { return rows.FieldIndex(name); });
    songs.reserve(rows.RecordCount());
    while (!rows.Eof()) {
        songs.append(songRow(columns, [&](int position) { return rows.Fields(position); }));
        rows.MoveNext();
    }
    return songs;
}

QList<SongRow> readSongRows(db::Conexao& conexao, const QString& sql, int& count) {
    QList<SongRow> songs;
    std::optional<SongColumns> columns;
    count = conexao.ExecuteEach(
        sql, songRowColumns(), [&](const QStringList& names, const QVariantList& values) {
            if (!columns)
                columns =
                    songColumns([&](const QString& name) { return db::columnIndex(names, name); });
            songs.append(songRow(*columns, [&](int position) { return values[position]; }));
        });
    return songs;
}

namespace {

// The links of a result's songs are read by naming the songs, unless the result holds more than
// this many songs and more than a quarter of the catalogue: then reading every link and passing
// over the others' is cheaper.
constexpr qsizetype namedSongsAtMost = 2000;

bool nameTheSongs(db::Conexao& conexao, qsizetype songs) {
    if (songs <= namedSongsAtMost)
        return true;
    // The highest id stands for the catalogue's size (found at once, through the key).
    const qint64 highestId =
        conexao.Execute(u"SELECT MAX(ID) FROM MUSICA"_s).Fields(0).toLongLong();
    return songs <= highestId / 4;
}

struct Link {
    qint64 song;
    int rank; // the theme's place in theme order
};

} // namespace

QHash<qint64, QString> themeLinesOf(db::Conexao& conexao, const QList<SongRow>& songs) {
    QHash<qint64, QString> lines;
    if (songs.isEmpty())
        return lines;
    // Theme order once: the order Temas_Musica gives each song's themes.
    db::Recordset temas =
        conexao.Execute(u"SELECT ID, DESCRICAO FROM TEMA ORDER BY ORDEM, DESCRICAO"_s);
    QHash<qint64, int> rankOf;
    QStringList names; // by rank; a Null name counts as empty
    while (!temas.Eof()) {
        rankOf.insert(temas.Fields(0).toLongLong(), int(names.size()));
        names.append(temas.Fields(1).toString());
        temas.MoveNext();
    }
    temas.Close();

    QSet<qint64> wanted;
    wanted.reserve(songs.size());
    for (const SongRow& song : songs)
        wanted.insert(qint64(song.id));
    QString sql = u"SELECT ID_MUSICA, ID_TEMA FROM TEMA_MUSICA"_s;
    if (nameTheSongs(conexao, songs.size())) {
        QStringList ids;
        ids.reserve(songs.size());
        for (const SongRow& song : songs)
            ids.append(sqlId(song.id));
        sql += u" WHERE ID_MUSICA IN ("_s + ids.join(u',') + u")"_s;
    }
    std::vector<Link> links;
    links.reserve(size_t(songs.size()) * 2);
    conexao.ExecuteEach(sql, {}, [&](const QStringList&, const QVariantList& values) {
        const qint64 song = values[0].toLongLong();
        // A link to a theme that does not exist gives no name (the inner join of Temas_Musica).
        const auto rank = rankOf.constFind(values[1].toLongLong());
        if (rank != rankOf.cend() && wanted.contains(song))
            links.push_back({song, *rank});
    });
    std::stable_sort(links.begin(), links.end(), [](const Link& a, const Link& b) {
        return a.song != b.song ? a.song < b.song : a.rank < b.rank;
    });
    lines.reserve(wanted.size());
    // Songs share a few combinations of themes: each line of up to three themes is made once
    // and shared by every song that has it.
    QHash<quint64, QString> made;
    for (size_t i = 0; i < links.size();) {
        const qint64 song = links[i].song;
        size_t end = i + 1;
        while (end < links.size() && links[end].song == song)
            ++end;
        const size_t count = end - i;
        quint64 key = 0;
        const bool shared =
            count <= 3 && std::all_of(links.begin() + qsizetype(i), links.begin() + qsizetype(end),
                                      [](const Link& l) { return l.rank < (1 << 20); });
        if (shared) {
            key = quint64(count) << 60;
            for (size_t k = 0; k < count; ++k)
                key |= quint64(links[i + k].rank) << (20 * k);
            if (const auto known = made.constFind(key); known != made.cend()) {
                lines.insert(song, *known);
                i = end;
                continue;
            }
        }
        QString line = names[links[i].rank];
        for (++i; i < end; ++i)
            line += u", "_s + names[links[i].rank];
        if (shared)
            made.insert(key, line);
        lines.insert(song, line);
    }
    return lines;
}

void setThemeLines(QList<SongRow>& songs, const QHash<qint64, QString>& lines) {
    for (SongRow& song : songs)
        song.temas = lines.value(qint64(song.id));
}
