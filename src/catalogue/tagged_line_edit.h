#pragma once
// A text box that carries a text Tag, as the set list's name box carries the list's id.
#include <QLineEdit>

class TaggedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TaggedLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

    QString Tag = QStringLiteral("0");
};
