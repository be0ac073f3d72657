#pragma once
// What a widget really draws, read from its picture: the ink of a text (the pixels a widget draws
// more than without it), the same text drawn with nothing around it, and a header's sort arrow.
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace ink {

constexpr int upward = 1;
constexpr int downward = -1;

// A widget's picture as the screen shows it.
inline QImage picture(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether a pixel of two pictures differs by more than anti-aliasing's faint edge.
inline bool differs(QRgb a, QRgb b) {
    return qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))),
                qAbs(qBlue(a) - qBlue(b))) > 64;
}

// The bounding box of the pixels where two pictures of the same size differ.
inline QRect between(const QImage& drawn, const QImage& blank) {
    QRect found;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (differs(drawn.pixel(x, y), blank.pixel(x, y)))
                found |= QRect(x, y, 1, 1);
    return found;
}

// The ink a label draws for its text (what it draws more than with no text).
inline QRect labelInk(QLabel* label) {
    const QString text = label->text();
    const QImage drawn = picture(label);
    label->setText(QString());
    const QImage blank = picture(label);
    label->setText(text);
    return between(drawn, blank);
}

// The ink of the text in the widget's font and colours, drawn with room all round.
inline QRect freeInk(const QWidget* widget, const QString& text) {
    const QFontMetrics metrics(widget->font());
    QImage blank(metrics.horizontalAdvance(text) + 4 * metrics.height(), 4 * metrics.height(),
                 QImage::Format_RGB32);
    blank.fill(widget->palette().color(widget->backgroundRole()));
    QImage drawn = blank;
    QPainter painter(&drawn);
    painter.setFont(widget->font());
    painter.setPen(widget->palette().color(widget->foregroundRole()));
    painter.drawText(2 * metrics.height(), 2 * metrics.height(), text);
    painter.end();
    return between(drawn, blank);
}

// The pixels of the header's sort arrow: what it draws more with its sort indicator shown.
inline std::pair<QImage, QImage> withAndWithoutArrow(QHeaderView* header) {
    const QImage shown = picture(header->viewport());
    header->setSortIndicatorShown(false);
    const QImage hidden = picture(header->viewport());
    header->setSortIndicatorShown(true);
    return {shown, hidden};
}

inline QRect sortArrow(QHeaderView* header) {
    const auto [shown, hidden] = withAndWithoutArrow(header);
    return between(shown, hidden);
}

// Which way the arrow points: a triangle pointing up has more of its pixels in its lower half.
inline int arrowDirection(QHeaderView* header) {
    const auto [shown, hidden] = withAndWithoutArrow(header);
    const QRect arrow = between(shown, hidden);
    if (arrow.isEmpty())
        return 0;
    int upper = 0;
    int lower = 0;
    for (int y = arrow.top(); y <= arrow.bottom(); ++y)
        for (int x = arrow.left(); x <= arrow.right(); ++x)
            if (differs(shown.pixel(x, y), hidden.pixel(x, y))) {
                const int twiceFromTop = 2 * (y - arrow.top());
                if (twiceFromTop < arrow.height() - 1)
                    ++upper;
                else if (twiceFromTop > arrow.height() - 1)
                    ++lower;
            }
    return lower > upper ? upward : upper > lower ? downward : 0;
}

} // namespace ink
