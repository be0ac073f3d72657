/*
 * Gives the list of counted songs its single storage, empty at start.
 */
#include "viewer/contadas.h"

namespace Funcoes {
QString Contadas;
}
