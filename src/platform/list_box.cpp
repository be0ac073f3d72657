/*
 * Extends a list widget with an id per row and one onClick for selection changes. Rows are added
 * and cleared with the widget's signals blocked. A user's selection comes through
 * itemSelectionChanged and the guard, while setSelected and clearSelected block that signal and
 * call onClick themselves. Keyboard search and focus changes are adjusted so that they move the
 * current row without ticking anything in a multi-select list.
 */
#include "platform/list_box.h"

#include "platform/guard.h"

#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace {
// Kept apart from Qt::UserRole, which holds the id.
const int placeholderRole = Qt::UserRole + 1;
}

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::MultiSelection);
    // Rows of one line each: a long list is laid out without measuring every row.
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemSelectionChanged, this, guard([this] {
                if (onClick)
                    onClick();
            }));
}

void ListBox::addEntry(const QString& text, double id) {
    const QSignalBlocker blocker(this);
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, id);
    addItem(item);
}

void ListBox::addEntries(const QList<std::pair<QString, double>>& rows) {
    if (rows.isEmpty())
        return;
    const QSignalBlocker blocker(this);
    // Ids are set after the texts, by position: with 4 rows present, the first new one is item 4.
    const int first = count();
    QStringList texts;
    texts.reserve(rows.size());
    for (const auto& row : rows)
        texts.append(row.first);
    addItems(texts);
    for (int i = 0; i < rows.size(); ++i)
        item(first + i)->setData(Qt::UserRole, rows[i].second);
}

void ListBox::addPlaceholder(const QString& text) {
    addEntry(text, 0);
    const QSignalBlocker blocker(this);
    item(count() - 1)->setData(placeholderRole, true);
}

// The index must name an existing row, as item() gives null for others; itemId, isSelected and
// setSelected need the same.
bool ListBox::isPlaceholder(int index) const {
    return item(index)->data(placeholderRole).toBool();
}

void ListBox::clearEntries() {
    const QSignalBlocker blocker(this);
    clear();
}

double ListBox::itemId(int index) const {
    return item(index)->data(Qt::UserRole).toDouble();
}

bool ListBox::isSelected(int index) const {
    return item(index)->isSelected();
}

void ListBox::setSelected(int index, bool selected) {
    {
        const QSignalBlocker blocker(this);
        // Cleared while signals are blocked, so replacing one row by another reaches onClick once.
        if (selected && selectionMode() == QAbstractItemView::SingleSelection)
            clearSelection();
        item(index)->setSelected(selected);
        // NoUpdate moves the current row and leaves the selection as just set.
        if (selected)
            setCurrentRow(index, QItemSelectionModel::NoUpdate);
    }
    if (onClick)
        onClick();
}

void ListBox::clearSelected() {
    {
        const QSignalBlocker blocker(this);
        clearSelection();
    }
    if (onClick)
        onClick();
}

// Goes by selection, not by the current row, which can be unselected.
int ListBox::selectedIndex() const {
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected())
            return i;
    return -1;
}

void ListBox::focusInEvent(QFocusEvent* event) {
    const bool hadCurrent = currentIndex().isValid();
    QListWidget::focusInEvent(event);
    // Undone only if the base class set the current row in this very event; NoUpdate leaves
    // selected rows selected.
    if (!hadCurrent && currentIndex().isValid())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void ListBox::keyboardSearch(const QString& search) {
    // The base search asks selectionCommand what to do with the row it finds. The rollback resets
    // the flag even if the search throws.
    const QScopedValueRollback searching(m_searching, true);
    QListWidget::keyboardSearch(search);
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index,
                                                              const QEvent* event) const {
    if (m_searching && selectionMode() == QAbstractItemView::MultiSelection)
        return QItemSelectionModel::NoUpdate;
    return QListWidget::selectionCommand(index, event);
}
