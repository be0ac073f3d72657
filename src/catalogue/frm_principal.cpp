#include "catalogue/frm_principal.h"

#include "catalogue/main_window_geometry.h"

#include "platform/fonts.h"
#include "platform/guard.h"
#include "platform/units.h"
#include "startup/funcoes.h"
#include "viewer/frm_visualizar.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

namespace {
QPointer<frmPrincipal> mainWindow;
}

frmPrincipal* frmPrincipal::create() {
    auto* window = new frmPrincipal;
    mainWindow = window;
    window->Form_Load();
    return window;
}

frmPrincipal* frmPrincipal::instance() {
    return mainWindow.data();
}

frmPrincipal::frmPrincipal(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Melvora"));
    setFont(calibriFont(11.25));

    Toolbar = new QToolBar(this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Toolbar->setMovable(false);
    Toolbar->setFloatable(false);
    addToolBar(Qt::TopToolBarArea, Toolbar);

    auto* central = new QWidget(this);
    setCentralWidget(central);
    for (int i = 0; i < 3; ++i) {
        pctFrame[i] = new QWidget(central);
        pctFrame[i]->setObjectName(QStringLiteral("pctFrame%1").arg(i));
        pctFrame[i]->resize(twipsToPixels(15135), twipsToPixels(9975));
    }
    pctTeclado = new QWidget(central);
    pctTeclado->setObjectName(QStringLiteral("pctTeclado"));

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, guard([this] { Timer1_Timer(); }));

    buildShellActions();
    buildSearchPanel();
    buildSetListPanel();
    buildRegistrationPanel();
    buildOnScreenKeyboard();
    buildHintLists();
}

frmPrincipal::~frmPrincipal() = default;

void frmPrincipal::Form_Load() {
    // 1. The frame is 15360 by 11100 twips. Qt sizes the client area: it holds the toolbar and
    // a whole panel, which leaves the window manager's title bar room within the frame's height.
    // The bar is no taller than its buttons, which keeps it near its 570 twips.
    int buttonHeight = 0;
    for (QAction* action : Toolbar->actions())
        if (QWidget* button = Toolbar->widgetForAction(action))
            buttonHeight = qMax(buttonHeight, button->sizeHint().height());
    Toolbar->setFixedHeight(buttonHeight + 2);
    setFixedSize(twipsToPixels(mainWindowWidthTwips), Toolbar->height() + 1 + twipsToPixels(9975));
    // 2. Centred horizontally, 210 twips above the screen's vertical centre.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.topLeft() +
             mainWindowPosition(pixelsToTwips(area.width()), pixelsToTwips(area.height())));
    }
    // 3-4. Panels under the toolbar (the central widget starts there), only the search shown.
    for (QWidget* panel : pctFrame) {
        panel->move(twipsToPixels(8), twipsToPixels(8));
        panel->hide();
        panel->setEnabled(false);
    }
    pctFrame[0]->show();
    pctFrame[0]->setEnabled(true);
    // 5. The on-screen keyboard starts hidden.
    pctTeclado->hide();
    // 6.
    setWindowTitle(QStringLiteral("Melvora v.") + Funcoes::versionText());
    // 7. May ask for the database path, or end the program.
    Funcoes::Conecta_Banco();
    // 8.
    Preenche_Temas();
    // 9. The first search runs when the timer fires.
    Timer1->start();
    // 10. A file named on the command line is imported now, before any window is shown.
    if (!Funcoes::commandLine().isEmpty())
        Importa_Musicas(Funcoes::commandLine());
}

void frmPrincipal::Form_Unload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    // A viewer left open keeps counting and saving on the connection; the program closes it
    // once the last window has closed.
    if (openViewerCount() == 0)
        Funcoes::Desconecta_Banco();
}

void frmPrincipal::closeEvent(QCloseEvent* event) {
    Timer1->stop();
    event->accept();
    if (m_busy > 0) {
        // A search is reading under this close: the window hides now and is unloaded and
        // destroyed once the search has returned.
        m_closePending = true;
        setAttribute(Qt::WA_DeleteOnClose, false);
        return;
    }
    guarded([this] { Form_Unload(); });
}

frmPrincipal::Busy::Busy(frmPrincipal* window) : m_window(window) {
    ++m_window->m_busy;
}

frmPrincipal::Busy::~Busy() {
    if (--m_window->m_busy == 0 && m_window->m_closePending)
        m_window->unloadWhenIdle();
}

void frmPrincipal::unloadWhenIdle() {
    // Queued, so that whoever called the search finishes with the connection still open.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_busy > 0 || !m_closePending)
                return;
            m_closePending = false;
            guarded([this] { Form_Unload(); });
            deleteLater();
        },
        Qt::QueuedConnection);
}
