#pragma once
// The rows of the saved set lists: the name ("Nome da Lista", its tooltip the name) and the date
// ("Data (aaaa-mm-dd)", its tooltip the date as dd/mm/yyyy); each row's tag is the list's id.
#include "catalogue/row_list_model.h"

struct SavedListRow {
    double id = 0;
    QString nome;
    QString data;        // yyyy-mm-dd, or "" for a date that cannot be read
    QString dataToolTip; // dd/mm/yyyy, or ""
};

class SavedListModel : public RowListModelOf<SavedListRow> {
    Q_OBJECT
public:
    enum Column { NomeColumn, DataColumn, ColumnCount };

    explicit SavedListModel(QObject* parent = nullptr);

protected:
    const QString& cellText(int stored, int column) const override;
    const QString& cellToolTip(int stored, int column) const override;
};
