#include "catalogue/saved_list_model.h"

using namespace Qt::Literals::StringLiterals;

SavedListModel::SavedListModel(QObject* parent)
    : RowListModel({u"Nome da Lista"_s, u"Data (aaaa-mm-dd)"_s}, parent) {}

const QString& SavedListModel::cellText(int stored, int column) const {
    const SavedListRow& row = m_rows[stored];
    return column == DataColumn ? row.data : row.nome;
}

const QString& SavedListModel::cellToolTip(int stored, int column) const {
    const SavedListRow& row = m_rows[stored];
    return column == DataColumn ? row.dataToolTip : row.nome;
}

void SavedListModel::addRows(QList<SavedListRow> rows) {
    const int first = int(m_rows.size());
    for (SavedListRow& row : rows)
        m_rows.append(std::move(row));
    placeNewRows(first);
}
