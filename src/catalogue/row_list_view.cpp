/*
 * Lays two Qt views over one model as pages of a stack and keeps a single selection between them.
 * Row queries read that shared selection, so their answers do not depend on the page on screen.
 * Sorting goes through the model first, then the header's arrow. One event filter hands key and
 * mouse events from both views to the optional handlers and passes them on.
 */
#include "catalogue/row_list_view.h"

#include "platform/guard.h"
#include "platform/units.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QStyleOptionHeader>
#include <QTreeView>
#include <algorithm>

namespace {

// Qt's header shows an ascending sort as a downward arrow; the arrow here points as the order
// runs, as people read it: up for ascending, down for descending.
class SortHeader : public QHeaderView {
public:
    explicit SortHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        // The else keeps this a swap: two separate ifs would turn SortDown into SortUp and
        // straight back. An option without an indicator stays as it is.
        if (option->sortIndicator == QStyleOptionHeader::SortDown)
            option->sortIndicator = QStyleOptionHeader::SortUp;
        else if (option->sortIndicator == QStyleOptionHeader::SortUp)
            option->sortIndicator = QStyleOptionHeader::SortDown;
    }
};

} // namespace

RowListView::RowListView(RowListModel* model, const QList<int>& columnWidthsTwips,
                         QAbstractItemView::SelectionMode selection, QWidget* parent)
    : QStackedWidget(parent), m_model(model), m_report(new QTreeView(this)),
      m_list(new QListView(this)) {
    m_model->setParent(this);
    m_report->setObjectName(QStringLiteral("reportView"));
    m_report->setModel(m_model);
    {
        // The tree view's own settings of its header carry over to ours.
        const QHeaderView* stock = m_report->header();
        // The stock header must be read before setHeader, which deletes it. The replacement also
        // has to be in place before the widths and the sort indicator are set below, or they would
        // be lost with the old header.
        auto* sortHeader = new SortHeader(m_report);
        sortHeader->setSectionsMovable(stock->sectionsMovable());
        sortHeader->setDefaultAlignment(stock->defaultAlignment());
        m_report->setHeader(sortHeader);
    }
    m_report->setRootIsDecorated(false);
    m_report->setItemsExpandable(false);
    m_report->setUniformRowHeights(true);
    m_report->setAllColumnsShowFocus(true);
    m_report->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_report->setSelectionMode(selection);
    m_report->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = m_report->header();
    setSortable(true);
    header->setSortIndicator(m_model->sortColumn(), m_model->sortOrder());
    header->setStretchLastSection(false);
    for (int column = 0; column < columnWidthsTwips.size(); ++column)
        m_report->setColumnWidth(column, twipsToPixels(columnWidthsTwips[column]));
    connect(header, &QHeaderView::sectionClicked, this, guard([this](int column) {
                if (onColumnClick)
                    onColumnClick(column);
            }));

    m_list->setObjectName(QStringLiteral("listView"));
    m_list->setModel(m_model);
    // Setting a model gives a view a fresh selection model, so the sharing comes after both
    // setModel calls; a later setModel on either view would break it.
    m_list->setSelectionModel(m_report->selectionModel());
    m_list->setViewMode(QListView::ListMode);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(true);
    m_list->setResizeMode(QListView::Adjust);
    // The selection is shared with the report view: a row chosen here is the whole row there.
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(selection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);

    addWidget(m_report);
    addWidget(m_list);
    // Keys arrive at the view itself but mouse events at its viewport, so both are watched.
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_report), static_cast<QAbstractItemView*>(m_list)}) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }
}

RowListView::View RowListView::view() const {
    return currentWidget() == m_report ? View::Report : View::List;
}

void RowListView::setView(View view) {
    QWidget* shown = view == View::Report ? static_cast<QWidget*>(m_report) : m_list;
    // Asked before the switch, since hiding the old view takes the focus away from it.
    const bool hadFocus = currentWidget()->hasFocus();
    setCurrentWidget(shown);
    if (hadFocus)
        shown->setFocus();
}

void RowListView::setSortable(bool sortable) {
    QHeaderView* header = m_report->header();
    header->setSectionsClickable(sortable);
    header->setSortIndicatorShown(sortable);
}

// The direction comes from the model, not from the clicked column: with column 0 ascending, a
// click on column 1 sorts column 1 descending.
void RowListView::sortByClickedColumn(int column) {
    sortBy(column,
           m_model->sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void RowListView::sortBy(int column, Qt::SortOrder order) {
    m_model->sort(column, order);
    // On a click Qt has already moved the arrow by its own rule, ascending for a newly clicked
    // column; this sets it to the order the model was given.
    m_report->header()->setSortIndicator(column, order);
}

int RowListView::rowCount() const {
    return m_model->rowCount();
}

double RowListView::tag(int row) const {
    return m_model->tag(row);
}

int RowListView::currentRow() const {
    const QModelIndex current = m_report->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// After a click in the empty space below the rows, row 4 may still be current with nothing
// selected: currentRow() then gives 4 and this gives -1.
int RowListView::chosenRow() const {
    const QModelIndex current = m_report->selectionModel()->currentIndex();
    return current.isValid() && m_report->selectionModel()->isRowSelected(current.row())
               ? current.row()
               : -1;
}

QList<int> RowListView::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : m_report->selectionModel()->selectedRows())
        rows.append(index.row());
    // Qt promises no order for the rows; sorted, 5 and 2 become 2 and 5, which lets selectedRow()
    // take the first entry as the lowest.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int RowListView::selectedRow() const {
    const QList<int> rows = selectedRows();
    return rows.isEmpty() ? -1 : rows.first();
}

QList<double> RowListView::selectedTags() const {
    QList<double> tags;
    for (int row : selectedRows())
        tags.append(tag(row));
    return tags;
}

void RowListView::clearRows() {
    m_model->clear();
}

bool RowListView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == m_report || watched == m_list)) {
        // The handler runs before the view acts on the key, so on an arrow key it still sees the
        // row being left.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (onKeyDown)
            guarded([&] { onKeyDown(key); });
    } else if (event->type() == QEvent::MouseButtonDblClick &&
               (watched == m_report->viewport() || watched == m_list->viewport())) {
        if (onDblClick)
            guarded(onDblClick);
    } else if (event->type() == QEvent::MouseButtonRelease &&
               (watched == m_report->viewport() || watched == m_list->viewport())) {
        const int button = int(static_cast<QMouseEvent*>(event)->button());
        if (onMouseUp)
            guarded([&] { onMouseUp(button); });
    }
    return QStackedWidget::eventFilter(watched, event);
}
