#include "catalogue/song_rows.h"

#include "platform/failure.h"
#include "startup/sql_text.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

QStringList songRowColumns() {
    return {u"ID"_s, u"TITULO"_s, u"REFERENCIA"_s, u"TOM"_s, u"VARIACAO"_s, u"CONTADOR"_s};
}

QList<SongRow> readSongRows(db::Recordset& rows) {
    QList<SongRow> songs;
    if (rows.Eof())
        return songs;
    const int id = rows.FieldIndex(u"ID"_s);
    const int titulo = rows.FieldIndex(u"TITULO"_s);
    const int referencia = rows.FieldIndex(u"REFERENCIA"_s);
    const int tom = rows.FieldIndex(u"TOM"_s);
    const int variacao = rows.FieldIndex(u"VARIACAO"_s);
    const int contador = rows.FieldIndex(u"CONTADOR"_s);
    // Each column is looked up by name once per result, not once per row.
    songs.reserve(rows.RecordCount());
    while (!rows.Eof()) {
        // A Null contributes empty text.
        const QString title = rows.Fields(titulo).toString();
        const QString key = rows.Fields(tom).toString() + rows.Fields(variacao).toString();
        SongRow song;
        song.id = rows.Fields(id).toDouble();
        song.text = title + u" ("_s + key + u')';
        song.tooltip = title + u" ["_s + rows.Fields(contador).toString() + u"] ("_s + key + u')';
        song.referencia = rows.Fields(referencia).toString();
        songs.append(std::move(song));
        rows.MoveNext();
    }
    return songs;
}

QHash<qint64, QString> themeLinesOf(db::Conexao& conexao, const QList<SongRow>& songs) {
    QHash<qint64, QString> lines;
    if (songs.isEmpty())
        return lines;
    QStringList ids;
    ids.reserve(songs.size());
    for (const SongRow& song : songs)
        ids.append(sqlId(song.id));
    // The order of Temas_Musica within each song; songs follow one another.
    db::Recordset temas = conexao.Execute(
        u"SELECT TEMA_MUSICA.ID_MUSICA, TEMA.DESCRICAO FROM TEMA_MUSICA INNER JOIN TEMA ON "
        u"TEMA.ID = TEMA_MUSICA.ID_TEMA WHERE TEMA_MUSICA.ID_MUSICA IN ("_s +
        ids.join(u',') + u") ORDER BY TEMA_MUSICA.ID_MUSICA, TEMA.ORDEM, TEMA.DESCRICAO"_s);
    QHash<qint64, QStringList> names;
    names.reserve(songs.size());
    while (!temas.Eof()) {
        // A Null name counts as empty.
        names[temas.Fields(0).toLongLong()].append(temas.Fields(1).toString());
        temas.MoveNext();
    }
    temas.Close();
    lines.reserve(names.size());
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        lines.insert(it.key(), it.value().join(u", "_s));
    return lines;
}

void setThemeLines(QList<SongRow>& songs, const QHash<qint64, QString>& lines) {
    for (SongRow& song : songs)
        song.temas = lines.value(qint64(song.id));
}
