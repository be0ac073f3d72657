// The set-list editor: a dated list of songs picked from the available songs (narrowed by
// category, theme and the beginning of the title), put in order and stored as one LISTA row and
// one LISTA_MUSICA row per position.
#include "catalogue/frm_principal.h"
#include "catalogue/keys.h"
#include "catalogue/panel_label.h"
#include "catalogue/registration_panel.h"
#include "catalogue/set_list_dates.h"
#include "catalogue/tagged_line_edit.h"
#include "catalogue/tagged_list_box.h"
#include "platform/asset_pictures.h"
#include "platform/clickable_label.h"
#include "platform/combo_box.h"
#include "platform/failure.h"
#include "platform/guard.h"
#include "platform/prompt.h"
#include "platform/units.h"
#include "startup/fill_helpers.h"
#include "startup/funcoes.h"
#include "startup/sql_text.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The picture is scaled to a square of 330 twips, whatever the asset's own size. The panel owns
// the label; the caller sets its onClick.
ClickableLabel* image(const QString& name, const QString& asset, QWidget* panel, int left,
                      int top) {
    auto* created = new ClickableLabel(QString(), panel);
    created->setObjectName(name);
    created->setGeometry(twipsRect(left, top, 330, 330));
    created->setPixmap(assetPixmap(asset));
    created->setScaledContents(true);
    created->setCursor(Qt::PointingHandCursor);
    return created;
}

// The buttons made here share one row and one size, so only the left edge is passed in.
QPushButton* button(const QString& name, const QString& text, QWidget* panel, int left) {
    auto* created = new QPushButton(text, panel);
    created->setObjectName(name);
    created->setGeometry(twipsRect(left, 4800, 1455, 375));
    return created;
}

// Only Shift, Ctrl and Alt count: Qt adds a keypad flag to the keypad's keys.
Qt::KeyboardModifiers heldModifiers(const QKeyEvent& event) {
    Qt::KeyboardModifiers held =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Qt reports Shift held for a lone Shift press, but not for the second Shift key pressed while
    // the other is held (a modifier key's press flips its own flag): that press counts as well.
    if (event.key() == Qt::Key_Shift)
        held |= Qt::ShiftModifier;
    return held;
}

// Exchanges the text and the id of two rows in place; no item is taken out or inserted. The
// selection therefore stays on its row number, and the caller must select the song's new row
// itself. Both rows must exist, since item() gives null outside the list.
void swapRows(ListBox* list, int a, int b) {
    QListWidgetItem* first = list->item(a);
    QListWidgetItem* second = list->item(b);
    const QString text = first->text();
    const QVariant id = first->data(Qt::UserRole);
    first->setText(second->text());
    first->setData(Qt::UserRole, second->data(Qt::UserRole));
    second->setText(text);
    second->setData(Qt::UserRole, id);
}

} // namespace

