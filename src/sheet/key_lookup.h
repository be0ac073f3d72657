#pragma once
// The key-name lookup on a view of the text, so that the renderer can look up one character or
// a pair without building a string for it.
#include "sheet/key_tables.h"

#include <QStringView>

namespace Funcoes {

// As Indice_Nota: Notas first, then Notas_Mais, indexes 1 to 12, exact comparison.
inline short noteIndex(QStringView name, QString& table) {
    using namespace Qt::Literals::StringLiterals;
    table = QString();
    for (short index = 1; index <= 12; ++index) {
        if (Notas[index] == name) {
            table = u"1"_s;
            return index;
        }
    }
    for (short index = 1; index <= 12; ++index) {
        if (Notas_Mais[index] == name) {
            table = u"2"_s;
            return index;
        }
    }
    return 0;
}

} // namespace Funcoes
