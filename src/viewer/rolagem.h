#pragma once
// The two scroll procedures of the module: the largest scroll position of a song box, and
// scrolling a box to a position. Positions are in the unit of the box's thumb (pixels).
class RichTextBox;

namespace Funcoes {

// The largest vertical scroll position of the box's content at the box's size.
int Rolagem_Maxima(RichTextBox* Caixa);
void Posiciona_Rolagem(RichTextBox* Caixa, int Posicao);

} // namespace Funcoes
