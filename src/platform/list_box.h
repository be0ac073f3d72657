#pragma once
// A multi-select list box whose Click handler runs whenever its selection changes: the program's
// own selection (setSelected) calls it directly, the user's reaches it through the guard. Adding
// rows and emptying the box raise nothing and select nothing.
#include <QListWidget>
#include <functional>
#include <utility>

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    std::function<void()> onClick;

    void addEntry(const QString& text, double id);
    // Adds the rows in one batch: one insert for the views, one layout.
    void addEntries(const QList<std::pair<QString, double>>& rows);
    // The row that stands for "nothing found" (id 0); it is no entry of the list's kind.
    void addPlaceholder(const QString& text);
    bool isPlaceholder(int index) const;
    void clearEntries();
    int ListCount() const { return count(); }
    double itemId(int index) const;
    bool isSelected(int index) const;
    // Selects or clears one row and raises Click at once; in a box of one selection, selecting a
    // row clears the others.
    void setSelected(int index, bool selected);
    // Clears every selection and raises Click at once.
    void clearSelected();
    int ListIndex() const { return currentRow(); }
    // The first selected row, or -1.
    int selectedIndex() const;
    // A typed letter moves the current row to the next one starting with it. Qt toggles that
    // row in a list of many selections, and a selected row here is a ticked one: a letter only
    // moves the focus there, Space and a click tick.
    void keyboardSearch(const QString& search) override;

protected:
    // Qt makes the first row current, unselected, when a list without a current row gets the
    // focus other than by a click (Tab, a message box closing, the program's setFocus). No one
    // chose that row, so the list keeps no current row then.
    void focusInEvent(QFocusEvent* event) override;
    // Selects nothing while a keyboard search moves a list of many selections.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    bool m_searching = false;
};
