// The main window's side of the exchange: the import with its refresh and count message, and the
// id list of the songs selected for the export.
#include "catalogue/frm_principal.h"
#include "catalogue/song_list_view.h"
#include "exchange/importer.h"
#include "platform/prompt.h"
#include "startup/funcoes.h"
#include "startup/sql_text.h"

using namespace Qt::Literals::StringLiterals;

void frmPrincipal::Importa_Musicas(const QString& Arquivo) {
    // A failure stops here: nothing of the file was written, nor listed by a search meanwhile
    // (the questions all come before the writes).
    const std::optional<int> imported = importExchangeFile(Funcoes::openConnection(), Arquivo);
    if (!imported)
        return;
    Preenche_Temas();
    Pesquisa();
    msgBox(QString::number(*imported) + u" música(s) importada(s) com sucesso!"_s, MsgButtons::Ok,
           MsgIcon::Information);
}

QString frmPrincipal::Musicas_Selecionadas() {
    QString ids;
    for (double id : lstMusicas->selectedTags())
        ids += sqlId(id) + u',';
    return ids;
}
