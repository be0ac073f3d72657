#pragma once
// The rows of a song result list: three columns (the row text, "Referência", "Temas"), a tooltip
// per cell and the song's id as each row's tag. The rows are kept sorted by one column in one
// direction, comparing texts as people read them (pt_BR, letter case ignored) through collation
// keys computed once per row and column.
#include "catalogue/song_rows.h"

#include <QAbstractTableModel>
#include <QCollatorSortKey>
#include <array>

class SongListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { TituloColumn, ReferenciaColumn, TemasColumn, ColumnCount };
    static constexpr int TagRole = Qt::UserRole;

    explicit SongListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Re-sorts the rows (equal texts keep their present order); the column and direction also
    // place the rows added later.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    void clear();
    // Adds the rows in one batch, each placed by the present sort (ties keep the given order).
    void addRows(QList<SongRow> rows);
    const SongRow& songAt(int row) const { return m_rows[m_order[row]]; }

private:
    static const QString& cellText(const SongRow& row, int column);
    void computeKeys(int column);
    void sortOrderList(QList<int>& order) const;

    QList<SongRow> m_rows; // in the order added
    QList<int> m_order;    // shown row -> index into m_rows
    // Per column, parallel to m_rows; filled when the rows are first sorted by that column.
    std::array<QList<QCollatorSortKey>, ColumnCount> m_keys;
    int m_sortColumn = TituloColumn;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
