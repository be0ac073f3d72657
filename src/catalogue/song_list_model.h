#pragma once
// The rows of a song result list: three columns (the row text, "Referência", "Temas"), a tooltip
// per cell and the song's id as each row's tag, kept sorted as RowListModel sorts.
#include "catalogue/row_list_model.h"
#include "catalogue/song_rows.h"

class SongListModel : public RowListModelOf<SongRow> {
    Q_OBJECT
public:
    enum Column { TituloColumn, ReferenciaColumn, TemasColumn, ColumnCount };

    explicit SongListModel(QObject* parent = nullptr);

    const SongRow& songAt(int row) const { return rowAt(row); }

protected:
    const QString& cellText(int stored, int column) const override;
    const QString& cellToolTip(int stored, int column) const override;
};
