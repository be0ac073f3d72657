/*
 * Turns a subclass's rows, kept in the order added, into a sorted table by permuting row numbers
 * only: m_order maps each shown row to its stored row, and the stored rows never move. Views read
 * a cell through that map, and sorting rearranges it. A subclass appends to its store first and
 * then calls placeNewRows, which extends the map and tells the views. Collation keys are cached by
 * stored row, so they survive a re-sort, but they must be dropped whenever the store is emptied.
 */
#include "catalogue/row_list_model.h"

#include "startup/latin_collation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

RowListModel::RowListModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), m_headers(std::move(headers)), m_keys(m_headers.size()) {}

int RowListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_order.size());
}

int RowListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant RowListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int stored = m_order[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return cellText(stored, index.column());
    case Qt::ToolTipRole:
        return cellToolTip(stored, index.column());
    case TagRole:
        return storedTag(stored);
    default:
        return {};
    }
}

QVariant RowListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A section outside the headers gives an empty string.
    return m_headers.value(section);
}

int RowListModel::compareStored(int a, int b) const {
    const QString& left = cellText(a, m_sortColumn);
    const QString& right = cellText(b, m_sortColumn);
    if (const std::optional<int> latin = db::latinOrder(left, right))
        return *latin;
    // Whichever call runs first sizes the key list for all stored rows, so the other cannot
    // reallocate it and leave the first reference dangling.
    const int order = keyOf(a).compare(keyOf(b));
    return (order > 0) - (order < 0);
}

const QCollatorSortKey& RowListModel::keyOf(int stored) const {
    QList<std::optional<QCollatorSortKey>>& keys = m_keys[m_sortColumn];
    if (keys.size() < storedCount())
        keys.resize(storedCount());
    std::optional<QCollatorSortKey>& key = keys[stored];
    if (!key)
        key = db::readersCollator().sortKey(cellText(stored, m_sortColumn));
    return *key;
}

void RowListModel::sortOrderList(QList<int>& order) const {
    // Descending order negates the comparison instead of reversing the result, which would also
    // reverse rows with equal texts.
    const int sign = m_sortOrder == Qt::AscendingOrder ? 1 : -1;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return sign * compareStored(a, b) < 0; });
}

bool RowListModel::placeNearlySorted(QList<int>& order) const {
    // Rows mostly come in their sort's order already (a statement ordered by the same texts,
    // rows of equal titles apart): an insertion sort then passes over them about once. It gives
    // up once it has moved rows about half as often as a whole sort would compare them.
    const int sign = m_sortOrder == Qt::AscendingOrder ? 1 : -1;
    const auto size = double(order.size());
    // For 7 rows this is 7 * 3 / 2, cut to 10, plus 16: 26 moves. Seven rows need at most 21, so
    // short lists never give up.
    const auto movesAtMost = qsizetype(size * std::log2(size + 1) / 2) + 16;
    qsizetype moves = 0;
    for (qsizetype i = 1; i < order.size(); ++i) {
        const int row = order[i];
        qsizetype j = i;
        // Equal texts keep their order.
        for (; j > 0 && sign * compareStored(row, order[j - 1]) < 0; --j) {
            if (++moves > movesAtMost)
                return false;
            order[j] = order[j - 1];
        }
        order[j] = row;
    }
    return true;
}

void RowListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount())
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    // The column and direction are already kept, so a sort asked of an empty list applies to its
    // next fill.
    if (m_order.isEmpty())
        return;
    // Sent before the persistent indexes are read, because listeners may create theirs in
    // response.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes follow their rows.
    const QModelIndexList before = persistentIndexList();
    QList<int> stored;
    stored.reserve(before.size());
    for (const QModelIndex& index : before)
        stored.append(m_order[index.row()]);
    sortOrderList(m_order);
    // The inverse of m_order: {2, 0, 1} gives {1, 2, 0}, so stored row 2 is found at shown row 0.
    QList<int> shownRow(storedCount());
    for (int shown = 0; shown < m_order.size(); ++shown)
        shownRow[m_order[shown]] = shown;
    QModelIndexList after;
    after.reserve(before.size());
    for (int i = 0; i < before.size(); ++i)
        after.append(index(shownRow[stored[i]], before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void RowListModel::clear() {
    beginResetModel();
    // The memory goes with the rows: the next fill's rows are being read while this is empty.
    clearStored();
    m_order = {};
    // New rows reuse the stored numbers from 0, and a key left behind would sort them by the old
    // texts.
    for (QList<std::optional<QCollatorSortKey>>& keys : m_keys)
        keys = {};
    endResetModel();
}

void RowListModel::placeNewRows(int firstNew) {
    const int count = storedCount();
    if (count <= firstNew)
        return;
    if (!m_order.isEmpty()) {
        const int first = int(m_order.size());
        beginInsertRows({}, first, first + count - firstNew - 1);
        for (int stored = firstNew; stored < count; ++stored)
            m_order.append(stored);
        endInsertRows();
        // Runs after the insert has ended, as the two change notifications must not nest.
        sort(m_sortColumn, m_sortOrder);
        return;
    }
    // Into an empty list: sorted before the views hear of them, so they come in one insert.
    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    if (!placeNearlySorted(order)) {
        // Giving up midway can leave one row number doubled and another lost, so the list is
        // numbered afresh before the full sort.
        std::iota(order.begin(), order.end(), 0);
        sortOrderList(order);
    }
    beginInsertRows({}, 0, count - 1);
    m_order = std::move(order);
    endInsertRows();
}
