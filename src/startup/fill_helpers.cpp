#include "startup/fill_helpers.h"

#include "platform/combo_box.h"
#include "platform/failure.h"
#include "platform/list_box.h"
#include "startup/funcoes.h"

namespace Funcoes {

void Preenche_Combo(ComboBox* Controle, const QString& SQL, const Selecao& Selecionado, bool Unico,
                    const QString& Primeiro) {
    Controle->clearEntries();
    db::Recordset rows = openConnection().Execute(SQL);
    if (rows.Eof()) {
        // An editable combo stays empty; any other kind shows that nothing is registered.
        if (!Controle->isEditable()) {
            Controle->addEntry(QStringLiteral("Não Cadastrado"), 0);
            Controle->setListIndex(0);
        }
        rows.Close();
        return;
    }
    if (!Primeiro.isEmpty()) {
        Controle->addEntry(Primeiro, 0);
        Controle->setListIndex(0);
    }
    const bool onlyRow = rows.RecordCount() == 1 && Unico;
    // Rows go in together up to each row to select, so that its Click sees the box as it would
    // after adding them one by one.
    QList<std::pair<QString, double>> pending;
    while (!rows.Eof()) {
        const QVariant idValue = rows.Fields(0);
        const QVariant textValue = rows.Fields(1);
        const double id = idValue.isNull() ? 0 : idValue.toDouble();
        const QString text = textValue.isNull() ? QString() : textValue.toString();
        pending.append({text, id});
        bool select;
        if (Selecionado.isText)
            select = text == Selecionado.text || onlyRow;
        else
            select = onlyRow || (Selecionado.id == id && Selecionado.id >= 0);
        if (select) {
            Controle->addEntries(pending);
            pending.clear();
            Controle->setListIndex(Controle->ListCount() - 1);
        }
        rows.MoveNext();
    }
    Controle->addEntries(pending);
    rows.Close();
}

void Preenche_ListBox(ListBox* Controle, const QString& SQL, const QString& Selecionados,
                      bool Unico) {
    Controle->clearEntries();
    db::Recordset rows = openConnection().Execute(SQL);
    if (rows.Eof()) {
        Controle->addPlaceholder(QStringLiteral("Não há dados a serem mostrados."));
        rows.Close();
        return;
    }
    const bool onlyRow = rows.RecordCount() == 1 && Unico;
    // The rows go in as one batch; a Null stops the fill after the rows before it.
    QList<std::pair<QString, double>> entries;
    entries.reserve(rows.RecordCount());
    const auto addBatch = [&] {
        Controle->addEntries(entries);
        entries.clear();
    };
    while (!rows.Eof()) {
        const QVariant idValue = rows.Fields(0);
        const QVariant textValue = rows.Fields(1);
        if (idValue.isNull() || textValue.isNull()) {
            addBatch();
            fail(QStringLiteral("Uso inválido de Null."));
        }
        entries.append({textValue.toString(), idValue.toDouble()});
        rows.MoveNext();
    }
    addBatch();
    if (Selecionados.isEmpty() && onlyRow)
        Controle->setSelected(Controle->ListCount() - 1, true);
    if (!Selecionados.isEmpty()) {
        const QStringList pieces = Selecionados.split(u',');
        // A failure here (in a Click handler) is passed over: what is selected stays selected.
        try {
            for (int i = 0; i < Controle->ListCount(); ++i)
                for (const QString& piece : pieces)
                    if (QString::number(qint64(Controle->itemId(i))) == piece)
                        Controle->setSelected(i, true);
        } catch (...) {
        }
    }
    rows.Close();
}

} // namespace Funcoes
