// The viewer's loading, the song it reads, its header, the one rendering operation and the
// display state.
#include "viewer/frm_visualizar.h"

#include "platform/clickable_label.h"
#include "platform/combo_box.h"
#include "platform/failure.h"
#include "platform/units.h"
#include "sheet/formata_cifra.h"
#include "sheet/key_tables.h"
#include "sheet/rich_text_box.h"
#include "startup/funcoes.h"
#include "startup/sql_text.h"
#include "viewer/rolagem.h"
#include "viewer/view_controls.h"
#include "viewer/viewer_layout.h"

#include <QApplication>
#include <QList>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Pointers only, not owned: each viewer adds itself in its constructor and removes itself in its
// destructor.
QList<frmVisualizar*>& openViewers() {
    static QList<frmVisualizar*> viewers;
    return viewers;
}

} // namespace

int openViewerCount() {
    return int(openViewers().size());
}

frmVisualizar::frmVisualizar() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    openViewers().append(this);
    createControls();
    connectControls();
    // The window sees every key before the control that has the focus.
    qApp->installEventFilter(this);
    // The view countdown runs from the window's creation.
    tmrContador->start();
}

frmVisualizar::~frmVisualizar() {
    qApp->removeEventFilter(this);
    openViewers().removeAll(this);
}

void frmVisualizar::setVisible(bool visible) {
    // Loading runs when the window is first shown, with ID_Musica and ID_Lista in place.
    if (visible && !m_loaded) {
        // Set before loading, so that a further show during Form_Load() does not load a second
        // time; hiding and showing the window later keeps its state.
        m_loaded = true;
        Form_Load();
    }
    QWidget::setVisible(visible);
}

void frmVisualizar::Form_Load() {
    Versao = 2;
    Confugura_Posicao();
    if (ID_Musica > 0) {
        // A single song takes precedence over a set list: with both ids given, the list is
        // dropped.
        ID_Lista = 0;
        Carrega_Musicas_Lista(0);
    } else if (ID_Lista > 0) {
        Carrega_Musicas_Lista(0);
        // The list must be filled first, as its first entry becomes the song to load.
        ID_Musica = cmbLista->itemId(0);
        Mostra_Proximo_Anterior();
    }
    Carrega_Musica();
    Editando = false;
    Tamanho_Fonte = 0;
    Transposicao = 0;
    Mostrar_Cifras = true;
    Atualiza_Musica(Versao);
}

// Reads the song named by ID_Musica into the window's fields without drawing anything; the caller
// follows with Atualiza_Musica(). When no row is found, the texts keep their previous values and
// the countdown is not restarted.
void frmVisualizar::Carrega_Musica() {
    // A result set of its own: the main window's search may let events through meanwhile.
    db::Recordset song = Funcoes::openConnection().Execute(u"SELECT * FROM MUSICA WHERE ID = 0"_s +
                                                           sqlId(ID_Musica));
    if (!song.Eof()) {
        Titulo = db::textField(song, u"TITULO"_s);
        Referencia = db::textField(song, u"REFERENCIA"_s);
        Letra[1] = db::textField(song, u"MUSICA"_s);
        Letra[2] = db::textField(song, u"MUSICA2"_s);
        // A song without a second version shows the first in both places, so switching versions
        // never gives an empty sheet where the first has text.
        if (Letra[2].isEmpty())
            Letra[2] = Letra[1];
        Tom = db::textField(song, u"TOM"_s);
        Variacao = db::textField(song, u"VARIACAO"_s);
        Temas = Funcoes::Temas_Musica(ID_Musica);
        // Each loaded song gets a countdown of its own, so the timer is restarted if it had
        // stopped.
        Segundos_Restantes = 10;
        if (!tmrContador->isActive())
            tmrContador->start();
    }
    song.Close();
    Tom_Original = Funcoes::Carrega_Notas(Tom);
    Tom_Atual = Tom_Original;
}

QString frmVisualizar::Nome_Tom_Atual() const {
    // A stored key that matches no row of TOM is shown (and saved) as stored: the program
    // cannot name a key it does not know.
    if (Tom_Original == 0)
        return Tom;
    // Tom_Atual is an index into Notas; at() throws rather than read outside the table.
    return Funcoes::Notas.at(std::size_t(Tom_Atual));
}

