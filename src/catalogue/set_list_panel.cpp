// The set-list panel, pctFrame[1].
#include "catalogue/frm_principal.h"
#include "catalogue/tagged_list_box.h"
#include "platform/units.h"

void frmPrincipal::buildSetListPanel() {
    // The chosen songs; its Tag is the unsaved-changes flag that Verifica_Modificacoes reads.
    lstMusicasSelecionadas = new TaggedListBox(pctFrame[1]);
    lstMusicasSelecionadas->setObjectName(QStringLiteral("lstMusicasSelecionadas"));
    lstMusicasSelecionadas->setGeometry(twipsRect(8040, 1560, 6615, 2730));
}
