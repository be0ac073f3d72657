#pragma once
// The songs whose view was counted in this run, shared by every viewer: each id's digits
// followed by ",". Never stored.
#include <QString>

namespace Funcoes {
extern QString Contadas;
}
