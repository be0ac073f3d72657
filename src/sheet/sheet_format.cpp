/*
 * Builds the sheet's fonts and text formats; an invalid colour sets no foreground, and 21
 * half-points make 10.5 points.
 */
#include "sheet/sheet_format.h"

#include "platform/fonts.h"

QFont sheetFont(int halfPoints, bool bold) {
    return consolasFont(halfPoints / 2.0, bold);
}

QTextCharFormat sheetFormat(int halfPoints, bool bold, const QColor& colour) {
    QTextCharFormat format;
    format.setFont(sheetFont(halfPoints, bold));
    if (colour.isValid())
        format.setForeground(colour);
    return format;
}
