/*
 * Gives the two headings and picks, for a cell, one text of its stored row: a date text for
 * DataColumn, the name for any other column.
 */
#include "catalogue/saved_list_model.h"

using namespace Qt::Literals::StringLiterals;

SavedListModel::SavedListModel(QObject* parent)
    : RowListModelOf({u"Nome da Lista"_s, u"Data (aaaa-mm-dd)"_s}, parent) {}

const QString& SavedListModel::cellText(int index, int column) const {
    const SavedListRow& row = stored(index);
    return column == DataColumn ? row.data : row.nome;
}

const QString& SavedListModel::cellToolTip(int index, int column) const {
    const SavedListRow& row = stored(index);
    return column == DataColumn ? row.dataToolTip : row.nome;
}
