/*
 * Lets Qt's own label handling run first, then passes the event to the callback if one is set.
 */
#include "catalogue/clickable_label.h"

#include "platform/guard.h"

#include <QMouseEvent>

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Qt also delivers the release when the pointer has left the label.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick)
        guarded(onClick);
}

void ClickableLabel::mouseMoveEvent(QMouseEvent* event) {
    QLabel::mouseMoveEvent(event);
    if (onMouseMove)
        guarded(onMouseMove);
}
