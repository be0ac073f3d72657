// The viewer's scrolling: the kept positions, automatic scrolling and its timer, and the song
// boxes' focus guard.
#include "viewer/frm_visualizar.h"

#include "platform/clickable_label.h"
#include "sheet/rich_text_box.h"
#include "viewer/rolagem.h"
#include "viewer/scroll_speed.h"
#include "viewer/view_controls.h"

#include <QApplication>
#include <QProgressBar>
#include <QScrollBar>
#include <QWheelEvent>

::RichTextBox* frmVisualizar::caixaAtual() const {
    // Any Versao but 1 means box 2; Posicao is indexed by the same rule, keeping box and position
    // paired.
    return RichTextBox[Versao == 1 ? 1 : 2];
}

// Changes the kept position itself, stopping at the top: 40 less 100 gives 0.
double frmVisualizar::Sobe_Rolagem(double Qtde) {
    double& posicao = Posicao[Versao == 1 ? 1 : 2];
    posicao -= Qtde;
    if (posicao < 0)
        posicao = 0;
    return posicao;
}

double frmVisualizar::Desce_Rolagem(double Qtde) {
    double& posicao = Posicao[Versao == 1 ? 1 : 2];
    posicao += Qtde;
    // Tag holds the furthest position as text: with 500, going 100 down from 450 stops at 500.
    // Empty text reads as 0.
    const double largest = caixaAtual()->Tag.toDouble();
    if (largest < posicao)
        posicao = largest;
    return posicao;
}

void frmVisualizar::rolaPara(double posicao) {
    Funcoes::Posiciona_Rolagem(caixaAtual(), int(roundHalfEven(posicao)));
}

// True makes eventFilter swallow the step, so the box does not scroll a second time.
bool frmVisualizar::rolaComRoda(QObject* watched, const QWheelEvent& wheel) {
    if (Editando)
        return false;
    ::RichTextBox* box = caixaAtual();
    if ((watched != box && watched != box->viewport()) ||
        (wheel.angleDelta().y() == 0 && wheel.pixelDelta().y() == 0))
        return false; // a sideways step stays the box's own
    // The pixels the box's own scroll bar would have moved for this step.
    const QScrollBar* bar = box->verticalScrollBar();
    double pixels = wheel.pixelDelta().y();
    if (pixels == 0)
        pixels =
            wheel.angleDelta().y() / 120.0 * QApplication::wheelScrollLines() * bar->singleStep();
    // At most one page a step. A notch of -120 with 3 lines of 20 pixels gives -60, so 60 down.
    pixels = qBound(-double(bar->pageStep()), pixels, double(bar->pageStep()));
    if (pixels > 0)
        rolaPara(Sobe_Rolagem(pixels));
    else if (pixels < 0)
        rolaPara(Desce_Rolagem(-pixels));
    return true;
}

void frmVisualizar::Auto_Rolagem(bool Inicia) {
    if (ProgressBarRolagem->value() == 0)
        ProgressBarRolagem->setValue(4);
    if (Inicia)
        TimerRolagem->start();
    else
        TimerRolagem->stop();
    ProgressBarRolagem->setVisible(Inicia);
    cmdAutoRolagem->setVisible(!Inicia);
    // Together the two moves lay the stop image exactly over the start image.
    cmdAutoRolagem2->move(cmdAutoRolagem2->x(), cmdAutoRolagem->y());
    cmdAutoRolagem2->move(cmdAutoRolagem->x(), cmdAutoRolagem2->y());
    cmdAutoRolagem2->setVisible(Inicia);
}

void frmVisualizar::TimerRolagem_Timer() {
    // Read on each tick, so a new speed applies without restarting auto-scroll.
    TimerRolagem->setInterval(int(roundHalfEven(delayFromText(TimerRolagem->Tag))));
    ::RichTextBox* box = caixaAtual();
    if (box->Tag.toDouble() <= Posicao[Versao == 1 ? 1 : 2])
        Auto_Rolagem(false);
    // At the end this changes nothing, as Desce_Rolagem holds the position at the limit.
    rolaPara(Desce_Rolagem(1));
}

void frmVisualizar::RichTextBox_GotFocus(int) {
    // Outside edit state the boxes pass the focus on, as a Tab keystroke would.
    if (!Editando)
        focusNextChild();
}