// Lays the header out from left to right. Each label is sized to its new text before its width is
// used to place the next one, so the order of the steps matters. Positions add up in twips and are
// converted to pixels only for the move.
void frmVisualizar::Cabecalho_Musica() {
    using ViewerGeometry::headerGap;
    setWindowTitle(Titulo + u" ("_s + Referencia + u')');
    lblTitulo->setText(Titulo);
    sizeToText(lblTitulo);

    int left = ViewerGeometry::headerLeft + pixelsToTwips(lblTitulo->width()) + headerGap;
    lblTom->move(twipsToPixels(left), lblTom->y());
    lblTom->setText(u'(' + Nome_Tom_Atual() + Variacao + u')');
    sizeToText(lblTom);

    left += pixelsToTwips(lblTom->width()) + headerGap;
    lblReferencia->move(twipsToPixels(left), lblReferencia->y());
    lblReferencia->setText(Referencia);
    sizeToText(lblReferencia);

    left += pixelsToTwips(lblReferencia->width()) + headerGap;
    lblTemas->move(twipsToPixels(left), lblTemas->y());
    lblTemas->setText(Temas);
    sizeToText(lblTemas);
}

void frmVisualizar::Atualiza_Musica(int Ver) {
    lblVersao->setText(u"v."_s + QString::number(Ver));
    // Worked out from the original key each time, not from the last one shown, so repeated changes
    // cannot drift.
    Tom_Atual = Funcoes::wrapNoteIndex(Tom_Original + Transposicao);
    Cabecalho_Musica();

    // Anything but 1 counts as version 2, which keeps the index within the used places of Letra,
    // RichTextBox and Posicao.
    const int V = Ver == 1 ? 1 : 2;
    ::RichTextBox* box = RichTextBox[V];
    box->setSheet(renderSheet(Letra[V], Transposicao, Tamanho_Fonte, Mostrar_Cifras),
                  Editando ? ::RichTextBox::SheetUse::Editing : ::RichTextBox::SheetUse::Viewing);
    // Measured after the sheet is set, since the scroll limit belongs to the new content.
    box->Tag = QString::number(Funcoes::Rolagem_Maxima(box));
    Posicao[V] = 0;
    box->setVisible(true);
    // 3 - V is the other box: 2 for 1, and 1 for 2.
    RichTextBox[3 - V]->setVisible(false);
    Auto_Rolagem(false);
}

void frmVisualizar::Sobe_Tom() {
    // Twelve semitones make an octave, the same key as 0, so the step after 12 is 1: 12 becomes
    // 13, then 1.
    Transposicao += 1;
    if (Transposicao > 12)
        Transposicao = 1;
    Atualiza_Musica(Versao);
}

void frmVisualizar::Desce_Tom() {
    // The mirror of Sobe_Tom(): from -12 the step gives -13, which becomes -1.
    Transposicao -= 1;
    if (Transposicao < -12)
        Transposicao = -1;
    Atualiza_Musica(Versao);
}

void frmVisualizar::Reseta_Tom() {
    Transposicao = 0;
    Atualiza_Musica(Versao);
}

void frmVisualizar::Aumenta_Fonte() {
    // Steps of 4 up to 16: from 0 the values are 4, 8, 12 and 16, where further calls stay.
    Tamanho_Fonte += 4;
    if (Tamanho_Fonte > 16)
        Tamanho_Fonte = 16;
    Atualiza_Musica(Versao);
}

void frmVisualizar::Diminui_Fonte() {
    if (Tamanho_Fonte < -16)
        Tamanho_Fonte = -16;
    Tamanho_Fonte -= 4;
    Atualiza_Musica(Versao);
}

void frmVisualizar::Mostra_Cifra() {
    // Only the flag changes; Letra keeps its chords, so the next call can draw them again.
    Mostrar_Cifras = !Mostrar_Cifras;
    Atualiza_Musica(Versao);
}

void frmVisualizar::Muda_Versao() {
    // Stops automatic scrolling while Versao still names the version on screen. Key, font size and
    // chord display carry over to the other version.
    Auto_Rolagem(false);
    Versao = Versao == 1 ? 2 : 1;
    Atualiza_Musica(Versao);
}
