// The registration panel's theme list is where themes are added ("Adicionar Tema"), deleted
// (Delete) and given a new name (right button).
#include "catalogue/frm_principal.h"
#include "catalogue/registration_panel.h"
#include "platform/list_box.h"
#include "platform/prompt.h"
#include "startup/funcoes.h"
#include "startup/sql_text.h"

#include <QGuiApplication>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both theme input boxes stand with their top-left corner at the centre of the screen.
QPoint screenCentre(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect area = screen->geometry();
    return area.topLeft() + QPoint(area.width() / 2, area.height() / 2);
}

// The current row when it is a theme (not the empty table's placeholder), or -1.
int currentTheme(const ListBox* list) {
    const int row = list->ListIndex();
    return row < 0 || isPlaceholderRow(list, row) ? -1 : row;
}

void refuseDuplicate() {
    msgBox(u"Já existe um Tema com essa descrição."_s, MsgButtons::Ok, MsgIcon::Exclamation);
}

} // namespace

bool frmPrincipal::Verifica_Tema_Duplicado(const QString& descricao) {
    // The database's own equality, which ignores letter case.
    db::Recordset found = Funcoes::openConnection().Execute(
        u"SELECT ID FROM TEMA WHERE DESCRICAO = "_s + sqlQuote(descricao));
    return !found.Eof();
}

void frmPrincipal::cmdCadTema_Click() {
    const QString nome = prompt()
                             .input(u"Digite o nome do Tema"_s, u"Melvora - Cadastro de Tema"_s,
                                    QString(), screenCentre(this))
                             .trimmed();
    if (nome.isEmpty())
        return;
    if (Verifica_Tema_Duplicado(nome)) {
        refuseDuplicate();
        return;
    }
    Funcoes::openConnection().Execute(u"INSERT INTO TEMA (DESCRICAO, ORDEM) VALUES ("_s +
                                      sqlQuote(nome) + u", 2)"_s);
    fillThemeList(lstCadTema, QString());
    msgBox(u"Tema '"_s + nome + u"' Cadastrado com Sucesso!\r\n"_s +
               u"Para alterar um tema, selecione na lista e clique com o botão direito do mouse "
               u"sobre ele.\r\n"_s +
               u"Para excluir um tema, selecione na lista e pressione Delete."_s,
           MsgButtons::Ok, MsgIcon::Information);
}

void frmPrincipal::lstCadTema_KeyDown(int KeyCode, int /*Shift*/) {
    if (KeyCode != Qt::Key_Delete)
        return;
    const int row = currentTheme(lstCadTema);
    if (row < 0)
        return;
    const double tema = lstCadTema->itemId(row);
    db::Conexao& connection = Funcoes::openConnection();
    // A theme in use is refused before any question.
    db::Recordset uses =
        connection.Execute(u"SELECT * FROM TEMA_MUSICA WHERE ID_TEMA = 0"_s + sqlId(tema));
    if (!uses.Eof()) {
        msgBox(u"Não é possível excluir porque existe(m) "_s + QString::number(uses.RecordCount()) +
                   u" música(s) cadastradas neste tema."_s,
               MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    uses.Close();
    if (!askYesNo(u"Deseja realmente excluir este Tema?"_s))
        return;
    connection.Execute(u"DELETE FROM TEMA WHERE ID = 0"_s + sqlId(tema));
    // Only that row goes: the other rows keep their ticks. No row is current afterwards, since
    // Qt would move on to a neighbour that no one chose.
    delete lstCadTema->takeItem(row);
    lstCadTema->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
}

void frmPrincipal::lstCadTema_MouseUp(int Button, int /*Shift*/, double /*X*/, double /*Y*/) {
    if (Button != Qt::RightButton)
        return;
    const int row = currentTheme(lstCadTema);
    if (row < 0)
        return;
    const double tema = lstCadTema->itemId(row);
    const QString antigo = lstCadTema->item(row)->text();
    const QString novo = prompt()
                             .input(u"Digite o novo nome do Tema"_s,
                                    u"Melvora - Alteração de Tema"_s, antigo, screenCentre(this))
                             .trimmed();
    // Unchanged means the same characters, letter case counting.
    if (novo.isEmpty() || novo == antigo)
        return;
    if (Verifica_Tema_Duplicado(novo)) {
        refuseDuplicate();
        return;
    }
    Funcoes::openConnection().Execute(u"UPDATE TEMA SET DESCRICAO = "_s + sqlQuote(novo) +
                                      u" WHERE ID = 0"_s + sqlId(tema));
    fillThemeList(lstCadTema, QString());
    msgBox(u"Tema Alterado com Sucesso!\r\n"_s +
               u"Para excluir um tema, selecione na lista e pressione Delete."_s,
           MsgButtons::Ok, MsgIcon::Information);
}