// Creates the editor's widgets and ties their events to the handlers below. No query runs here:
// Inicializa_Lista fills the lists each time the panel is opened.
void frmPrincipal::buildSetListEditor() {
    QWidget* panel = pctFrame[1];

    lblNome = panelLabel(u"lblNome"_s, u"Nome:"_s, panel, twipsRect(120, 720, 5295, 240));
    txtNome = new TaggedLineEdit(panel);
    txtNome->setObjectName(u"txtNome"_s);
    txtNome->setGeometry(twipsRect(120, 960, 5295, 285));

    lblData = panelLabel(u"lblData"_s, u"Data:"_s, panel, twipsRect(5640, 720, 1275, 240));
    txtData = new QLineEdit(panel);
    txtData->setObjectName(u"txtData"_s);
    txtData->setGeometry(twipsRect(5640, 960, 1275, 285));
    // The character after the semicolon stands for a position not typed. It is no digit, so
    // isValidDateBoxText refuses a date that is only partly filled in.
    txtData->setInputMask(u"99/99/9999;_"_s);

    lblMusicas = panelLabel(u"lblMusicas"_s, u"Músicas:"_s, panel, twipsRect(120, 1320, 840, 240));
    const QStringList captions{u"Religiosas"_s, u"Seculares"_s};
    const int lefts[] = {960, 2160};
    for (int i = 0; i < 2; ++i) {
        optTipo[i] = new QRadioButton(captions[i], panel);
        optTipo[i]->setObjectName(u"optTipo%1"_s.arg(i));
        optTipo[i]->setGeometry(twipsRect(lefts[i], 1320, 1200, 240));
        // "Religiosas" is selected at start, before the buttons report their changes.
        optTipo[i]->setChecked(i == 0);
        // A change of category toggles both buttons, one on and one off. Acting only on the one
        // switched on gives a single refill per change.
        connect(optTipo[i], &QRadioButton::toggled, this, guard([this, i](bool checked) {
                    if (checked)
                        optTipo_Click(i);
                }));
    }

    cmbTema = new ComboBox(panel);
    cmbTema->setObjectName(u"cmbTema"_s);
    cmbTema->setGeometry(twipsRect(120, 1560, 6495, 315));
    cmbTema->onClick = [this] { cmbTema_Click(); };

    txtFiltro = new QLineEdit(panel);
    txtFiltro->setObjectName(u"txtFiltro"_s);
    txtFiltro->setGeometry(twipsRect(120, 1920, 6495, 240));
    // A frame takes two pixels from each edge of a box this low: descenders and accents would
    // be cut in the window's font.
    txtFiltro->setFrame(false);
    connect(txtFiltro, &QLineEdit::textChanged, this, guard([this] { txtFiltro_Change(); }));
    // Returning false lets the box handle the key as usual after the handler has seen it.
    onEvent(txtFiltro, QEvent::KeyPress, [this](QEvent* event) {
        txtFiltro_KeyDown(*static_cast<QKeyEvent*>(event));
        return false;
    });

    lstMusicasLista = new ListBox(panel);
    lstMusicasLista->setObjectName(u"lstMusicasLista"_s);
    lstMusicasLista->setSelectionMode(QAbstractItemView::SingleSelection);
    lstMusicasLista->setGeometry(twipsRect(120, 2160, 6495, 2190));
    onEvent(lstMusicasLista, QEvent::KeyPress, [this](QEvent* event) {
        lstMusicasLista_KeyDown(*static_cast<QKeyEvent*>(event));
        return false;
    });
    // Qt delivers mouse events of an item view to its viewport, so a handler on the list itself
    // would miss the double click.
    onEvent(lstMusicasLista->viewport(), QEvent::MouseButtonDblClick, [this](QEvent*) {
        lstMusicasLista_DblClick();
        return false;
    });

    lblMusicasEncontradas = panelLabel(u"lblMusicasEncontradas"_s, u"0 Música(s) disponível(is)"_s,
                                       panel, twipsRect(120, 4380, 6495, 255));

    cmdAdicionar = image(u"cmdAdicionar"_s, u"lt_adicionar"_s, panel, 7200, 2760);
    cmdAdicionar->onClick = [this] { cmdAdicionar_Click(); };
    cmdRemover = image(u"cmdRemover"_s, u"lt_remover"_s, panel, 7200, 3180);
    cmdRemover->onClick = [this] { cmdRemover_Click(); };

    lblLista = panelLabel(u"lblLista"_s, u"0 Música(s) Selecionada(s)"_s, panel,
                          twipsRect(8040, 1320, 6615, 240));
    // The chosen songs; its Tag is the unsaved-changes flag that Verifica_Modificacoes reads.
    lstMusicasSelecionadas = new TaggedListBox(panel);
    lstMusicasSelecionadas->setObjectName(u"lstMusicasSelecionadas"_s);
    lstMusicasSelecionadas->setGeometry(twipsRect(8040, 1560, 6615, 2730));
    lstMusicasSelecionadas->onClick = [this] { lstMusicasSelecionadas_Click(); };
    // Here the handler's own answer decides whether the list still gets the key, unlike the other
    // two key handlers, which let each one through.
    onEvent(lstMusicasSelecionadas, QEvent::KeyPress, [this](QEvent* event) {
        return lstMusicasSelecionadas_KeyDown(*static_cast<QKeyEvent*>(event));
    });
    onEvent(lstMusicasSelecionadas, QEvent::FocusIn, [this](QEvent* event) {
        // The window becoming active again gives the focus back; the list did not receive it.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
            lstMusicasSelecionadas_GotFocus();
        return false;
    });

    cmdUp = image(u"cmdUp"_s, u"lt_sobe"_s, panel, 14700, 1560);
    cmdUp->setToolTip(u"Sobe a música selecionada"_s);
    cmdUp->onClick = [this] { cmdUp_Click(); };
    cmdDown = image(u"cmdDown"_s, u"lt_desce"_s, panel, 14700, 3960);
    cmdDown->setToolTip(u"Desce a música selecionada"_s);
    cmdDown->onClick = [this] { cmdDown_Click(); };

    cmdLimpar = button(u"cmdLimpar"_s, u"&Limpar"_s, panel, 11880);
    connect(cmdLimpar, &QPushButton::clicked, this, guard([this] { cmdLimpar_Click(); }));
    cmdSalvar = button(u"cmdSalvar"_s, u"&Salvar"_s, panel, 13545);
    connect(cmdSalvar, &QPushButton::clicked, this, guard([this] { cmdSalvar_Click(); }));
}

