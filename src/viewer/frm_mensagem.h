#pragma once
// The save dialog: what to do with the edited song. Each button sets Resposta_Mensagem and
// closes the dialog; a hint under the buttons tells what the one under the mouse does.
#include <QDialog>

class QLabel;
class QPushButton;

class frmMensagem : public QDialog {
    Q_OBJECT
public:
    explicit frmMensagem(QWidget* parent = nullptr);

    // Loads the dialog anew, shows it modal, centred on the screen of the window that asks (the
    // primary screen without one), and waits; returns Resposta_Mensagem (0 when it closed
    // without one of its buttons).
    static int Pergunta(const QWidget* asking = nullptr);

    QLabel* Label1;
    QLabel* imgIcone;
    QLabel* Label2;
    QPushButton* cmdSalvar;
    QPushButton* cmdSalvarIgualar;
    QPushButton* cmdNaoSalvar;
    QPushButton* cmdCancelar;
    QLabel* lblObs;

    void Form_Load();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* makeButton(const QString& name, const QString& text, int answer,
                            const QRect& twips, const QString& hint);
};
