#include "viewer/rolagem.h"

#include "sheet/rich_text_box.h"

#include <QAbstractTextDocumentLayout>

namespace Funcoes {

int Rolagem_Maxima(RichTextBox* Caixa) {
    // The scroll bar's own range lags behind a document set into a box that is not on screen
    // yet (the viewer renders while it loads), so the largest position is worked out from the
    // laid-out document and the box's viewport, as the scroll bar's range is.
    Caixa->maximumThumb(); // lays the document out at the box's size
    const int documentHeight =
        Caixa->document()->documentLayout()->documentSize().toSize().height();
    return qMax(0, documentHeight - Caixa->viewport()->height());
}

void Posiciona_Rolagem(RichTextBox* Caixa, int Posicao) {
    Caixa->setThumb(Posicao);
}

} // namespace Funcoes
