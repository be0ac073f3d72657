#include "platform/combo_box.h"

#include "platform/guard.h"

#include <QSignalBlocker>
#include <QStandardItemModel>

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, guard([this](int) {
                if (onClick)
                    onClick();
            }));
}

void ComboBox::addEntry(const QString& text, double id) {
    const QSignalBlocker blocker(this);
    const int before = currentIndex();
    addItem(text, id);
    if (currentIndex() != before)
        setCurrentIndex(before);
}

void ComboBox::addEntries(const QList<std::pair<QString, double>>& entries) {
    auto* items = qobject_cast<QStandardItemModel*>(model());
    if (!items) {
        for (const auto& [text, id] : entries)
            addEntry(text, id);
        return;
    }
    const QSignalBlocker blocker(this);
    const int before = currentIndex();
    QList<QStandardItem*> rows;
    rows.reserve(entries.size());
    for (const auto& [text, id] : entries) {
        auto* row = new QStandardItem(text);
        row->setData(id, Qt::UserRole);
        rows.append(row);
    }
    items->invisibleRootItem()->appendRows(rows);
    if (currentIndex() != before)
        setCurrentIndex(before);
}

void ComboBox::clearEntries() {
    const QSignalBlocker blocker(this);
    clear();
}

void ComboBox::setListIndex(int index) {
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
    if (onClick)
        onClick();
}

double ComboBox::itemId(int index) const {
    return itemData(index).toDouble();
}
