/*
 * Converts between date text and QDate with fixed patterns and digit padding. The readers give an
 * invalid QDate for text they refuse and the writers turn that into empty text, so the two can be
 * chained without a check between them.
 */
#include "catalogue/set_list_dates.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

// The pattern must capture day, month and year in that order. 31/02/2010 matches, but QDate makes
// it invalid.
QDate fromParts(const QRegularExpressionMatch& match) {
    if (!match.hasMatch())
        return {};
    const int day = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const int year = match.captured(3).toInt();
    // Year 0 does not exist; QDate would take it as 1 BC.
    if (year < 1)
        return {};
    return QDate(year, month, day);
}

// Pads without cutting: 5 in width 2 gives "05", while a longer number stays whole.
QString padded(int value, int width) {
    return QString::number(value).rightJustified(width, u'0');
}

} // namespace

QDate readListDate(const QString& text) {
    static const QRegularExpression dayFirst(u"^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{1,4})\\s*$"_s);
    static const QRegularExpression stored(u"^(?<year>\\d{4})-(?<month>\\d{2})-(?<day>\\d{2})$"_s);
    // A match of the stored form is final: 0000-05-01 is refused here and never reaches the
    // day-first pattern.
    const QRegularExpressionMatch match = stored.match(text);
    if (match.hasMatch()) {
        const int year = match.captured(u"year").toInt();
        return year < 1
                   ? QDate()
                   : QDate(year, match.captured(u"month").toInt(), match.captured(u"day").toInt());
    }
    return fromParts(dayFirst.match(text));
}

QString dayMonthYearText(const QDate& date) {
    if (!date.isValid())
        return {};
    return padded(date.day(), 2) + u'/' + padded(date.month(), 2) + u'/' + padded(date.year(), 4);
}

QString yearMonthDayText(const QDate& date) {
    if (!date.isValid())
        return {};
    return padded(date.year(), 4) + u'-' + padded(date.month(), 2) + u'-' + padded(date.day(), 2);
}

bool isValidDateBoxText(const QString& shown) {
    static const QRegularExpression pattern(u"^(\\d{2})/(\\d{2})/(\\d{4})$"_s);
    return fromParts(pattern.match(shown)).isValid();
}

QString todayText() {
    return dayMonthYearText(QDate::currentDate());
}
