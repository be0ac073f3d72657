#include "platform/widget_prompt.h"
#include "startup/funcoes.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Melvora"));
    QApplication::setApplicationVersion(Funcoes::versionText());
    // Qt's own dialogs in Portuguese where its translations are installed.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_pt_BR"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    WidgetPrompt widgetPrompt;
    setPrompt(&widgetPrompt);
    Funcoes::setCommandLine(QApplication::arguments().mid(1).join(u' '));
    Funcoes::Main();
    const int status = QApplication::exec();
    // A connection still open when the last window has closed is closed here.
    Funcoes::Desconecta_Banco();
    return status;
}
