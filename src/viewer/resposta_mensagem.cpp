/*
 * Holds the single shared dialog answer, 0 until it is set.
 */
#include "viewer/resposta_mensagem.h"

namespace Funcoes {
int Resposta_Mensagem = 0;
}
