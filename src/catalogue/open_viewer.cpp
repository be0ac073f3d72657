#include "catalogue/open_viewer.h"

namespace Funcoes {

std::function<void(double ID_Musica, double ID_Lista)> viewerOpenHook;

void Abre_Visualizador(double ID_Musica, double ID_Lista) {
    if (viewerOpenHook) {
        viewerOpenHook(ID_Musica, ID_Lista);
        return;
    }
}

} // namespace Funcoes
