// The saved set lists under the editor: every stored list, newest first, with its count; a double
// click asks in frmMensagem2 what to do with the list (open, edit, copy, delete); Enter opens it
// in a viewer.
#include "catalogue/frm_mensagem2.h"
#include "catalogue/frm_principal.h"
#include "catalogue/keys.h"
#include "catalogue/open_viewer.h"
#include "catalogue/panel_label.h"
#include "catalogue/row_list_view.h"
#include "catalogue/saved_list_model.h"
#include "catalogue/set_list_dates.h"
#include "catalogue/tagged_line_edit.h"
#include "catalogue/tagged_list_box.h"
#include "platform/prompt.h"
#include "platform/units.h"
#include "startup/fill_helpers.h"
#include "startup/funcoes.h"
#include "startup/sql_text.h"
#include "viewer/resposta_mensagem.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace {

SavedListModel* savedLists(const RowListView* view) {
    return static_cast<SavedListModel*>(view->rowModel());
}

QList<SavedListRow> readSavedLists(db::Recordset& rows) {
    QList<SavedListRow> lists;
    lists.reserve(rows.RecordCount());
    while (!rows.Eof()) {
        // The date comes as day/month/year text; a Null or unreadable one shows empty texts.
        const QString data = rows.Fields(u"DATA"_s).toString();
        SavedListRow row;
        row.id = rows.Fields(u"ID"_s).toDouble();
        row.nome = rows.Fields(u"NOME"_s).toString();
        row.data = frmPrincipal::Inverte_Data(data);
        row.dataToolTip = frmPrincipal::Prepara_Data(data);
        lists.append(std::move(row));
        rows.MoveNext();
    }
    return lists;
}

} // namespace

void frmPrincipal::buildSavedLists() {
    QWidget* panel = pctFrame[1];

    lblResultado2 = panelLabel(u"lblResultado2"_s, u"0 Registro(s) Encontrado(s)."_s, panel,
                               twipsRect(165, 5130, 6000, 255));

    lstLista = new RowListView(new SavedListModel, {12435, 2129},
                               QAbstractItemView::SingleSelection, panel);
    lstLista->setObjectName(u"lstLista"_s);
    lstLista->setGeometry(twipsRect(165, 5400, 14835, 4155));
    // Newest first: the yyyy-mm-dd texts sort in calendar order.
    lstLista->sortBy(SavedListModel::DataColumn, Qt::DescendingOrder);
    lstLista->onColumnClick = [this](int column) { lstLista_ColumnClick(column); };
    lstLista->onDblClick = [this] { lstLista_DblClick(); };
    lstLista->onKeyDown = [this](int key) { lstLista_KeyDown(key); };

    Label4 = panelLabel(
        u"Label4"_s,
        u"Para abrir, editar, copiar ou excluir uma lista, dê um duplo clique sobre ela."_s, panel,
        twipsRect(165, 9600, 14835, 255));
}

void frmPrincipal::Preenche_Listas() {
    // The pass below may close the window: it waits for this fill to end.
    const Busy busy(this);
    const QPointer<RowListView> target(lstLista);
    const int fill = lstLista->beginFill();
    QCoreApplication::processEvents();
    // A newer fill that started meanwhile has done the work.
    if (!target || !target->isLatestFill(fill))
        return;
    lstLista->clearRows();
    // The table's column orders: the alias would sort the day/month/year text.
    db::Recordset rows = Funcoes::openConnection().Execute(
        u"SELECT ID, NOME, JETCAT(Day(DATA), '/', Month(DATA), '/',  Year(DATA)) AS DATA "_s
        u"FROM LISTA ORDER BY LISTA.DATA DESC"_s);
    const int count = rows.RecordCount();
    savedLists(lstLista)->addRows(readSavedLists(rows));
    rows.Close();
    lblResultado2->setText(QString::number(count) + u" Registro(s) Encontrado(s)."_s);
}

void frmPrincipal::Abre_Lista(double Id) {
    Funcoes::Abre_Visualizador(0, Id);
}

void frmPrincipal::lstLista_ColumnClick(int ColumnHeader) {
    // A failure while sorting is passed over: the view stays as it was.
    try {
        lstLista->sortByClickedColumn(ColumnHeader);
    } catch (...) {
    }
}

void frmPrincipal::lstLista_KeyDown(int KeyCode) {
    const int row = lstLista->selectedRow();
    if (row >= 0 && isEnterKey(KeyCode))
        Abre_Lista(lstLista->tag(row));
}

void frmPrincipal::lstLista_DblClick() {
    const int row = lstLista->selectedRow();
    if (row < 0)
        return;
    const double id = lstLista->tag(row);
    // Whatever the answer, a later save stores the editor's content as a new list.
    Funcoes::Resposta_Mensagem = 0;
    txtNome->Tag = u"0"_s;
    const int resposta = frmMensagem2::Pergunta();

    if (resposta == 1) {
        Abre_Lista(id);
    } else if (resposta == 2 || resposta == 3) {
        const bool copy = resposta == 3;
        db::Conexao& conexao = Funcoes::openConnection();
        db::Recordset Consulta = conexao.Execute(u"SELECT * FROM LISTA WHERE ID = 0"_s + sqlId(id));
        if (Consulta.Eof())
            return;
        const QString nome = Consulta.Fields(u"NOME"_s).toString();
        const QString data = Consulta.Fields(u"DATA"_s).toString();
        Consulta.Close();
        txtNome->Tag = copy ? u"0"_s : sqlId(id);
        txtNome->setText(copy ? u"Cópia de "_s + nome : nome);
        Escreve_Maskedit(txtData, copy ? Prepara_Data(todayText()) : Prepara_Data(data));
        const QString SQL =
            u"SELECT DISTINCT MUSICA.ID, JETCAT(MUSICA.TITULO, ' - ', MUSICA.REFERENCIA), "_s
            u"LISTA_MUSICA.ORDEM "_s +
            u" FROM MUSICA INNER JOIN LISTA_MUSICA ON MUSICA.ID = LISTA_MUSICA.ID_MUSICA "_s +
            u" WHERE LISTA_MUSICA.ID_LISTA = 0"_s + sqlId(id) + u" ORDER BY LISTA_MUSICA.ORDEM "_s;
        Funcoes::Preenche_ListBox(lstMusicasSelecionadas, SQL, QString(), true);
        // A list without songs leaves the chosen list empty, not holding the "nothing" row.
        if (lstMusicasSelecionadas->ListCount() == 1 && lstMusicasSelecionadas->isPlaceholder(0))
            lstMusicasSelecionadas->clearEntries();
        lstMusicasSelecionadas->Tag = u"0"_s;
        setChosenCount(conexao.Execute(SQL).RecordCount());
    } else if (resposta == 5) {
        {
            // Both tables or neither.
            db::Conexao& conexao = Funcoes::openConnection();
            db::Transaction transaction(conexao);
            conexao.Execute(u"DELETE FROM LISTA_MUSICA WHERE ID_LISTA = 0"_s + sqlId(id));
            conexao.Execute(u"DELETE FROM LISTA WHERE ID = 0"_s + sqlId(id));
            transaction.Commit();
        }
        msgBox(u"Lista Excluída com Sucesso!"_s, MsgButtons::Ok, MsgIcon::Information);
        cmdLimpar_Click();
        Preenche_Listas();
    }
}
