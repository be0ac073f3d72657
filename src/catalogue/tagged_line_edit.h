#pragma once
// A text box that carries a text Tag, as the registration title box carries the edited song's id
// and the set list's name box the list's id ("0" for one not stored yet).
#include <QLineEdit>

class TaggedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    QString Tag = QStringLiteral("0");
};
