// The main window's toolbar and flat menu, the panel switches, the unsaved-set-list question,
// "Sobre" and "Sair", the export and import launches.
#include "catalogue/frm_principal.h"
#include "catalogue/registration_panel.h"
#include "catalogue/tagged_line_edit.h"
#include "catalogue/tagged_list_box.h"
#include "exchange/frm_exportar.h"
#include "platform/fonts.h"
#include "platform/guard.h"
#include "platform/prompt.h"
#include "startup/funcoes.h"

#include <QAction>
#include <QDir>
#include <QIcon>
#include <QLineEdit>
#include <QToolBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// The key names the button's icon file and its action, and Toolbar_ButtonClick picks the command
// by it. A changed key needs the asset and the branch there to change too.
struct ToolbarButton {
    QString caption; // empty for a separator
    QString key;
    QString tooltip;
};

// The table is built on the first call and lives until the program ends, so the reference stays
// valid.
const QList<ToolbarButton>& toolbarButtons() {
    static const QList<ToolbarButton> buttons{
        {u"Pesquisa"_s, u"pesquisa"_s, u"Pesquisar Música"_s},
        {u"Cadastro"_s, u"cadastro"_s, u"Cadastrar Música"_s},
        {u"Lista"_s, u"lista"_s, u"Gerenciar Listas"_s},
        {},
        {u"Exportar"_s, u"exportar"_s, u"Exporta as músicas listadas"_s},
        {u"Importar"_s, u"importar"_s, u"Importar Músicas de Arquivo"_s},
        {},
        {u"Sobre"_s, u"sobre"_s, u"Sobre o Melvora"_s},
        {},
        {u"Sair"_s, u"sair"_s, u"Sair do Melvora"_s},
    };
    return buttons;
}

} // namespace

// Makes two sets of actions, the toolbar's buttons and the window's menu entries. Both end in the
// same mnu..._Click methods, so each command has one implementation.
void frmPrincipal::buildShellActions() {
    Toolbar->setIconSize(QSize(16, 16));
    Toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Captions in the toolbar's usual small type keep the bar near its 570 twips.
    Toolbar->setFont(calibriFont(8));
    // The toolbar is the only way to the menu entries: it cannot be hidden.
    Toolbar->toggleViewAction()->setVisible(false);
    for (const ToolbarButton& button : toolbarButtons()) {
        if (button.caption.isEmpty()) {
            Toolbar->addSeparator();
            continue;
        }
        QAction* action =
            Toolbar->addAction(QIcon(u":/assets/tb_"_s + button.key + u".png"_s), button.caption);
        action->setObjectName(button.key);
        action->setToolTip(button.tooltip);
    }
    // One connection serves the whole bar; the action's object name tells the buttons apart.
    connect(Toolbar, &QToolBar::actionTriggered, this,
            guard([this](QAction* button) { Toolbar_ButtonClick(button); }));

    // The inner lambda copies the method pointer, because the parameter is gone by the time the
    // action is triggered.
    auto entry = [this](const QString& name, const QString& caption,
                        void (frmPrincipal::*click)()) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        addAction(action);
        connect(action, &QAction::triggered, this, guard([this, click] { (this->*click)(); }));
        return action;
    };
    mnuPesquisa = entry(u"mnuPesquisa"_s, u"&Pesquisa"_s, &frmPrincipal::mnuPesquisa_Click);
    mnuCadastro = entry(u"mnuCadastro"_s, u"&Cadastro"_s, &frmPrincipal::mnuCadastro_Click);
    mnuLista = entry(u"mnuLista"_s, u"&Lista"_s, &frmPrincipal::mnuLista_Click);
    mnuExportar = entry(u"mnuExportar"_s, u"&Exportar"_s, &frmPrincipal::mnuExportar_Click);
    mnuImportar = entry(u"mnuImportar"_s, u"&Importar"_s, &frmPrincipal::mnuImportar_Click);
    mnuSobre = entry(u"mnuSobre"_s, u"&Sobre"_s, &frmPrincipal::mnuSobre_Click);
    mnuSair = entry(u"mnuSair"_s, u"Sai&r"_s, &frmPrincipal::mnuSair_Click);
}

