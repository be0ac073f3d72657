#pragma once
// A report list: one RowListModel shown in a report view (columns with headers) or a list view
// (the row texts set out in columns of entries). The current row is the one that holds the focus.
#include "catalogue/row_list_model.h"

#include <QAbstractItemView>
#include <QStackedWidget>
#include <functional>

class QListView;
class QTreeView;

class RowListView : public QStackedWidget {
    Q_OBJECT
public:
    enum class View { Report, List };

    // Takes the model over; the column widths are in twips.
    RowListView(RowListModel* model, const QList<int>& columnWidthsTwips,
                QAbstractItemView::SelectionMode selection, QWidget* parent = nullptr);

    RowListModel* rowModel() const { return m_model; }
    QTreeView* reportView() const { return m_report; }
    QListView* listView() const { return m_list; }

    // Handlers, run through the guard: a header clicked (its column), a double click anywhere
    // in the rows, a key pressed (its Qt key code), a mouse button released over the rows (its
    // Qt button).
    std::function<void(int column)> onColumnClick;
    std::function<void()> onDblClick;
    std::function<void(int key)> onKeyDown;
    std::function<void(int button)> onMouseUp;

    View view() const;
    void setView(View view);

    // A view sorts by its headers unless told otherwise; one that does not takes no header
    // clicks and shows no sort indicator.
    void setSortable(bool sortable);

    // A header click: the direction flips whichever column was clicked, then the rows are
    // sorted by that column.
    void sortByClickedColumn(int column);
    // Sorts by the column in the direction, the header showing it.
    void sortBy(int column, Qt::SortOrder order);

    int rowCount() const;
    double tag(int row) const;
    // The current row, or -1.
    int currentRow() const;
    // The current row when it is selected, or -1: Qt makes the first row current, unselected,
    // when the list gets the focus other than by a click, and no one chose that row.
    int chosenRow() const;
    // The selected row with the lowest position, or -1.
    int selectedRow() const;
    // Tags of the selected rows, from the first row to the last.
    QList<double> selectedTags() const;

    void clearRows();

    // Fills of one list nest: each takes a number when it starts, and only the latest may go on
    // once events have been let through.
    int beginFill() { return ++m_fills; }
    bool isLatestFill(int fill) const { return fill == m_fills; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<int> selectedRows() const;

    RowListModel* m_model;
    QTreeView* m_report;
    QListView* m_list;
    int m_fills = 0;
};
