// The set-list panel, pctFrame[1]: the editor above (set_list_editor.cpp), the saved lists below
// (saved_lists.cpp).
#include "catalogue/frm_principal.h"

void frmPrincipal::buildSetListPanel() {
    buildSetListEditor();
    buildSavedLists();
}
