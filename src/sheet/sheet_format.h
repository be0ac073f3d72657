#pragma once
// The character formats of a song sheet: one monospaced font at a size in half-points, bold or
// plain, in the default colour or a colour of its own.
#include <QColor>
#include <QFont>
#include <QTextCharFormat>

// The sheet's monospaced font (Consolas where it exists).
QFont sheetFont(int halfPoints, bool bold = false);
QTextCharFormat sheetFormat(int halfPoints, bool bold, const QColor& colour = QColor());
