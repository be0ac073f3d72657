/*
 * Turns a comma-separated id list into SELECT statements and writes the songs they find as
 * exchange text. exportSongs runs one query over the chosen ids, walks its rows, fetches each
 * song's themes with a further query and appends the song's block to a byte buffer. With one
 * target file the buffer grows over the whole run and is written at the end; otherwise it is
 * started, closed and written for each song. Both song statements get their ids through idListSql,
 * which fails on a piece that is not a number.
 */
#include "exchange/export_songs.h"

#include "exchange/exchange_file_names.h"
#include "exchange/exchange_writer.h"
#include "platform/failure.h"
#include "startup/funcoes.h"
#include "startup/sql_text.h"

#include <QStringTokenizer>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

QVariantList themesOf(db::Conexao& conexao, const QVariant& id) {
    // The id's digits follow the literal 0, so id 12 gives "ID_MUSICA = 012", which SQL reads as
    // 12.
    const QString statement = u"SELECT DESCRICAO FROM TEMA INNER JOIN TEMA_MUSICA ON TEMA.ID = "
                              u"TEMA_MUSICA.ID_TEMA WHERE ID_MUSICA = 0"_s +
                              sqlId(id.toDouble());
    QVariantList descricoes;
    conexao.ExecuteEach(statement, {}, [&](const QStringList&, const QVariantList& values) {
        descricoes.append(values[0]);
    });
    return descricoes;
}

// The positions of the export query's columns, found once per export.
struct SongColumns {
    int id, titulo, referencia, musica, musica2, tom, variacao, categoria;

    explicit SongColumns(const db::Recordset& rows)
        : id(rows.FieldIndex(u"ID"_s)), titulo(rows.FieldIndex(u"TITULO"_s)),
          referencia(rows.FieldIndex(u"REFERENCIA"_s)), musica(rows.FieldIndex(u"MUSICA"_s)),
          musica2(rows.FieldIndex(u"MUSICA2"_s)), tom(rows.FieldIndex(u"TOM"_s)),
          variacao(rows.FieldIndex(u"VARIACAO"_s)), categoria(rows.FieldIndex(u"CATEGORIA"_s)) {}
};

// The row's fields are taken, so that each song's texts are freed once it is written.
ExportSong songOf(db::Conexao& conexao, db::Recordset& row, const SongColumns& c) {
    return {row.TakeField(c.titulo),    row.TakeField(c.referencia),
            row.TakeField(c.musica),    row.TakeField(c.musica2),
            row.TakeField(c.tom),       row.TakeField(c.variacao),
            row.TakeField(c.categoria), themesOf(conexao, row.TakeField(c.id))};
}

// An id of decimal digits alone, as the launch writes every one, read without the general number
// parser (a whole catalogue's ids go through here); as a double and written as digits, it gives
// the same. Anything else is left to that parser.
std::optional<qint64> decimalDigits(QStringView piece) {
    // Fifteen digits stay exact in a double.
    if (piece.isEmpty() || piece.size() > 15)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : piece) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

QString idListSql(const QString& ids) {
    // The leading comma joins each id to the 0 already in "IN (0": "12, 007," gives ",12,7", and
    // an empty list gives "", which leaves the valid "IN (0)".
    QString list;
    list.reserve(ids.size() + 1);
    for (const QStringView piece : QStringView(ids).tokenize(u',', Qt::SkipEmptyParts)) {
        const QStringView trimmed = piece.trimmed();
        if (const std::optional<qint64> id = decimalDigits(trimmed)) {
            list += u',' + QString::number(*id);
            continue;
        }
        bool number = false;
        const double id = trimmed.toDouble(&number);
        if (!number)
            fail(u"Identificador de música inválido: %1"_s.arg(piece));
        list += u',' + sqlId(id);
    }
    return list;
}

QString exportListStatement(const QString& ids) {
    // The join yields a song once per theme; DISTINCT folds those rows into one, as the columns
    // all come from MUSICA.
    return u"SELECT DISTINCT MUSICA.ID, MUSICA.TITULO, MUSICA.REFERENCIA, MUSICA.TOM, "
           u"MUSICA.VARIACAO, MUSICA.CONTADOR, MUSICA.MUSICA "_s +
           u" FROM MUSICA INNER JOIN TEMA_MUSICA ON MUSICA.ID = TEMA_MUSICA.ID_MUSICA "_s +
           u" WHERE MUSICA.ID IN (0"_s + idListSql(ids) + u')';
}

void exportSongs(db::Conexao& conexao, const QString& ids, const ExportTarget& target,
                 const ExportProgress& progress) {
    QByteArray text; // in code page 1252, as the file has it
    if (target.oneFile)
        text = exchangeFileStart();
    // Without an ORDER BY the songs come in the order the engine gives them, which need not be
    // that of the id list.
    const QString statement = u"SELECT ID, TITULO, REFERENCIA, MUSICA, MUSICA2, TOM, VARIACAO, "
                              u"CATEGORIA FROM MUSICA WHERE ID IN (0"_s +
                              idListSql(ids) + u')';
    db::Recordset rows = conexao.Execute(statement);
    if (!rows.Eof()) {
        if (progress.started)
            progress.started(rows.RecordCount());
        ExportFileNames names;
        const SongColumns columns(rows);
        for (int position = 1; !rows.Eof(); rows.MoveNext(), ++position) {
            if (!target.oneFile)
                text = exchangeFileStart();
            // The title has been taken out of the row after this, so the file name below must come
            // from song.
            const ExportSong song = songOf(conexao, rows, columns);
            appendSongBlock(text, song);
            if (!target.oneFile) {
                text += exchangeFileEnd();
                Funcoes::Grava_Arquivo(text,
                                       target.folder + names.take(exchangeFileName(song.titulo)));
            }
            if (progress.advanced)
                progress.advanced(position);
        }
        // With one target file this comes before the file is written below.
        if (progress.finished)
            progress.finished();
    }
    rows.Close();
    // Reached without songs too: a single file is then still written, holding only the start and
    // the end, while folder mode writes none.
    if (target.oneFile) {
        text += exchangeFileEnd();
        Funcoes::Grava_Arquivo(text, target.file);
    }
}
