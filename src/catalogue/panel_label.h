#pragma once
// A named label placed on a panel, as every panel of the main window lays its captions out.
#include <QLabel>

inline QLabel* panelLabel(const QString& name, const QString& text, QWidget* panel,
                          const QRect& geometry) {
    auto* created = new QLabel(text, panel);
    created->setObjectName(name);
    created->setGeometry(geometry);
    return created;
}
