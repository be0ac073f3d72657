// Funcoes::Main, the program's entry: it shows the splash, whose loading loads the main window.
#include "platform/guard.h"
#include "startup/frm_splash.h"
#include "startup/funcoes.h"

#include <QGuiApplication>
#include <QScreen>

namespace Funcoes {

void Main() {
    auto* splash = new frmSplash;
    splash->Form_Load();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        splash->move(area.center() - QPoint(splash->width() / 2, splash->height() / 2));
    }
    splash->show();
}

} // namespace Funcoes
