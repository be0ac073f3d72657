#pragma once
// Twips (1440 to the inch) become pixels at 15 twips per pixel (96 dpi); Qt scales for high-dpi
// screens.
#include <QRect>

constexpr int twipsPerPixel = 15;

constexpr int twipsToPixels(int twips) {
    return twips / twipsPerPixel;
}
constexpr int pixelsToTwips(int pixels) {
    return pixels * twipsPerPixel;
}
inline QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}
inline QRect twipsRect(const QRect& twips) {
    return twipsRect(twips.left(), twips.top(), twips.width(), twips.height());
}
