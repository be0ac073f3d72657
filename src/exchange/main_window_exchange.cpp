// The main window's side of the exchange: the import with its refresh and count message, and the
// id list of the songs selected for the export.
#include "catalogue/frm_principal.h"
#include "catalogue/song_list_view.h"
#include "exchange/importer.h"
#include "platform/prompt.h"
#include "startup/funcoes.h"
#include "startup/sql_text.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

void frmPrincipal::Importa_Musicas(const QString& Arquivo) {
    std::optional<int> imported;
    std::exception_ptr failure;
    try {
        imported = importExchangeFile(Funcoes::openConnection(), Arquivo);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A search run while a question waited may list songs the rollback undid.
        try {
            Pesquisa();
        } catch (...) {
        }
        std::rethrow_exception(failure);
    }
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
