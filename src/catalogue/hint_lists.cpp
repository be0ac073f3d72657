// The hint lists under the registration panel's title and reference boxes: the stored songs
// whose title begins with the typed title (a double click opens one), and the stored references
// that begin with the typed reference (Down and Enter, or a double click, take one).
#include "catalogue/frm_principal.h"
#include "catalogue/registration_panel.h"
#include "platform/colour.h"
#include "platform/fonts.h"
#include "platform/guard.h"
#include "platform/list_box.h"
#include "platform/units.h"
#include "sheet/rich_text_box.h"
#include "startup/fill_helpers.h"
#include "startup/sql_text.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned int hintTextColour = 0xCC6600; // red 0, green 102, blue 204
constexpr int hintHeightTwips = 1605;

const QString titleAndReference = u"JETCAT(TITULO, ' - ', REFERENCIA)"_s;

// The row a single-selection list has chosen: its selected row. Qt makes a row current without
// selecting it when the list gets the focus; that row is no choice.
int chosenRow(const ListBox* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

ListBox* hintList(const QString& name, int widthTwips, QWidget* parent) {
    auto* list = new ListBox(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab never walks into a hint list; a click does.
    list->setFocusPolicy(Qt::ClickFocus);
    list->resize(twipsToPixels(widthTwips), twipsToPixels(hintHeightTwips));
    list->setFont(calibriFont(9.75));
    QPalette colours = list->palette();
    colours.setColor(QPalette::Text, windowsColour(hintTextColour));
    list->setPalette(colours);
    list->hide();
    return list;
}

// Shows the list with the rows it holds (never refilling it) under its box, or hides it when
// the box is empty or the registration panel is hidden. Its top edge lies on the box's bottom edge
// and its left 10 twips left of the box's, in the coordinates of the panel's parent (the panel sits
// at an offset inside it).
void showUnder(QWidget* list, const QLineEdit* box, const QWidget* panel) {
    // The lists lie above every panel: one shown while its panel is hidden would cover another
    // panel's controls.
    if (box->text().isEmpty() || panel->isHidden()) {
        list->hide();
        return;
    }
    const int left = pixelsToTwips(panel->x()) + pixelsToTwips(box->x()) - 10;
    const int top =
        pixelsToTwips(panel->y()) + pixelsToTwips(box->y()) + pixelsToTwips(box->height());
    list->move(twipsToPixels(left), twipsToPixels(top));
    list->show();
}

// Runs the hint lists' handlers for the events of the boxes and lists they watch. A focus
// change that another window or a popup causes (a viewer opening, a message box, a context
// menu) runs no focus handler.
class HintListEvents : public QObject {
public:
    explicit HintListEvents(frmPrincipal* window) : QObject(window), w(window) {
        for (QObject* watched : std::initializer_list<QObject*>{
                 w->txtCadTitulo, w->txtCadReferencia, w->lstMusicasSemelhantes,
                 w->lstReferenciasSemelhantes, w->txtCadLetra[0], w->txtCadLetra[1]})
            watched->installEventFilter(this);
        w->lstMusicasSemelhantes->viewport()->installEventFilter(this);
        w->lstReferenciasSemelhantes->viewport()->installEventFilter(this);
        w->pctFrame[2]->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this,
                guard([this](QWidget* old, QWidget* now) { focusMoved(old, now); }));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Hide:
            // Another panel brought up hides the registration panel and its hint lists; a
            // minimised window hides nothing for good.
            if (watched == w->pctFrame[2] && w->pctFrame[2]->isHidden())
                guarded([&] {
                    w->Oculta_Musicas_Semelhantes();
                    w->Oculta_Referencias_Semelhantes();
                });
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                guarded([&] { focusChanged(watched, event->type() == QEvent::FocusIn); });
            break;
        }
        case QEvent::KeyPress:
            return keyPressed(watched, static_cast<QKeyEvent*>(event)->key());
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                if (watched == w->lstMusicasSemelhantes->viewport()) {
                    guarded([&] { w->lstMusicasSemelhantes_DblClick(); });
                    return true;
                }
                if (watched == w->lstReferenciasSemelhantes->viewport()) {
                    guarded([&] { w->lstReferenciasSemelhantes_DblClick(); });
                    return true;
                }
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void focusChanged(QObject* watched, bool in) {
        if (watched == w->txtCadTitulo)
            in ? w->txtCadTitulo_GotFocus() : w->txtCadTitulo_LostFocus();
        else if (watched == w->txtCadReferencia)
            in ? w->txtCadReferencia_GotFocus() : w->txtCadReferencia_LostFocus();
        else if (watched == w->lstMusicasSemelhantes && !in)
            w->lstMusicasSemelhantes_LostFocus();
        else if (watched == w->lstReferenciasSemelhantes && !in)
            w->lstReferenciasSemelhantes_LostFocus();
        else if (in && (watched == w->txtCadLetra[0] || watched == w->txtCadLetra[1]))
            w->txtCadLetra_GotFocus(watched == w->txtCadLetra[0] ? 0 : 1);
    }

    // The window gives the focus back on its activation with the activation's reason, also when
    // the program moved it meanwhile (as a save does after its message box): that move is a
    // focus change of the window's own.
    void focusMoved(QWidget* old, QWidget* now) {
        const bool wasHere = old && old->window() == w;
        const bool isHere = now && now->window() == w;
        if (wasHere && !isHere) {
            awayFrom = old;
        } else if (isHere && !wasHere) {
            QWidget* from = std::exchange(awayFrom, nullptr);
            if (from == now)
                return;
            if (from)
                focusChanged(from, false);
            focusChanged(now, true);
        }
    }

    // True when the key is used up here.
    bool keyPressed(QObject* watched, int key) {
        if (watched == w->txtCadReferencia) {
            guarded([&] { w->txtCadReferencia_KeyDown(key); });
        } else if (watched == w->lstReferenciasSemelhantes) {
            guarded([&] { w->lstReferenciasSemelhantes_KeyDown(key); });
            // With no row chosen, Up and Down choose the first row, as they would from no
            // current row at all (Qt would move on from the row it made current unseen).
            ListBox* list = w->lstReferenciasSemelhantes;
            if ((key == Qt::Key_Down || key == Qt::Key_Up) && list->hasFocus() &&
                list->ListCount() > 0 && chosenRow(list) < 0) {
                list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
                return true;
            }
        }
        return false;
    }

    frmPrincipal* w;
    // The control that had the focus when another window took it.
    QPointer<QWidget> awayFrom;
};

} // namespace

