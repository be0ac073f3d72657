/*
 * Sets a song list up with its own model and hands added rows to it.
 */
#include "catalogue/song_list_view.h"

SongListView::SongListView(QWidget* parent)
    : RowListView(new SongListModel, {4200, 3750, 3555}, QAbstractItemView::ExtendedSelection,
                  parent) {}

void SongListView::addRows(QList<SongRow> rows) {
    model()->addRows(std::move(rows));
}
