#pragma once
// A multi-select list box whose Click handler runs whenever its selection changes: the program's
// own selection (setSelected) calls it directly, the user's reaches it through the guard. Adding
// rows and emptying the box raise nothing and select nothing.
#include <QListWidget>
#include <functional>

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    std::function<void()> onClick;

    void addEntry(const QString& text, double id);
    void clearEntries();
    int ListCount() const { return count(); }
    double itemId(int index) const;
    bool isSelected(int index) const;
    // Selects or clears one row and raises Click at once.
    void setSelected(int index, bool selected);
    int ListIndex() const { return currentRow(); }
};