// Readies the panel in order: saved lists, empty editor, themes, available songs. Neither this
// method nor cmdLimpar_Click touches txtFiltro or the category, so the songs read at the end are
// still narrowed by what the user left there.
void frmPrincipal::Inicializa_Lista() {
    // A close while the saved lists let events through waits until the whole panel is read,
    // the unsaved-changes question included.
    const Busy busy(this);
    Preenche_Listas();
    // Whatever the answer about unsaved changes, the lists below are read again.
    cmdLimpar_Click();
    // Each selection made here refills the available songs.
    Funcoes::Preenche_Combo(cmbTema, u"SELECT * FROM TEMA ORDER BY TEMA.ORDEM, TEMA.DESCRICAO"_s,
                            -1, true, u"TODAS"_s);
    // Read once more so that the songs and their count match the final theme, whether or not
    // filling the combo reported a selection.
    Preenche_Musicas_Disponiveis();
}

// Builds one statement from the category, the theme and the title filter, then uses it for both
// the list and the count. The inner join leaves out songs without a theme, and DISTINCT folds a
// song with several themes into one row.
void frmPrincipal::Preenche_Musicas_Disponiveis() {
    QString SQL = u"SELECT DISTINCT MUSICA.ID, JETCAT(MUSICA.TITULO, ' - ', MUSICA.REFERENCIA) "_s
                  u" FROM MUSICA INNER JOIN TEMA_MUSICA ON MUSICA.ID = TEMA_MUSICA.ID_MUSICA "_s
                  u" WHERE MUSICA.CATEGORIA = 0"_s +
                  (optTipo[0]->isChecked() ? u"1"_s : u"2"_s);
    // Row 0 is "TODAS" and -1 is no selection; neither adds a condition. The 0 written before an
    // id does not change its value: theme 7 gives ID_TEMA = 07, which compares as 7.
    if (cmbTema->ListIndex() >= 1)
        SQL += u" AND TEMA_MUSICA.ID_TEMA = 0"_s + sqlId(cmbTema->itemId(cmbTema->ListIndex()));
    // The percent sign is added only at the end, so the typed text must open the title: "Ave"
    // finds "Ave Maria" but not "Salve, Ave".
    if (!txtFiltro->text().isEmpty())
        SQL += u" AND MUSICA.titulo like "_s + sqlQuote(txtFiltro->text() + u'%') + u' ';
    // JETCAT gives text without a collation: the order asks for the columns' own (NOCASE).
    SQL += u" ORDER BY JETCAT(MUSICA.TITULO, ' - ', MUSICA.REFERENCIA) COLLATE NOCASE "_s;
    Funcoes::Preenche_ListBox(lstMusicasLista, SQL, QString(), true);
    // The count comes from the statement and not from the list, because an empty result leaves a
    // "nothing found" row there and the label would show 1 instead of 0.
    const int count = Funcoes::openConnection().Execute(SQL).RecordCount();
    lblMusicasEncontradas->setText(QString::number(count) + u" Música(s) disponível(is)"_s);
}

