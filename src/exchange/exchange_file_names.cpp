/*
 * Reduces a title to a file name, then numbers repeats against the case-folded names already
 * handed out.
 */
#include "exchange/exchange_file_names.h"

using namespace Qt::Literals::StringLiterals;

QString exchangeFileName(const QVariant& titulo) {
    QString name = titulo.isNull() ? QString() : titulo.toString();
    for (const QChar removed : u"|><\"?:*\\/"_s)
        name.remove(removed);
    name.replace(u' ', u'_');
    // Blanks are underscores by now, so a title of two blanks gives "__.mvr", not the default.
    if (name.isEmpty())
        name = u"Sem_Título"_s;
    return name + u".mvr"_s;
}

QString ExportFileNames::take(const QString& fileName) {
    const QString suffix = u".mvr"_s;
    const QString stem =
        fileName.endsWith(suffix, Qt::CaseInsensitive) ? fileName.chopped(suffix.size()) : fileName;
    QString candidate = fileName;
    // Numbered candidates are checked too: with "Noite.mvr" and "Noite_2.mvr" taken, "NOITE.mvr"
    // becomes "NOITE_3.mvr".
    for (int number = 2; m_taken.contains(candidate.toCaseFolded()); ++number)
        candidate = stem + u'_' + QString::number(number) + suffix;
    m_taken.insert(candidate.toCaseFolded());
    return candidate;
}
