#pragma once
// The automatic scroll's speed: the delay between two steps in milliseconds and the gauge that
// shows it (1 slow to 16 fast), changed by the faster and slower keys.
#include <QString>

struct ScrollSpeed {
    double delay = 150;
    int gauge = 4;
};

// Delay divided by 1.5, one step up the gauge; below 1 ms the delay is 1 ms at the top.
ScrollSpeed fasterSpeed(ScrollSpeed speed);
// Delay times 1.5, one step down the gauge; from 501 ms on the delay is 500 ms at the bottom.
ScrollSpeed slowerSpeed(ScrollSpeed speed);

// Rounds to the nearest whole number, halves to the even one (2.5 gives 2, 3.5 gives 4).
qint64 roundHalfEven(double value);

// The delay as the timer's Tag holds it: up to 15 significant digits in the user's number format.
QString delayText(double delay);
double delayFromText(const QString& text);