// A null action gives an empty key, which matches no branch and does nothing, as does an unknown
// key.
void frmPrincipal::Toolbar_ButtonClick(QAction* Button) {
    const QString key = Button ? Button->objectName() : QString();
    if (key == u"pesquisa")
        mnuPesquisa_Click();
    else if (key == u"cadastro")
        mnuCadastro_Click();
    else if (key == u"lista")
        mnuLista_Click();
    else if (key == u"exportar")
        mnuExportar_Click();
    else if (key == u"importar")
        mnuImportar_Click();
    else if (key == u"sobre")
        mnuSobre_Click();
    else if (key == u"sair")
        mnuSair_Click();
}

// Shows one panel and disables the others as well as hiding them. Callers set the focus
// afterwards, since Qt gives none to a widget in a disabled panel.
void frmPrincipal::showPanel(int index) {
    for (int i = 0; i < int(pctFrame.size()); ++i) {
        pctFrame[i]->setVisible(i == index);
        pctFrame[i]->setEnabled(i == index);
    }
}

// True means the caller may go on. Agreeing to discard does not lower the flag; cmdLimpar_Click
// does that.
bool frmPrincipal::Verifica_Modificacoes() {
    if (lstMusicasSelecionadas->Tag == u"1")
        return askYesNo(u"Deseja descartar as modificações na lista?"_s);
    return true;
}

void frmPrincipal::mnuPesquisa_Click() {
    if (!Verifica_Modificacoes())
        return;
    showPanel(0);
    txtTitulo->setFocus();
}

void frmPrincipal::mnuCadastro_Click() {
    enterRegistrationPanel(false);
}

// Refusing to discard the set list stops the switch, while refusing to discard the song only skips
// the reset. With songDiscarded true, the song question is not asked and the panel starts afresh.
void frmPrincipal::enterRegistrationPanel(bool songDiscarded) {
    if (!Verifica_Modificacoes())
        return;
    // A song being typed is kept when the user says so: the panel then shows it again.
    if (songDiscarded || discardSongChanges())
        Inicializa_Cadastro(0);
    showPanel(2);
    txtCadTitulo->setFocus();
}

void frmPrincipal::mnuLista_Click() {
    // Inicializa_Lista asks about unsaved changes itself; the panel is shown whatever the answer.
    Inicializa_Lista();
    showPanel(1);
    txtNome->setFocus();
}

// Nothing marked ends here with a message. Otherwise the dialog receives the ids before exec,
// which holds this method until it closes.
void frmPrincipal::mnuExportar_Click() {
    const QString ids = Musicas_Selecionadas();
    if (ids.isEmpty()) {
        msgBox(u"Marque as músicas da lista que você deseja exportar."_s, MsgButtons::Ok,
               MsgIcon::Information);
        return;
    }
    frmExportar dialog(this);
    dialog.Inicializa(ids);
    dialog.exec();
}

// An empty path means no file was chosen, and nothing is imported.
void frmPrincipal::mnuImportar_Click() {
    const QString Arquivo =
        prompt().openFile(u"Importar..."_s, u"Arquivo Melvora (*.mvr)"_s, QString());
    if (!Arquivo.isEmpty())
        Importa_Musicas(QDir::toNativeSeparators(Arquivo));
}

void frmPrincipal::mnuSobre_Click() {
    msgBox(u"Melvora Versão "_s + Funcoes::versionText(), MsgButtons::Ok, MsgIcon::None);
}

// Asks first, then sends the window an ordinary close request instead of ending the program
// directly.
void frmPrincipal::mnuSair_Click() {
    if (Verifica_Modificacoes())
        close();
}
