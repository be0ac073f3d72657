#pragma once
// A label with a Click: a left-button press and release inside it runs onClick through the guard.
#include <QLabel>
#include <functional>

class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(const QString& text = QString(), QWidget* parent = nullptr);

    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
