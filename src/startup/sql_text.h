#pragma once
// Every value reaches a statement through these: a text as a quoted literal with each single
// quote doubled, an id as its decimal digits.
#include <QString>

inline QString sqlQuote(const QString& text) {
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

// An id carried as a double, written as whole decimal digits (never "1.23457e+06").
inline QString sqlId(double id) {
    return QString::number(qint64(id));
}
