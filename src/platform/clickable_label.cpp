/*
 * A label that turns a left press and release over itself into a call of onClick, and reports
 * mouse moves through onMouseMove.
 */
#include "platform/clickable_label.h"

#include "platform/guard.h"
#include "platform/units.h"

#include <QMouseEvent>

ClickableLabel::ClickableLabel(QWidget* parent) : ClickableLabel(QString(), parent) {}

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    // QLabel's default format would show text that looks like markup as rich text.
    setTextFormat(Qt::PlainText);
    setText(text);
}

void ClickableLabel::setTwipsGeometry(const QRect& twips) {
    setGeometry(twipsRect(twips));
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onClick) {
        m_pressed = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_pressed) {
        // Cleared before onClick runs, and also when the release falls outside the label, which
        // cancels the click.
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint()) && onClick && isEnabled())
            guarded(onClick);
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void ClickableLabel::mouseMoveEvent(QMouseEvent* event) {
    QLabel::mouseMoveEvent(event);
    if (onMouseMove)
        guarded(onMouseMove);
}
