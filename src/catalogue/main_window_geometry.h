#pragma once
// Where the main window stands: 15360 by 11100 twips, centred horizontally and 210 twips above
// the screen's vertical centre. Worked out in twips from the screen's size in twips, fractions
// kept; the result is in pixels from the screen's top left corner.
#include "platform/units.h"

#include <QPoint>

constexpr int mainWindowWidthTwips = 15360;
constexpr int mainWindowHeightTwips = 11100;

inline QPoint mainWindowPosition(int screenWidthTwips, int screenHeightTwips) {
    const double top = (screenHeightTwips - 420) / 2.0 - mainWindowHeightTwips / 2.0;
    const double left = screenWidthTwips / 2.0 - mainWindowWidthTwips / 2.0;
    return QPoint(int(left / twipsPerPixel), int(top / twipsPerPixel));
}
