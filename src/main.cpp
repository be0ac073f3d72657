#include "platform/widget_prompt.h"
#include "startup/funcoes.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Melvora"));
    QApplication::setApplicationVersion(Funcoes::versionText());
    WidgetPrompt widgetPrompt;
    setPrompt(&widgetPrompt);
    Funcoes::Main();
    const int status = QApplication::exec();
    // A connection still open when the last window has closed is closed here.
    Funcoes::Desconecta_Banco();
    return status;
}
