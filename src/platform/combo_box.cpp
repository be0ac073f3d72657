/*
 * Keeps a combo box's rows in one flat list model and turns selection changes into calls of
 * onClick. Entries enter through addEntries, which appends them to the model in one step and then
 * puts the current index back. A user's choice arrives by currentIndexChanged and runs inside the
 * guard. setListIndex silences that signal and calls onClick itself, so an exception there reaches
 * its caller.
 */
#include "platform/combo_box.h"

#include "platform/guard.h"

#include <QAbstractListModel>
#include <QMap>
#include <QSignalBlocker>

namespace {

// The rows of a combo box, each a text and its data, kept flat: a viewer's song list may hold
// a whole category of a large catalogue, and an item object per row made its filling and
// freeing cost more than reading the rows.
class ComboRows : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // The list is flat: a valid parent is itself a row, and rows have no children.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const Row& row = m_rows[index.row()];
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return row.text;
        if (role == Qt::UserRole)
            return row.data;
        return row.otherRoles.value(role);
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return false;
        Row& row = m_rows[index.row()];
        // Text serves both the display and the edit role, so a change of either is announced for
        // both.
        QList<int> changed{role};
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            row.text = value.toString();
            changed = {Qt::DisplayRole, Qt::EditRole};
        } else if (role == Qt::UserRole) {
            row.data = value;
        } else if (value.isValid()) {
            // An invalid value removes the role instead of storing an empty entry, so the map
            // holds real values alone.
            row.otherRoles.insert(role, value);
        } else {
            row.otherRoles.remove(role);
        }
        emit dataChanged(index, index, changed);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }
    // QComboBox adds single items through insertRows and then setData, so both must work for
    // addItem. A row equal to rowCount() appends.
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override {
        if (parent.isValid() || row < 0 || row > rowCount() || count < 1)
            return false;
        // The last row is inclusive: 3 rows inserted at 2 are announced as 2 to 4.
        beginInsertRows({}, row, row + count - 1);
        m_rows.insert(row, count, Row{});
        endInsertRows();
        return true;
    }
    // QComboBox::clear() empties the model through this call.
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override {
        if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
            return false;
        beginRemoveRows({}, row, row + count - 1);
        m_rows.remove(row, count);
        endRemoveRows();
        return true;
    }

    void append(const QList<std::pair<QString, double>>& entries) {
        if (entries.isEmpty())
            return;
        // The range must be announced before m_rows changes: 3 entries added to 5 rows are 5 to 7.
        // An empty batch would give a last row before the first, hence the early return.
        beginInsertRows({}, rowCount(), rowCount() + int(entries.size()) - 1);
        m_rows.reserve(m_rows.size() + entries.size());
        for (const auto& [text, id] : entries)
            m_rows.append(Row{text, id, {}});
        endInsertRows();
    }

private:
    struct Row {
        QString text;
        QVariant data;
        QMap<int, QVariant> otherRoles; // icons, tooltips and the like; empty costs nothing
    };
    QList<Row> m_rows;
};

} // namespace

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setModel(new ComboRows(this));
    connect(this, &QComboBox::currentIndexChanged, this, guard([this](int) {
                if (onClick)
                    onClick();
            }));
}

void ComboBox::addEntry(const QString& text, double id) {
    addEntries({{text, id}});
}

void ComboBox::addEntries(const QList<std::pair<QString, double>>& entries) {
    // Blocks the box's own signals, not the model's, so the views still learn of the new rows.
    const QSignalBlocker blocker(this);
    const int before = currentIndex();
    if (auto* rows = dynamic_cast<ComboRows*>(model()))
        rows->append(entries);
    else // a model set from outside
        for (const auto& [text, id] : entries)
            addItem(text, id);
    // Qt may make the first row current when rows arrive in an empty box. This returns to the
    // earlier index, such as -1, while signals are still blocked.
    if (currentIndex() != before)
        setCurrentIndex(before);
}

void ComboBox::clearEntries() {
    const QSignalBlocker blocker(this);
    clear();
}

void ComboBox::setListIndex(int index) {
    {
        // The inner scope lifts the block before onClick runs, so selections the handler makes
        // elsewhere in this box signal as usual. onClick also runs when the index was already
        // current.
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
    if (onClick)
        onClick();
}

// An index without a row, such as -1, gives 0, the same as an entry whose id is 0.
double ComboBox::itemId(int index) const {
    return itemData(index).toDouble();
}
