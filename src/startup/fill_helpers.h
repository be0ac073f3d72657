#pragma once
// Preenche_Combo and Preenche_ListBox: fill a combo box or a list box from a two-column query
// (id, text), with the selection rules the windows rely on.
#include <QString>

class ComboBox;
class ListBox;

namespace Funcoes {

// The value Preenche_Combo selects: a number names a row by its id, a text by its text (also a
// text of digits alone).
struct Selecao {
    Selecao(double id) : id(id) {}
    Selecao(int id) : id(id) {}
    Selecao(const QString& text) : isText(true), text(text) {}
    bool isText = false;
    double id = 0;
    QString text;
};

void Preenche_Combo(ComboBox* Controle, const QString& SQL, const Selecao& Selecionado,
                    bool Unico = false, const QString& Primeiro = QString());
void Preenche_ListBox(ListBox* Controle, const QString& SQL, const QString& Selecionados,
                      bool Unico);

} // namespace Funcoes
