/*
 * Builds a modal question with five buttons and carries the answer back through the shared
 * Funcoes::Resposta_Mensagem. Pergunta runs the dialog and reads that variable once exec returns,
 * so the click methods store their number before they call accept. The result code of exec is not
 * used.
 */
#include "catalogue/frm_mensagem2.h"

#include "platform/asset_pictures.h"
#include "platform/choice_dialog.h"
#include "platform/fonts.h"
#include "platform/guard.h"
#include "platform/prompt.h"
#include "platform/units.h"
#include "platform/unminimisable.h"
#include "viewer/resposta_mensagem.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

frmMensagem2::frmMensagem2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setUpChoiceDialog(this, 7935, 1935);
    keepUnminimised(this);

    Label1 = addWhiteBand(this, 1095);
    Label1->setObjectName(u"Label1"_s);

    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setGeometry(twipsRect(240, 240, 720, 720));
    Image1->setPixmap(assetPixmap(u"vw_mensagem"_s));
    Image1->setScaledContents(true);

    Label2 = new QLabel(u"O que deseja fazer?"_s, this);
    Label2->setObjectName(u"Label2"_s);
    Label2->setGeometry(twipsRect(1320, 240, 6255, 600));
    Label2->setFont(calibriFont(15.75, true));

    cmdAbrir = makeButton(u"cmdAbrir"_s, u"&Abrir"_s, 120, &frmMensagem2::cmdAbrir_Click);
    cmdEditar = makeButton(u"cmdEditar"_s, u"&Editar"_s, 1680, &frmMensagem2::cmdEditar_Click);
    cmdCopiar = makeButton(u"cmdCopiar"_s, u"&Copiar"_s, 3240, &frmMensagem2::cmdCopiar_Click);
    cmdExcluir = makeButton(u"cmdExcluir"_s, u"&Excluir"_s, 4800, &frmMensagem2::cmdExcluir_Click);
    cmdCancelar =
        makeButton(u"cmdCancelar"_s, u"&Cancelar"_s, 6360, &frmMensagem2::cmdCancelar_Click);
    // Enter in the freshly opened dialog therefore picks cmdAbrir.
    cmdAbrir->setDefault(true);
    setTabOrder(cmdAbrir, cmdEditar);
    setTabOrder(cmdEditar, cmdCopiar);
    setTabOrder(cmdCopiar, cmdExcluir);
    setTabOrder(cmdExcluir, cmdCancelar);
}

// The buttons share one row and size and differ in their left edge, which moves by 1560 twips:
// 1455 of button and 105 of gap. The last one ends at 6360 + 1455 = 7815, inside the width of
// 7935.
QPushButton* frmMensagem2::makeButton(const QString& name, const QString& text, int leftTwips,
                                      void (frmMensagem2::*click)()) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setGeometry(twipsRect(leftTwips, 1320, 1455, 495));
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, guard([this, click] { (this->*click)(); }));
    return button;
}

// Each call builds a new dialog on the stack, so nothing but the stored answer outlives it.
int frmMensagem2::Pergunta() {
    frmMensagem2 dialog;
    centreOnScreen(&dialog);
    dialog.exec();
    return Funcoes::Resposta_Mensagem;
}

void frmMensagem2::answer(int resposta) {
    Funcoes::Resposta_Mensagem = resposta;
    accept();
}

void frmMensagem2::cmdAbrir_Click() {
    answer(1);
}

void frmMensagem2::cmdCancelar_Click() {
    answer(4);
}

void frmMensagem2::cmdCopiar_Click() {
    answer(3);
}

void frmMensagem2::cmdEditar_Click() {
    answer(2);
}

void frmMensagem2::cmdExcluir_Click() {
    // The answer is 4 before the question is put, and a yes alone changes it to 5. The dialog
    // closes either way, so a refusal does not lead back to the five choices.
    Funcoes::Resposta_Mensagem = 4;
    if (askYesNo(u"Deseja realmente excluir essa lista?"_s))
        Funcoes::Resposta_Mensagem = 5;
    accept();
}

void frmMensagem2::keyPressEvent(QKeyEvent* event) {
    // The cancel button is "&Excluir".
    if (clickCancelOnEscape(event, cmdExcluir))
        return;
    // Keys the helper did not handle keep QDialog's behaviour, such as Enter pressing the default
    // button.
    QDialog::keyPressEvent(event);
}
