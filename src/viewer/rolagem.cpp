#include "viewer/rolagem.h"

#include "sheet/rich_text_box.h"

namespace Funcoes {

int Rolagem_Maxima(RichTextBox* Caixa) {
    const int kept = Caixa->SelStart();
    Caixa->setSelStart(int(Caixa->Text().size()));
    const int largest = Caixa->thumb();
    Caixa->setSelStart(kept);
    return largest;
}

void Posiciona_Rolagem(RichTextBox* Caixa, int Posicao) {
    Caixa->setThumb(Posicao);
}

} // namespace Funcoes
