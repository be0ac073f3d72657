#pragma once
// Controls of the song registration panel that carry state of their own.
#include <QLineEdit>

// A text box that carries a text Tag, as the registration title box carries the edited song's
// id ("0" for a new song).
class TaggedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    QString Tag = QStringLiteral("0");
};

// The id a Tag names: its number, or 0 when it is not numeric (a new song).
double tagId(const QString& tag, bool* numeric = nullptr);
