#pragma once
// A song result list: one model shown in a report view (three columns with headers) or a list
// view (the row texts set out in columns of entries). Several rows can be selected at once; the
// current row is the one that holds the focus.
#include "catalogue/song_list_model.h"

#include <QStackedWidget>
#include <functional>

class QListView;
class QTreeView;

class SongListView : public QStackedWidget {
    Q_OBJECT
public:
    enum class View { Report, List };

    explicit SongListView(QWidget* parent = nullptr);

    SongListModel* model() const { return m_model; }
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

    // A header click: the direction flips whichever column was clicked, then the rows are
    // sorted by that column.
    void sortByClickedColumn(int column);

    int rowCount() const;
    double tag(int row) const;
    // The current row, or -1.
    int currentRow() const;
    // Tags of the selected rows, from the first row to the last.
    QList<double> selectedTags() const;

    void clearRows();
    void addRows(QList<SongRow> rows);

    // Fills of one list nest: each takes a number when it starts, and only the latest may go on
    // once events have been let through.
    int beginFill() { return ++m_fills; }
    bool isLatestFill(int fill) const { return fill == m_fills; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SongListModel* m_model;
    QTreeView* m_report;
    QListView* m_list;
    int m_fills = 0;
};
