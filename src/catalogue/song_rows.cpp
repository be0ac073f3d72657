#include "catalogue/song_rows.h"

#include "platform/failure.h"
#include "startup/sql_text.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

// A column's position by its name (letter case ignored), looked up once per result.
int columnOf(const db::Recordset& rows, const QString& name) {
    for (int i = 0; i < rows.FieldCount(); ++i)
        if (rows.FieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    fail(u"Campo %1 não encontrado."_s.arg(name));
}

} // namespace

QList<SongRow> readSongRows(db::Recordset& rows) {
    QList<SongRow> songs;
    if (rows.Eof())
        return songs;
    const int id = columnOf(rows, u"ID"_s);
    const int titulo = columnOf(rows, u"TITULO"_s);
    const int referencia = columnOf(rows, u"REFERENCIA"_s);
    const int tom = columnOf(rows, u"TOM"_s);
    const int variacao = columnOf(rows, u"VARIACAO"_s);
    const int contador = columnOf(rows, u"CONTADOR"_s);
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
