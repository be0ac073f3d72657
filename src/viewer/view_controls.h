#pragma once
// The small controls the viewer draws itself with, beside its clickable images and labels
// (ClickableLabel) and its pictures (asset_pictures.h): a line, and a timer that keeps its delay
// as text in its Tag.
#include "platform/asset_pictures.h"

#include <QLine>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

// A straight line of the given width, drawn over what lies under it; takes no mouse input.
class LineControl : public QWidget {
    Q_OBJECT
public:
    explicit LineControl(QWidget* parent = nullptr);

    // Both ends in twips in the parent's coordinates.
    void setTwipsLine(const QLine& twips);
    QLine twipsLine() const { return m_line; }
    void setColour(unsigned int bbggrr);
    unsigned int colour() const { return m_colour; }
    void setBorderWidth(int pixels);
    int borderWidth() const { return m_width; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    QLine m_line;
    unsigned int m_colour = 0;
    int m_width = 1;
};

// A timer whose Tag holds text, as the scroll timer keeps its delay there.
class TaggedTimer : public QTimer {
    Q_OBJECT
public:
    using QTimer::QTimer;
    QString Tag;
};
