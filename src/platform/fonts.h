#pragma once
// Calibri and Consolas by name, with fallbacks: Carlito is metric-compatible with Calibri; any
// monospaced font serves for Consolas.
#include <QFont>
#include <QStringList>

inline QFont calibriFont(double pointSize, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("Calibri"), QStringLiteral("Carlito")});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

inline QFont consolasFont(double pointSize, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"),
                      QStringLiteral("Liberation Mono"), QStringLiteral("Monospace")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
