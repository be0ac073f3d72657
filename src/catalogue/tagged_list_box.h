#pragma once
// A list box (one row selected at a time) that carries a text Tag, as the chosen songs of a set
// list carry its unsaved-changes flag ("1" unsaved, "0" clean).
#include "platform/list_box.h"

class TaggedListBox : public ListBox {
    Q_OBJECT
public:
    explicit TaggedListBox(QWidget* parent = nullptr) : ListBox(parent) {
        setSelectionMode(QAbstractItemView::SingleSelection);
    }

    QString Tag = QStringLiteral("0");
};
