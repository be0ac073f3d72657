#include "platform/list_box.h"

#include "platform/guard.h"

#include <QSignalBlocker>

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::MultiSelection);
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
        item(index)->setSelected(selected);
        if (selected)
            setCurrentRow(index, QItemSelectionModel::NoUpdate);
    }
    if (onClick)
        onClick();
}
