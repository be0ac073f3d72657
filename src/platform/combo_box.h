#pragma once
// A combo box whose Click handler runs whenever its selected row changes: the program's own
// selection (setListIndex) calls it directly, so a failure in it stops the selecting procedure;
// the user's selection reaches it through the signal and the guard. Adding rows and emptying the
// box raise nothing and select nothing.
#include <QComboBox>
#include <QList>
#include <functional>
#include <utility>

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    std::function<void()> onClick;

    void addEntry(const QString& text, double id);
    // Many rows at once, as addEntry would add them one by one (raising nothing, selecting
    // nothing), in one insertion.
    void addEntries(const QList<std::pair<QString, double>>& entries);
    void clearEntries();
    int ListIndex() const { return currentIndex(); }
    // Selects the row (-1 for none) and raises Click at once.
    void setListIndex(int index);
    double itemId(int index) const;
    int ListCount() const { return count(); }
};
