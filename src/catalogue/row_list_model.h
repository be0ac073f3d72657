#pragma once
// The rows of a report list: columns named by their headers, a text and a tooltip per cell and a
// tag per row. The rows are kept sorted by one column in one direction, comparing texts as people
// read them (pt_BR, letter case ignored): texts of Latin letters directly, others through
// collation keys computed once per row and column when first needed.
// Subclasses keep the rows themselves and say what each cell shows.
#include <QAbstractTableModel>
#include <QCollatorSortKey>
#include <QStringList>
#include <optional>

class RowListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int TagRole = Qt::UserRole;

    explicit RowListModel(QStringList headers, QObject* parent = nullptr);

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
    double tag(int row) const { return storedTag(m_order[row]); }

protected:
    // The rows as stored, in the order added; `stored` indexes that order.
    virtual int storedCount() const = 0;
    virtual const QString& cellText(int stored, int column) const = 0;
    virtual const QString& cellToolTip(int stored, int column) const = 0;
    virtual double storedTag(int stored) const = 0;
    virtual void clearStored() = 0;

    // The shown row's index into the stored rows.
    int storedRow(int row) const { return m_order[row]; }
    // Call once the subclass has appended rows to its store, from `firstNew` on: they are placed
    // by the present sort in one batch (ties keep the given order).
    void placeNewRows(int firstNew);

private:
    // The collator's order (-1, 0 or 1) of two stored rows' texts in the sort column.
    int compareStored(int a, int b) const;
    const QCollatorSortKey& keyOf(int stored) const;
    void sortOrderList(QList<int>& order) const;
    // Sorts `order` (stored rows) by the present sort by insertion, or gives up (false, `order`
    // left in any order) when the rows are far from sorted.
    bool placeNearlySorted(QList<int>& order) const;

    QStringList m_headers;
    QList<int> m_order; // shown row -> stored row
    // Per column, parallel to the stored rows; each made when first compared.
    mutable QList<QList<std::optional<QCollatorSortKey>>> m_keys;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

// A RowListModel that keeps its rows as a list of Row, each row's tag its `id`; subclasses say
// what each cell shows.
template <class Row> class RowListModelOf : public RowListModel {
public:
    using RowListModel::RowListModel;

    // Adds the rows in one batch, each placed by the present sort (ties keep the given order).
    void addRows(QList<Row> rows) {
        const int first = int(m_rows.size());
        if (m_rows.isEmpty())
            m_rows = std::move(rows);
        else
            for (Row& row : rows)
                m_rows.append(std::move(row));
        placeNewRows(first);
    }
    const Row& rowAt(int row) const { return m_rows[storedRow(row)]; }

protected:
    const Row& stored(int index) const { return m_rows[index]; }
    int storedCount() const override { return int(m_rows.size()); }
    double storedTag(int index) const override { return m_rows[index].id; }
    // The memory goes with the rows (clear() would keep it for rows that may never come).
    void clearStored() override { m_rows = {}; }

private:
    QList<Row> m_rows; // in the order added
};
