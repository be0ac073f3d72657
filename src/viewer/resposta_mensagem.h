#pragma once
// The answer of the modal choice dialogs, shared by both: the caller sets it to 0, shows the
// dialog and reads it after it has closed. Save dialog: 1 Salvar, 2 Igualar e Salvar,
// 3 Não Salvar, 4 Cancelar.
namespace Funcoes {
extern int Resposta_Mensagem;
}
