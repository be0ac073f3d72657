#pragma once
// The two scroll procedures of the module: the largest scroll position of a song box, and
// scrolling a box to a position. Positions are in the unit of the box's thumb.
class RichTextBox;

namespace Funcoes {

// The thumb position the box takes with its caret behind the last character; the caret is then
// put back where it was, which scrolls the box back to it.
int Rolagem_Maxima(RichTextBox* Caixa);
void Posiciona_Rolagem(RichTextBox* Caixa, int Posicao);

} // namespace Funcoes
