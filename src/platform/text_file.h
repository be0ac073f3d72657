#pragma once
#include <QByteArray>
#include <QString>

// Replaces the file's whole content; a failed write leaves the old file whole. Throws Failure.
void writeFileAtomically(const QString& path, const QByteArray& bytes);
