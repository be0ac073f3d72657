#pragma once
// Where the main window stands: 15360 by 11100 twips, centred horizontally and 210 twips above
// the screen's vertical centre. Positions in twips; fractions are kept until the window takes
// them in pixels.
#include <QPoint>

constexpr int mainWindowWidthTwips = 15360;
constexpr int mainWindowHeightTwips = 11100;

inline QPoint mainWindowPosition(int screenWidthTwips, int screenHeightTwips) {
    const double top = (screenHeightTwips - 420) / 2.0 - mainWindowHeightTwips / 2.0;
    const double left = screenWidthTwips / 2.0 - mainWindowWidthTwips / 2.0;
    return QPoint(int(left / 15), int(top / 15));
}