void frmPrincipal::setChosenCount(int count) {
    lblLista->setText(QString::number(count) + u" Música(s) Selecionada(s)"_s);
}

// Takes the selected available song into the chosen ones. The song stays available, and nothing
// here looks for it among those already chosen.
void frmPrincipal::Adiciona_Lista() {
    const int row = lstMusicasLista->selectedIndex();
    // The "nothing found" row is no song.
    if (row >= 0 && !lstMusicasLista->isPlaceholder(row))
        lstMusicasSelecionadas->addEntry(lstMusicasLista->item(row)->text(),
                                         lstMusicasLista->itemId(row));
    setChosenCount(lstMusicasSelecionadas->ListCount());
    lstMusicasSelecionadas->Tag = u"1"_s;
}

// Removes the selected song and then selects a neighbour, so that Delete can be pressed
// repeatedly.
void frmPrincipal::Remove_Lista() {
    const int row = lstMusicasSelecionadas->selectedIndex();
    if (row < 0)
        return;
    {
        // Taking the row out makes Qt pick another current row. With signals blocked, that change
        // cannot reach Indice_Selecionado before the code below has used it.
        const QSignalBlocker blocker(lstMusicasSelecionadas);
        // takeItem hands the item over to the caller, so it must be deleted here.
        delete lstMusicasSelecionadas->takeItem(row);
    }
    const int n = lstMusicasSelecionadas->ListCount();
    // With three songs and the last one removed, the index is 2 and n is 2, so the selection falls
    // back to row 1. Removing row 1 instead keeps index 1, now the song that followed. Removing
    // the only song takes the index from 0 to -1, and the selection is cleared.
    if (Indice_Selecionado > n - 1)
        --Indice_Selecionado;
    if (Indice_Selecionado >= 0 && Indice_Selecionado < n)
        lstMusicasSelecionadas->setSelected(Indice_Selecionado, true);
    else
        lstMusicasSelecionadas->clearSelected();
    setChosenCount(n);
    lstMusicasSelecionadas->Tag = u"1"_s;
}

// Works on Indice_Selecionado, not on the list's own selection. The first row, no selection (-1)
// and an index past the end are left alone.
void frmPrincipal::Sobe_Musica() {
    const int i = Indice_Selecionado;
    const int n = lstMusicasSelecionadas->ListCount();
    if (i <= 0 || i > n - 1)
        return;
    swapRows(lstMusicasSelecionadas, i, i - 1);
    // The index follows the song: from row 2 it goes to row 1, so the next call carries the same
    // song on to row 0. It is set before the selection changes, so a click reported by setSelected
    // finds the same value.
    Indice_Selecionado = qint16(i - 1);
    lstMusicasSelecionadas->setSelected(i - 1, true);
}

// The mirror of Sobe_Musica. With four songs, row 3 is the last and cannot go lower.
void frmPrincipal::Desce_Musica() {
    const int i = Indice_Selecionado;
    const int n = lstMusicasSelecionadas->ListCount();
    if (i < 0 || i >= n - 1)
        return;
    swapRows(lstMusicasSelecionadas, i, i + 1);
    Indice_Selecionado = qint16(i + 1);
    lstMusicasSelecionadas->setSelected(i + 1, true);
}

// Brings either accepted form to the date box's form: "5/3/2010" and "2010-03-05" both give
// "05/03/2010". Unreadable text gives an empty string.
QString frmPrincipal::Prepara_Data(const QString& Data) {
    return dayMonthYearText(readListDate(Data));
}

