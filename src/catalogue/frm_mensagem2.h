#pragma once
// The set-list action dialog: what to do with the list double-clicked in the saved lists. Each
// button sets Resposta_Mensagem and closes the dialog: 1 Abrir, 2 Editar, 3 Copiar, 4 Cancelar;
// "&Excluir" asks first and gives 5 when the deletion is confirmed, else 4.
#include <QDialog>

class QLabel;
class QPushButton;

class frmMensagem2 : public QDialog {
    Q_OBJECT
public:
    explicit frmMensagem2(QWidget* parent = nullptr);

    // Shows a dialog in its design state, modal and centred on the screen, and waits; returns
    // Resposta_Mensagem (left as the caller set it when no button answered).
    static int Pergunta();

    QLabel* Label1;
    QLabel* Image1;
    QLabel* Label2;
    QPushButton* cmdAbrir;
    QPushButton* cmdEditar;
    QPushButton* cmdCopiar;
    QPushButton* cmdExcluir;
    QPushButton* cmdCancelar;

    void cmdAbrir_Click();
    void cmdCancelar_Click();
    void cmdCopiar_Click();
    void cmdEditar_Click();
    void cmdExcluir_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* makeButton(const QString& name, const QString& text, int leftTwips,
                            void (frmMensagem2::*click)());
    void answer(int resposta);
};
