#pragma once
// The main window: catalogue panels (search, set lists, song registration), toolbar and menu.
#include <QMainWindow>
#include <array>

class QTimer;
class QToolBar;

class frmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // The one main window of the run: created and loaded (hidden) by the splash.
    static frmPrincipal* create();
    static frmPrincipal* instance();

    explicit frmPrincipal(QWidget* parent = nullptr);
    ~frmPrincipal() override;

    QToolBar* Toolbar;
    std::array<QWidget*, 3> pctFrame{}; // 0 search, 1 set lists, 2 song registration
    QWidget* pctTeclado;
    QTimer* Timer1;

    void Form_Load();
    void Form_Unload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_unloaded = false;
};