// The same reading, written in the order of the saved lists' column: "05/03/2010" gives
// "2010-03-05".
QString frmPrincipal::Inverte_Data(const QString& Data) {
    return yearMonthDayText(readListDate(Data));
}

// Writes a whole value into a masked box. The mask is lifted so that the text goes in as it is,
// and Qt fits it to the mask when that is put back. The mask must be read first, because clearing
// it loses it. An empty value leaves the box showing only blanks and slashes.
void frmPrincipal::Escreve_Maskedit(QLineEdit* txtMask, const QString& Valor) {
    const QString mask = txtMask->inputMask();
    txtMask->setInputMask(QString());
    txtMask->setText(Valor);
    txtMask->setInputMask(mask);
}

// The index is not needed: the statement reads the state of the buttons themselves.
void frmPrincipal::optTipo_Click(int) {
    Preenche_Musicas_Disponiveis();
}

void frmPrincipal::cmbTema_Click() {
    Preenche_Musicas_Disponiveis();
}

// Runs on each change of the text, so the list narrows while the user types.
void frmPrincipal::txtFiltro_Change() {
    Preenche_Musicas_Disponiveis();
}

// Enter adds the song selected in the list without moving the focus, so the user can go on typing
// the next title.
void frmPrincipal::txtFiltro_KeyDown(const QKeyEvent& event) {
    if (isEnterKey(event.key()))
        Adiciona_Lista();
}

void frmPrincipal::cmdAdicionar_Click() {
    Adiciona_Lista();
}

void frmPrincipal::lstMusicasLista_DblClick() {
    Adiciona_Lista();
}

void frmPrincipal::lstMusicasLista_KeyDown(const QKeyEvent& event) {
    if (isEnterKey(event.key()))
        Adiciona_Lista();
}

void frmPrincipal::cmdRemover_Click() {
    if (lstMusicasSelecionadas->selectedIndex() >= 0)
        Remove_Lista();
}

void frmPrincipal::cmdUp_Click() {
    Sobe_Musica();
    lstMusicasSelecionadas->Tag = u"1"_s;
}

void frmPrincipal::cmdDown_Click() {
    Desce_Musica();
    lstMusicasSelecionadas->Tag = u"1"_s;
}

// Keeps Indice_Selecionado equal to the selected row; moving and removing songs rely on it. It is
// -1 when nothing is selected.
void frmPrincipal::lstMusicasSelecionadas_Click() {
    Indice_Selecionado = qint16(lstMusicasSelecionadas->selectedIndex());
}

// Reads the row again when the list gets the focus, since the selection may have changed without a
// click in the meantime.
void frmPrincipal::lstMusicasSelecionadas_GotFocus() {
    Indice_Selecionado = qint16(lstMusicasSelecionadas->selectedIndex());
}

// Delete alone removes the song, and Shift alone with Up or Down moves it. With Ctrl or Alt also
// held, the key goes to the list untouched.
bool frmPrincipal::lstMusicasSelecionadas_KeyDown(const QKeyEvent& event) {
    // Tab and Shift+Tab move the focus; they are no keys of the list.
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
        return false;
    const Qt::KeyboardModifiers held = heldModifiers(event);
    if (event.key() == Qt::Key_Delete && held == Qt::NoModifier) {
        if (lstMusicasSelecionadas->selectedIndex() >= 0)
            Remove_Lista();
        return false;
    }
    if (held != Qt::ShiftModifier)
        return false;
    if (event.key() == Qt::Key_Up)
        Sobe_Musica();
    else if (event.key() == Qt::Key_Down)
        Desce_Musica();
    lstMusicasSelecionadas->Tag = u"1"_s;
    // True keeps the key from the list. Its own handling of Shift with an arrow would otherwise
    // move the selection again after the swap.
    return true;
}

