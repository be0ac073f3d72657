// The text-file helpers of Funcoes: files hold one byte per character in code page 1252.
#include "platform/cp1252.h"
#include "platform/failure.h"
#include "platform/text_file.h"
#include "startup/funcoes.h"

#include <QFile>
#include <QFileInfo>

namespace Funcoes {

bool Arquivo_Existe(const QString& Caminho) {
    return QFileInfo(Caminho).isFile();
}

void Cria_Arquivo(const QString& Caminho, bool Sobrescrever) {
    if (!Sobrescrever && QFileInfo::exists(Caminho))
        fail(QStringLiteral("O arquivo já existe: %1").arg(Caminho));
    writeFileAtomically(Caminho, QByteArray());
}

void Grava_Arquivo(const QString& Texto, const QString& Caminho) {
    Grava_Arquivo(toCp1252(Texto), Caminho);
}

void Grava_Arquivo(const QByteArray& Texto, const QString& Caminho) {
    if (!Arquivo_Existe(Caminho))
        Cria_Arquivo(Caminho, true);
    // Written whole or not at all: a failed write leaves the old file as it was.
    writeFileAtomically(Caminho, Texto);
}

} // namespace Funcoes
