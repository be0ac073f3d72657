/*
 * Asks a modal question with four buttons and passes the answer back through the global
 * Resposta_Mensagem. Pergunta() resets that global through Form_Load(), runs the dialog and reads
 * the global once the dialog has closed. makeButton() ties each button to its answer number and
 * stores its hint on the button itself, where eventFilter() finds it when the mouse moves. Moves
 * over the white band or the bare background clear the hint.
 */
#include "viewer/frm_mensagem.h"

#include "platform/choice_dialog.h"
#include "platform/colour.h"
#include "platform/fonts.h"
#include "platform/guard.h"
#include "platform/units.h"
#include "platform/unminimisable.h"
#include "viewer/resposta_mensagem.h"
#include "viewer/view_controls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The key under which makeButton() stores a hint and eventFilter() looks it up; both must use the
// same one.
const char* const hintProperty = "hint";

} // namespace

frmMensagem::frmMensagem(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setUpChoiceDialog(this, 6495, 2235);
    // Without tracking, Qt reports moves only while a mouse button is held, and the hint would not
    // clear on plain hovering.
    setMouseTracking(true);

    Label1 = addWhiteBand(this, 1095);

    imgIcone = new QLabel(this);
    imgIcone->setGeometry(twipsRect(QRect(240, 240, 720, 720)));
    imgIcone->setPixmap(assetPixmap(u"vw_mensagem"_s));
    imgIcone->setScaledContents(true);

    Label2 = new QLabel(u"O que deseja fazer?"_s, this);
    Label2->setGeometry(twipsRect(QRect(1320, 240, 3600, 540)));
    Label2->setFont(calibriFont(11.25, true));

    // The numbers 1 to 4 given to these buttons are what Pergunta() returns, so its callers depend
    // on them.
    cmdSalvar = makeButton(u"cmdSalvar"_s, u"&Salvar"_s, 1, QRect(120, 1320, 1455, 495),
                           u"Salva apenas esta versão"_s);
    cmdSalvarIgualar =
        makeButton(u"cmdSalvarIgualar"_s, u"&Igualar e Salvar"_s, 2, QRect(1680, 1320, 1575, 495),
                   u"Iguala as duas versões e salva"_s);
    cmdNaoSalvar = makeButton(u"cmdNaoSalvar"_s, u"&Não Salvar"_s, 3, QRect(3360, 1320, 1455, 495),
                              u"Não salva as modificações e retorna ao estado inicial"_s);
    cmdCancelar = makeButton(u"cmdCancelar"_s, u"&Cancelar"_s, 4, QRect(4920, 1320, 1455, 495),
                             u"Não salva para continuar alterando"_s);
    // Enter chooses cmdSalvar unless another button has the focus.
    cmdSalvar->setDefault(true);
    setTabOrder(cmdSalvar, cmdSalvarIgualar);
    setTabOrder(cmdSalvarIgualar, cmdNaoSalvar);
    setTabOrder(cmdNaoSalvar, cmdCancelar);

    lblObs = new QLabel(this);
    lblObs->setGeometry(twipsRect(QRect(120, 1920, 6255, 255)));
    QPalette blue = lblObs->palette();
    // Windows colours hold blue in the highest of their three bytes, so this value is blue, not
    // red.
    blue.setColor(QPalette::WindowText, windowsColour(0xFF0000));
    lblObs->setPalette(blue);

    // The white band is background too; the heading, the icon and the hint itself (which track
    // no mouse) leave the hint as it is.
    Label1->setMouseTracking(true);
    Label1->installEventFilter(this);
}

QPushButton* frmMensagem::makeButton(const QString& name, const QString& text, int answer,
                                     const QRect& twips, const QString& hint) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setGeometry(twipsRect(twips));
    button->setCursor(Qt::PointingHandCursor);
    button->setMouseTracking(true);
    // The button's own hint stays: the move does not reach the background under it.
    button->setAttribute(Qt::WA_NoMousePropagation);
    button->setProperty(hintProperty, hint);
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, guard([this, answer] {
                // Set before accept(), so the answer is in place when exec() returns.
                Funcoes::Resposta_Mensagem = answer;
                accept();
            }));
    return button;
}

void frmMensagem::Form_Load() {
    // Clears the answer of an earlier dialog; otherwise closing this one without a button would
    // return the old choice.
    Funcoes::Resposta_Mensagem = 0;
    lblObs->clear();
}

int frmMensagem::Pergunta(const QWidget* asking) {
    frmMensagem dialog;
    keepUnminimised(&dialog);
    dialog.Form_Load();
    centreOnScreen(&dialog, asking);
    dialog.exec();
    return Funcoes::Resposta_Mensagem;
}

bool frmMensagem::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        // A watched object without the property gives an invalid value, which tells the white band
        // from the buttons.
        const QVariant hint = watched->property(hintProperty);
        if (hint.isValid())
            lblObs->setText(hint.toString());
        else if (watched == Label1)
            lblObs->clear();
    }
    // The event is only observed here: the base class still decides, so the buttons keep their
    // normal behaviour.
    return QDialog::eventFilter(watched, event);
}

void frmMensagem::mouseMoveEvent(QMouseEvent* event) {
    lblObs->clear();
    QDialog::mouseMoveEvent(event);
}

void frmMensagem::keyPressEvent(QKeyEvent* event) {
    // A handled key stops here; QDialog's own Escape would reject the dialog and leave the answer
    // at 0 instead of cmdCancelar's 4.
    if (clickCancelOnEscape(event, cmdCancelar))
        return;
    QDialog::keyPressEvent(event);
}
