#include "catalogue/song_list_model.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace {

const QCollator& readersCollator() {
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Portuguese, QLocale::Brazil)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

} // namespace

SongListModel::SongListModel(QObject* parent) : QAbstractTableModel(parent) {}

int SongListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_order.size());
}

int SongListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

const QString& SongListModel::cellText(const SongRow& row, int column) {
    switch (column) {
    case ReferenciaColumn:
        return row.referencia;
    case TemasColumn:
        return row.temas;
    default:
        return row.text;
    }
}

QVariant SongListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SongRow& row = songAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, index.column());
    case Qt::ToolTipRole:
        // The row text has a tooltip of its own; the other cells repeat their text.
        return index.column() == TituloColumn ? row.tooltip : cellText(row, index.column());
    case TagRole:
        return row.id;
    default:
        return {};
    }
}

QVariant SongListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case TituloColumn:
        return u"Título"_s;
    case ReferenciaColumn:
        return u"Referência"_s;
    case TemasColumn:
        return u"Temas"_s;
    default:
        return {};
    }
}

void SongListModel::computeKeys(int column) {
    QList<QCollatorSortKey>& keys = m_keys[column];
    keys.reserve(m_rows.size());
    const QCollator& collator = readersCollator();
    for (qsizetype i = keys.size(); i < m_rows.size(); ++i)
        keys.append(collator.sortKey(cellText(m_rows[i], column)));
}

void SongListModel::sortOrderList(QList<int>& order) const {
    const QList<QCollatorSortKey>& keys = m_keys[m_sortColumn];
    if (m_sortOrder == Qt::AscendingOrder)
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return keys[a].compare(keys[b]) < 0; });
    else
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return keys[a].compare(keys[b]) > 0; });
}

void SongListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    if (m_rows.isEmpty())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    computeKeys(column);
    // Persistent indexes follow their rows.
    const QModelIndexList before = persistentIndexList();
    QList<int> stored;
    stored.reserve(before.size());
    for (const QModelIndex& index : before)
        stored.append(m_order[index.row()]);
    sortOrderList(m_order);
    QList<int> shownRow(m_rows.size());
    for (int shown = 0; shown < m_order.size(); ++shown)
        shownRow[m_order[shown]] = shown;
    QModelIndexList after;
    after.reserve(before.size());
    for (int i = 0; i < before.size(); ++i)
        after.append(index(shownRow[stored[i]], before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void SongListModel::clear() {
    beginResetModel();
    m_rows.clear();
    m_order.clear();
    for (QList<QCollatorSortKey>& keys : m_keys)
        keys.clear();
    endResetModel();
}

void SongListModel::addRows(QList<SongRow> rows) {
    if (rows.isEmpty())
        return;
    if (!m_rows.isEmpty()) {
        const int first = int(m_order.size());
        beginInsertRows({}, first, first + int(rows.size()) - 1);
        for (SongRow& row : rows) {
            m_order.append(int(m_rows.size()));
            m_rows.append(std::move(row));
        }
        endInsertRows();
        sort(m_sortColumn, m_sortOrder);
        return;
    }
    // Into an empty list: sorted before the views hear of them, so they come in one insert.
    m_rows = std::move(rows);
    computeKeys(m_sortColumn);
    QList<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    sortOrderList(order);
    beginInsertRows({}, 0, int(order.size()) - 1);
    m_order = std::move(order);
    endInsertRows();
}
