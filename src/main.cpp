#include "platform/widget_prompt.h"
#include "startup/funcoes.h"
#include "startup/process_memory.h"

#include <QApplication>

int main(int argc, char** argv) {
    Funcoes::returnLargeBlocksToSystem();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Melvora"));
    QApplication::setApplicationVersion(Funcoes::versionText());
    Funcoes::installQtTranslations();
    WidgetPrompt widgetPrompt;
    setPrompt(&widgetPrompt);
    Funcoes::setCommandLine(QApplication::arguments().mid(1).join(u' '));
    Funcoes::Main();
    const int status = QApplication::exec();
    // A connection still open when the last window has closed is closed here.
    Funcoes::Desconecta_Banco();
    return status;
}
