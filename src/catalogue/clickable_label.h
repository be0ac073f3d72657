#pragma once
// A label with a Click: a left-button press and release inside it runs onClick through the guard.
// onMouseMove, when set, runs on every movement of the pointer over it (give the label mouse
// tracking for movements without a button held).
#include <QLabel>
#include <functional>

class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(const QString& text = QString(), QWidget* parent = nullptr);

    std::function<void()> onClick;
    std::function<void()> onMouseMove;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
