#pragma once
// The splash window: shown by Main, it loads the main window hidden, then stays until its timer
// fires, a character key is pressed or the user clicks inside its frame.
#include <QDialog>

class QFrame;
class QLabel;
class QTimer;

class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QFrame* Frame1;
    QLabel* imgLogo;
    QLabel* lblProductName;
    QLabel* lblVersion;
    QTimer* Timer1;

    void Form_Load();
    void Inicializar();
    void Timer1_Timer();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A close request from the window manager (Alt+F4, its close button) ends the splash as its
    // other ways out do: the main window is shown.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the main window, once; true the first time.
    bool handOver();

    bool m_done = false;
};
