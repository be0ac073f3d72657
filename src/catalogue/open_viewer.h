#pragma once
// The one way the catalogue opens a viewer: a song by its id, or a set list (song id 0).
#include <functional>

namespace Funcoes {

void Abre_Visualizador(double ID_Musica, double ID_Lista);

// When set (tests), called instead of opening a viewer.
extern std::function<void(double ID_Musica, double ID_Lista)> viewerOpenHook;

} // namespace Funcoes
