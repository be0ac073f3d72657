#pragma once
// The program's compiled-in pictures, shared by the catalogue and the viewer.
#include <QPixmap>
#include <QString>

// The picture of a compiled-in asset (":/assets/<name>.png").
QPixmap assetPixmap(const QString& name);
// A grey copy of a picture, for a function that is unavailable.
QPixmap greyedPixmap(const QPixmap& pixmap);
