#include "catalogue/song_list_model.h"

using namespace Qt::Literals::StringLiterals;

SongListModel::SongListModel(QObject* parent)
    : RowListModelOf({u"Título"_s, u"Referência"_s, u"Temas"_s}, parent) {}

const QString& SongListModel::cellText(int index, int column) const {
    const SongRow& row = stored(index);
    switch (column) {
    case ReferenciaColumn:
        return row.referencia;
    case TemasColumn:
        return row.temas;
    default:
        return row.text;
    }
}

const QString& SongListModel::cellToolTip(int index, int column) const {
    // The row text has a tooltip of its own; the other cells repeat their text.
    return column == TituloColumn ? stored(index).tooltip : cellText(index, column);
}