void frmPrincipal::buildHintLists() {
    // Above the panels, which lie in the same parent.
    lstMusicasSemelhantes = hintList(u"lstMusicasSemelhantes"_s, 7635, centralWidget());
    lstReferenciasSemelhantes = hintList(u"lstReferenciasSemelhantes"_s, 5955, centralWidget());
    connect(txtCadTitulo, &QLineEdit::textChanged, this, guard([this] { txtCadTitulo_Change(); }));
    connect(txtCadReferencia, &QLineEdit::textChanged, this,
            guard([this] { txtCadReferencia_Change(); }));
    new HintListEvents(this);
}

void frmPrincipal::forgetHintedTexts() {
    for (QLineEdit* box : {static_cast<QLineEdit*>(txtCadTitulo), txtCadReferencia}) {
        const QSignalBlocker quiet(box);
        box->clear();
    }
    // What an empty box shows.
    Oculta_Musicas_Semelhantes();
    Oculta_Referencias_Semelhantes();
}

void frmPrincipal::Mostra_Musicas_Semelhantes() {
    showUnder(lstMusicasSemelhantes, txtCadTitulo, pctFrame[2]);
}

void frmPrincipal::Mostra_Referencias_Semelhantes() {
    showUnder(lstReferenciasSemelhantes, txtCadReferencia, pctFrame[2]);
}

void frmPrincipal::Oculta_Musicas_Semelhantes() {
    lstMusicasSemelhantes->hide();
}

