#pragma once
// The rows of a song result list: three columns (the row text, "Referência", "Temas"), a tooltip
// per cell and the song's id as each row's tag, kept sorted as RowListModel sorts.
#include "catalogue/row_list_model.h"
#include "catalogue/song_rows.h"

class SongListModel : public RowListModel {
    Q_OBJECT
public:
    enum Column { TituloColumn, ReferenciaColumn, TemasColumn, ColumnCount };

    explicit SongListModel(QObject* parent = nullptr);

    // Adds the rows in one batch, each placed by the present sort (ties keep the given order).
    void addRows(QList<SongRow> rows);
    const SongRow& songAt(int row) const { return m_rows[storedRow(row)]; }

protected:
    int storedCount() const override { return int(m_rows.size()); }
    const QString& cellText(int stored, int column) const override;
    const QString& cellToolTip(int stored, int column) const override;
    double storedTag(int stored) const override { return m_rows[stored].id; }
    void clearStored() override { m_rows.clear(); }

private:
    QList<SongRow> m_rows; // in the order added
};
