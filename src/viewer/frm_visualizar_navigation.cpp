// The viewer's song list (a set list, or the songs of the shown song's category), the song
// change, the next and previous steps, and the view countdown with its counter.
#include "viewer/frm_visualizar.h"

#include "platform/clickable_label.h"
#include "platform/combo_box.h"
#include "sheet/rich_text_box.h"
#include "startup/fill_helpers.h"
#include "startup/funcoes.h"
#include "startup/sql_text.h"
#include "viewer/contadas.h"
#include "viewer/view_controls.h"

#include <QTimer>

using namespace Qt::Literals::StringLiterals;

// Fills the song list and turns a selection into the song on screen, with its step images and view
// count. ID_Musica chooses the list: zero or less means the set list ID_Lista, a positive one the
// songs of that song's category. A selection handled by cmbLista_Click stores the new id, so later
// steps just move the list index.
void frmVisualizar::Carrega_Musicas_Lista(int Indice) {
    if (ID_Musica <= 0) {
        // ORDEM counts from zero, so a song with ORDEM 0 is labelled 1. The 0 before an id leaves
        // its value alone: 057 is 57.
        Funcoes::SQL = u"SELECT MUSICA.ID, JETCAT((LISTA_MUSICA.ORDEM+1), ' - ', MUSICA.TITULO, "
                       u"' (', MUSICA.TOM, MUSICA.VARIACAO, ') ', MUSICA.REFERENCIA) AS MUS "_s +
                       u" FROM MUSICA "_s +
                       u" INNER JOIN LISTA_MUSICA ON MUSICA.ID = LISTA_MUSICA.ID_MUSICA "_s +
                       u" WHERE LISTA_MUSICA.ID_LISTA = 0"_s + sqlId(ID_Lista) + u" "_s +
                       u" ORDER BY LISTA_MUSICA.ORDEM "_s;
        Funcoes::Preenche_Combo(cmbLista, Funcoes::SQL, -1, true);
        cmbLista->setListIndex(Indice);
    } else {
        Funcoes::SQL = u"SELECT MUSICA.ID, JETCAT(MUSICA.ID, ' - ', MUSICA.TITULO, ' (', "
                       u"MUSICA.TOM, MUSICA.VARIACAO, ') ', MUSICA.REFERENCIA) AS MUS "_s +
                       u" FROM MUSICA "_s +
                       u" WHERE MUSICA.CATEGORIA IN (SELECT CATEGORIA FROM MUSICA WHERE ID = 0"_s +
                       sqlId(ID_Musica) + u")"_s + u" ORDER BY MUSICA.TITULO "_s;
        Funcoes::Preenche_Combo(cmbLista, Funcoes::SQL, ID_Musica, true);
        Mostra_Proximo_Anterior();
    }
}

void frmVisualizar::cmbLista_Click() {
    ID_Musica = cmbLista->itemId(cmbLista->ListIndex());
    Carrega_Musica();
    // Cleared before drawing, or the new song would appear in the previous one's transposition.
    Transposicao = 0;
    Atualiza_Musica(Versao);
    ::RichTextBox* box = caixaAtual();
    box->setVisible(true);
    // Not while the window is still loading; outside edit state the box passes the focus on.
    if (isVisible())
        box->setFocus();
    Mostra_Proximo_Anterior();
}

// With 5 songs and index 4, next is hidden because 5 < 5 fails. With nothing selected the index is
// -1, which hides previous.
void frmVisualizar::Mostra_Proximo_Anterior() {
    const int index = cmbLista->ListIndex();
    cmdProxima->setVisible(index + 1 < cmbLista->ListCount());
    cmdAnterior->setVisible(index > 0);
}

// Does nothing on the last song; Musica_Anterior does the same on the first.
void frmVisualizar::Proxima_Musica() {
    const int index = cmbLista->ListIndex();
    if (index < cmbLista->ListCount() - 1) {
        if (ID_Musica > 0)
            cmbLista->setListIndex(index + 1);
        else
            Carrega_Musicas_Lista(index + 1);
    }
}

void frmVisualizar::Musica_Anterior() {
    const int index = cmbLista->ListIndex();
    if (index > 0) {
        if (ID_Musica > 0)
            cmbLista->setListIndex(index - 1);
        else
            Carrega_Musicas_Lista(index - 1);
    }
}

// From 10, ten ticks bring the label to 0 and the eleventh stops the timer and counts the view.
void frmVisualizar::tmrContador_Timer() {
    bool conta = false;
    if (Segundos_Restantes != 0) {
        Segundos_Restantes -= 1;
        lblCont->setText(QString::number(Segundos_Restantes));
    } else {
        Segundos_Restantes = 10;
        // The timer stops before the count: a count that fails is not tried again (and
        // reported again) every second.
        tmrContador->stop();
        conta = true;
    }
    lblCont->setVisible(tmrContador->isActive());
    if (conta)
        Conta_Musica(ID_Musica);
}

void frmVisualizar::Conta_Musica(double Id) {
    using Funcoes::Contadas;
    const QString id = sqlId(Id);
    // Contadas looks like "12,57,". The commas around both sides keep 5 from matching inside 57.
    if ((u","_s + Contadas).contains(u',' + id + u','))
        return;
    // The final comma is dropped for the SQL list; an empty list becomes 0, since NOT IN () is not
    // valid.
    const QString excluidas = Contadas.isEmpty() ? u"0"_s : Contadas.chopped(1);
    Funcoes::openConnection().Execute(u"UPDATE MUSICA SET CONTADOR = CONTADOR + 1"_s +
                                      u" WHERE ID = 0"_s + id + u" AND ID NOT IN ("_s + excluidas +
                                      u")"_s);
    // Added only after the update, so a failed one does not mark the song as counted.
    Contadas += id + u',';
}
