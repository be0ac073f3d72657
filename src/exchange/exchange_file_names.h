#pragma once
// The names of the files of the one-file-per-song export.
#include <QSet>
#include <QString>
#include <QVariant>

// The title with "|", ">", "<", '"', "?", ":", "*", "\" and "/" removed, each blank made "_",
// and ".mvr" appended; "Sem_Título.mvr" when nothing is left (or the title is Null).
QString exchangeFileName(const QVariant& titulo);

// The names written in one export run. A name already taken (letter case ignored, as Windows
// and macOS file systems compare) gets "_2", "_3", ... before ".mvr", so no song of the run
// replaces another's file.
class ExportFileNames {
public:
    QString take(const QString& fileName);

private:
    QSet<QString> m_taken; // case-folded
};
