#include "catalogue/song_list_model.h"

using namespace Qt::Literals::StringLiterals;

SongListModel::SongListModel(QObject* parent)
    : RowListModel({u"Título"_s, u"Referência"_s, u"Temas"_s}, parent) {}

const QString& SongListModel::cellText(int stored, int column) const {
    const SongRow& row = m_rows[stored];
    switch (column) {
    case ReferenciaColumn:
        return row.referencia;
    case TemasColumn:
        return row.temas;
    default:
        return row.text;
    }
}

const QString& SongListModel::cellToolTip(int stored, int column) const {
    // The row text has a tooltip of its own; the other cells repeat their text.
    return column == TituloColumn ? m_rows[stored].tooltip : cellText(stored, column);
}

void SongListModel::addRows(QList<SongRow> rows) {
    if (rows.isEmpty())
        return;
    const int first = int(m_rows.size());
    if (m_rows.isEmpty())
        m_rows = std::move(rows);
    else
        for (SongRow& row : rows)
            m_rows.append(std::move(row));
    placeNewRows(first);
}
