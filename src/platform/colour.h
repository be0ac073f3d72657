#pragma once
// Windows colour values &HBBGGRR (blue, green and red bytes) as QColor.
#include <QColor>

inline QColor windowsColour(unsigned int bbggrr) {
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}
inline unsigned int toWindowsColour(const QColor& colour) {
    return unsigned(colour.red()) | (unsigned(colour.green()) << 8) |
           (unsigned(colour.blue()) << 16);
}