// Empties the editor for a new list, after asking about unsaved changes; a refusal leaves
// everything as it was.
void frmPrincipal::cmdLimpar_Click() {
    if (!Verifica_Modificacoes())
        return;
    // Id 0 marks a list not yet stored, which makes the next save an INSERT instead of an UPDATE.
    txtNome->Tag = u"0"_s;
    txtNome->clear();
    Escreve_Maskedit(txtData, Prepara_Data(todayText()));
    lstMusicasSelecionadas->clearEntries();
    setChosenCount(0);
    // The flag is lowered last, so the emptied editor counts as unchanged.
    lstMusicasSelecionadas->Tag = u"0"_s;
}

// Checks the name and date, writes the list and its songs in one transaction, then empties the
// editor and reads the saved lists again. A refused or failed save does not reach the clearing, so
// the user's input remains.
void frmPrincipal::cmdSalvar_Click() {
    double id = tagId(txtNome->Tag);
    const QString nome = txtNome->text();
    // The text as shown: text() would drop the "_" of positions not typed.
    const QString data = txtData->displayText();
    if (nome.isEmpty() || !isValidDateBoxText(data)) {
        msgBox(u"Preencha o nome e a data da lista corretamente."_s, MsgButtons::Ok,
               MsgIcon::Exclamation);
        txtNome->setFocus();
        return;
    }
    // Kept apart because id receives the new row's number below, while the final message still has
    // to tell a new list from a changed one.
    const bool isNew = id == 0;
    {
        // All or nothing: a failure leaves the stored list whole and the editor as it was.
        db::Conexao& conexao = Funcoes::openConnection();
        db::Transaction transaction(conexao);
        if (isNew) {
            conexao.Execute(u"INSERT INTO LISTA (NOME, DATA) "_s + u" VALUES ("_s + sqlQuote(nome) +
                            u", CDATE("_s + sqlQuote(data) + u"))"_s);
            // The new list's id is taken as the highest in LISTA, read inside the transaction that
            // inserted it. The song rows below need it.
            db::Recordset Consulta = conexao.Execute(u"SELECT MAX(ID) AS ID FROM LISTA"_s);
            if (!Consulta.Eof())
                id = Consulta.Fields(u"ID"_s).toDouble();
            Consulta.Close();
        } else {
            // Another program may have deleted the list meanwhile: no songs are written for a
            // list that is gone, and the editor keeps its content, id and flag.
            if (conexao.ExecuteChanging(u"UPDATE LISTA SET NOME = "_s + sqlQuote(nome) +
                                        u", DATA = CDATE("_s + sqlQuote(data) + u") "_s +
                                        u" WHERE ID = 0"_s + sqlId(id)) == 0)
                fail(u"A lista não existe mais no catálogo."_s);
            // The stored songs are dropped and written anew, so a song that was removed or moved
            // leaves no old position behind.
            conexao.Execute(u"DELETE FROM LISTA_MUSICA WHERE ID_LISTA = 0"_s + sqlId(id));
        }
        // Positions start at 0: three songs get ORDEM 0, 1 and 2 in the order shown. A list
        // without songs is stored as its LISTA row alone.
        if (lstMusicasSelecionadas->ListCount() > 0 && id > 0)
            for (int p = 0; p < lstMusicasSelecionadas->ListCount(); ++p)
                conexao.Execute(u"INSERT INTO LISTA_MUSICA (ID_LISTA, ID_MUSICA, ORDEM) "_s +
                                u" VALUES ("_s + sqlId(id) + u", "_s +
                                sqlId(lstMusicasSelecionadas->itemId(p)) + u", "_s +
                                QString::number(p) + u")"_s);
        transaction.Commit();
    }
    // Lowered only after the commit, and before cmdLimpar_Click, which would otherwise ask whether
    // to discard changes just stored. The transaction's block has ended by now, so it does not
    // stay open while the message waits for the user.
    lstMusicasSelecionadas->Tag = u"0"_s;
    msgBox(isNew ? u"Lista Cadastrada com Sucesso!"_s : u"Lista Alterada com Sucesso!"_s,
           MsgButtons::Ok, MsgIcon::Information);
    cmdLimpar_Click();
    Preenche_Listas();
}
