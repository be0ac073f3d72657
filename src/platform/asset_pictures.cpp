/*
 * Loads compiled-in PNG pictures by name and makes grey copies of pictures.
 */
#include "platform/asset_pictures.h"

#include <QImage>

QPixmap assetPixmap(const QString& name) {
    return QPixmap(QStringLiteral(":/assets/") + name + QStringLiteral(".png"));
}

QPixmap greyedPixmap(const QPixmap& pixmap) {
    // The cast to QRgb below needs 32-bit ARGB pixels.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The result runs from 110 to 255: black gives 110, a grey of 128 gives 110 + 72 = 182,
        // and white stays 255.
        for (int x = 0; x < image.width(); ++x) {
            // Grey, and lighter, so that the twin reads as unavailable.
            const int grey = 110 + qGray(line[x]) * 145 / 255;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return QPixmap::fromImage(image);
}
