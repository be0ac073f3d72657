/*
 * Steps the automatic scroll's delay and gauge together within their limits, rounds to whole
 * numbers, and turns the delay into locale text without group separators and back.
 */
#include "viewer/scroll_speed.h"

#include <QLocale>
#include <cmath>

ScrollSpeed fasterSpeed(ScrollSpeed speed) {
    speed.delay /= 1.5;
    if (std::trunc(speed.delay) > 0) {
        speed.gauge += 1;
    } else {
        speed.delay = 1;
        speed.gauge = 16;
    }
    return speed;
}

ScrollSpeed slowerSpeed(ScrollSpeed speed) {
    speed.delay *= 1.5;
    if (std::trunc(speed.delay) > 500) {
        speed.delay = 500;
        speed.gauge = 1;
    } else {
        speed.gauge -= 1;
    }
    return speed;
}

qint64 roundHalfEven(double value) {
    const double down = std::floor(value);
    const double fraction = value - down;
    // floor keeps this right below zero too: -2.5 gives down -3 and fraction 0.5, and as -3 is odd
    // the result is -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0))
        return qint64(down) + 1;
    return qint64(down);
}

QString delayText(double delay) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(delay, 'g', 15);
}

double delayFromText(const QString& text) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toDouble(text);
}
