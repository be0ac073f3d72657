// Set-list dates as text: reading day/month/year and stored dates, writing dd/mm/yyyy and
// yyyy-mm-dd zero-padded, and the date box's validity, whatever the regional settings.
#include "catalogue/set_list_dates.h"

#include <QLocale>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Reads texts with readListDate, writes the resulting QDate in both orders, and separately checks
// which texts the date box accepts. The _data functions supply one row per run of the test they
// are named after. The default QLocale is shared by the whole process, so texts() changes it for
// the loop and then sets the C locale.
class tst_SetListDates : public QObject {
    Q_OBJECT

private slots:
    void texts_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("dayFirst");
        QTest::addColumn<QString>("yearFirst");
        QTest::newRow("day and month of one digit")
            << u"5/3/2010"_s << u"05/03/2010"_s << u"2010-03-05"_s;
        QTest::newRow("padded") << u"05/03/2010"_s << u"05/03/2010"_s << u"2010-03-05"_s;
        QTest::newRow("stored form") << u"2010-03-05"_s << u"05/03/2010"_s << u"2010-03-05"_s;
        QTest::newRow("year of three digits") << u"1/1/800"_s << u"01/01/0800"_s << u"0800-01-01"_s;
        QTest::newRow("leap day") << u"29/2/2012"_s << u"29/02/2012"_s << u"2012-02-29"_s;
        // A text that gives no date must make both writers return an empty text. QCOMPARE holds a
        // null and an empty QString equal.
        QTest::newRow("no such day") << u"31/2/2011"_s << QString() << QString();
        QTest::newRow("the parts of a Null date") << u"//"_s << QString() << QString();
        QTest::newRow("empty") << QString() << QString() << QString();
        QTest::newRow("not a date") << u"ontem"_s << QString() << QString();
        // QDate has no year 0, so a valid day and month are not enough here.
        QTest::newRow("year 0") << u"1/1/0"_s << QString() << QString();
    }
    void texts() {
        QFETCH(QString, given);
        QFETCH(QString, dayFirst);
        QFETCH(QString, yearFirst);
        for (const QLocale& locale : {QLocale(QLocale::Portuguese, QLocale::Brazil),
                                      QLocale(QLocale::English, QLocale::UnitedStates)}) {
            // Read month first, as in the United States, 5/3/2010 would be 3 May and come out as
            // 03/05/2010; this catches a reader that follows the default locale.
            QLocale::setDefault(locale);
            const QDate date = readListDate(given);
            QCOMPARE(dayMonthYearText(date), dayFirst);
            QCOMPARE(yearMonthDayText(date), yearFirst);
        }
        QLocale::setDefault(QLocale::c());
    }

    void dateBox_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("valid");
        QTest::newRow("a day") << u"05/03/2010"_s << true;
        QTest::newRow("29 February 2012") << u"29/02/2012"_s << true;
        QTest::newRow("31 February 2011") << u"31/02/2011"_s << false;
        QTest::newRow("blanks in day and month") << u"5_/3_/2010"_s << false;
        QTest::newRow("a blank in the year") << u"05/03/201_"_s << false;
        QTest::newRow("nothing typed") << u"__/__/____"_s << false;
        // Readable as a date, since readListDate takes 5/3/2010, but the box wants both digits.
        QTest::newRow("one-digit day") << u"5/03/2010"_s << false;
        QTest::newRow("year 0000") << u"05/03/0000"_s << false;
    }
    void dateBox() {
        QFETCH(QString, shown);
        QFETCH(bool, valid);
        QCOMPARE(isValidDateBoxText(shown), valid);
    }

    void today() { QCOMPARE(todayText(), QDate::currentDate().toString(u"dd/MM/yyyy"_s)); }
};

QTEST_MAIN(tst_SetListDates)
#include "tst_set_list_dates.moc"
