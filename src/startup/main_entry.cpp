// Funcoes::Main, the program's entry: it shows the splash, whose loading loads the main window;
// and the loading of Qt's own translations that main() does before it.
#include "platform/guard.h"
#include "startup/frm_splash.h"
#include "startup/funcoes.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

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

bool installQtTranslations() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_pt_BR"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace Funcoes
