#pragma once
// A song result list: a RowListView of SongListModel rows (columns "Título", "Referência",
// "Temas"). Several rows can be selected at once.
#include "catalogue/row_list_view.h"
#include "catalogue/song_list_model.h"

class SongListView : public RowListView {
    Q_OBJECT
public:
    explicit SongListView(QWidget* parent = nullptr);

    SongListModel* model() const { return static_cast<SongListModel*>(rowModel()); }
    void addRows(QList<SongRow> rows);
};
