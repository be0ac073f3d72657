/*
 * Shows a line as a thin child widget: changing its ends or width recomputes the pixel rectangle,
 * which painting fills whole, while a new colour only repaints.
 */
#include "viewer/view_controls.h"

#include "platform/colour.h"
#include "platform/units.h"

#include <QPainter>

LineControl::LineControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void LineControl::setTwipsLine(const QLine& twips) {
    m_line = twips;
    place();
}

void LineControl::setColour(unsigned int bbggrr) {
    m_colour = bbggrr;
    update();
}

void LineControl::setBorderWidth(int pixels) {
    m_width = pixels;
    place();
}

void LineControl::place() {
    const QPoint a(twipsToPixels(m_line.x1()), twipsToPixels(m_line.y1()));
    const QPoint b(twipsToPixels(m_line.x2()), twipsToPixels(m_line.y2()));
    // The viewer's lines are level or upright: a band of the line's width along them.
    const int half = m_width / 2;
    // Half, rest and the line's own pixel add up to the width: 3 gives 1 and 1, 2 gives 1 and 0,
    // so an even width leans up and left.
    const int rest = m_width - 1 - half;
    setGeometry(QRect(a, b).normalized().adjusted(-half, -half, rest, rest));
    update();
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), windowsColour(m_colour));
}