void frmPrincipal::Oculta_Referencias_Semelhantes() {
    lstReferenciasSemelhantes->hide();
}

void frmPrincipal::txtCadTitulo_Change() {
    const QString text = txtCadTitulo->text();
    // An empty text keeps the rows.
    if (!text.isEmpty())
        Funcoes::Preenche_ListBox(lstMusicasSemelhantes,
                                  u"SELECT ID, "_s + titleAndReference +
                                      u" FROM MUSICA WHERE TITULO LIKE "_s + sqlQuote(text + u'%') +
                                      u" ORDER BY "_s + titleAndReference + u" COLLATE NOCASE"_s,
                                  QString(), true);
    Mostra_Musicas_Semelhantes();
}

void frmPrincipal::txtCadTitulo_GotFocus() {
    Mostra_Musicas_Semelhantes();
}

void frmPrincipal::txtCadTitulo_LostFocus() {
    // The list stays shown while the focus passes into it, so that its double click can be
    // reached.
    if (QApplication::focusWidget() != lstMusicasSemelhantes)
        Oculta_Musicas_Semelhantes();
}

void frmPrincipal::lstMusicasSemelhantes_LostFocus() {
    if (QApplication::focusWidget() != txtCadTitulo)
        Oculta_Musicas_Semelhantes();
}

void frmPrincipal::txtCadReferencia_Change() {
    const QString text = txtCadReferencia->text();
    if (!text.isEmpty())
        Funcoes::Preenche_ListBox(lstReferenciasSemelhantes,
                                  u"SELECT DISTINCT 1, REFERENCIA FROM MUSICA WHERE REFERENCIA "
                                  u"LIKE "_s +
                                      sqlQuote(text + u'%') + u" ORDER BY REFERENCIA"_s,
                                  QString(), true);
    Mostra_Referencias_Semelhantes();
}

void frmPrincipal::txtCadReferencia_GotFocus() {
    Mostra_Referencias_Semelhantes();
}

void frmPrincipal::txtCadReferencia_LostFocus() {
    // A shown reference list stays shown: Down or the mouse may still reach it.
}

void frmPrincipal::txtCadReferencia_KeyDown(int KeyCode) {
    if (KeyCode != Qt::Key_Down || lstReferenciasSemelhantes->isHidden())
        return;
    lstReferenciasSemelhantes->setFocus();
    if (chosenRow(lstReferenciasSemelhantes) >= 0)
        lstReferenciasSemelhantes->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    lstReferenciasSemelhantes->show();
}

void frmPrincipal::lstReferenciasSemelhantes_DblClick() {
    // The placeholder row is no reference, and no chosen row chooses nothing.
    const int row = chosenRow(lstReferenciasSemelhantes);
    if (row < 0 || isPlaceholderRow(lstReferenciasSemelhantes, row))
        return;
    // A change like any other: the list is refilled for the reference taken.
    txtCadReferencia->setText(lstReferenciasSemelhantes->item(row)->text());
    if (!txtCadLetra[0]->isHidden())
        txtCadLetra[0]->setFocus();
    else
        txtCadLetra[1]->setFocus();
    Oculta_Referencias_Semelhantes();
}

void frmPrincipal::lstReferenciasSemelhantes_KeyDown(int KeyCode) {
    if (isEnter(KeyCode))
        lstReferenciasSemelhantes_DblClick();
}

void frmPrincipal::lstReferenciasSemelhantes_LostFocus() {
    Oculta_Referencias_Semelhantes();
}

void frmPrincipal::lstMusicasSemelhantes_DblClick() {
    // The placeholder's id 0 is no song. The list stays shown.
    const int row = chosenRow(lstMusicasSemelhantes);
    if (row < 0 || isPlaceholderRow(lstMusicasSemelhantes, row))
        return;
    Abre_Musica(lstMusicasSemelhantes->itemId(row));
}

void frmPrincipal::txtCadLetra_GotFocus(int /*Index*/) {
    Oculta_Musicas_Semelhantes();
    Oculta_Referencias_Semelhantes();
}
