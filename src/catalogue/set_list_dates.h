#pragma once
// Set-list dates as text: dd/mm/yyyy in the date box and the statements, yyyy-mm-dd in the saved
// lists' date column, both zero-padded. Read day before month, whatever the machine's regional
// settings.
#include <QDate>
#include <QString>

// A day/month/year text of digits («5/3/2010», «05/03/2010») or a stored date («2010-03-05»); an
// invalid date for anything else or for a day the calendar does not have.
QDate readListDate(const QString& text);

// «05/03/2010» and «2010-03-05»; "" for an invalid date.
QString dayMonthYearText(const QDate& date);
QString yearMonthDayText(const QDate& date);
// The computer's local date, as dd/mm/yyyy.
QString todayText();

// Whether the date box's shown text (with "_" in positions not typed) is a real day: exactly
// dd/mm/yyyy, the year of four digits.
bool isValidDateBoxText(const QString& shown);
