#pragma once
// A label or image with a Click: a left-button press and release inside it runs onClick through
// the guard (a disabled one takes no click). onMouseMove, when set, runs on every movement of the
// pointer over it (give the label mouse tracking for movements without a button held). Its text
// is plain text, whatever characters it holds.
#include <QLabel>
#include <functional>

class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);
    explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

    std::function<void()> onClick;
    std::function<void()> onMouseMove;

    // Places the control at a rectangle given in twips.
    void setTwipsGeometry(const QRect& twips);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};
