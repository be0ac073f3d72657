/*
 * Writes go through QSaveFile to a temporary file, which takes the target's place only on commit.
 */
#include "platform/text_file.h"

#include "platform/failure.h"

#include <QSaveFile>

void writeFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                 .arg(path, file.errorString()));
    // A short write skips the commit, so QSaveFile's destructor discards the temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                 .arg(path, file.errorString()));
}
