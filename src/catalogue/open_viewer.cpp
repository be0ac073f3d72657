#include "catalogue/open_viewer.h"

#include "viewer/frm_visualizar.h"

#include <QPointer>

namespace Funcoes {

std::function<void(double ID_Musica, double ID_Lista)> viewerOpenHook;

void Abre_Visualizador(double ID_Musica, double ID_Lista) {
    if (viewerOpenHook) {
        viewerOpenHook(ID_Musica, ID_Lista);
        return;
    }
    // A failure while the viewer is created, given its ids or shown is not reported; a viewer
    // whose loading failed is not left behind unseen.
    QPointer<frmVisualizar> viewer;
    try {
        viewer = new frmVisualizar;
        viewer->ID_Musica = ID_Musica;
        viewer->ID_Lista = ID_Lista;
        viewer->show();
    } catch (...) {
        if (viewer && !viewer->isVisible())
            viewer->deleteLater();
    }
}

} // namespace Funcoes
