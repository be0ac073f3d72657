/*
 * Puts an event filter on a dialog that watches its window state changes and, when one leaves it
 * minimised, queues a restore on the event loop.
 */
#include "platform/unminimisable.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace {

class RestoreWhenMinimised : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) {
            auto* dialog = static_cast<QWidget*>(watched);
            if (dialog->windowState() & Qt::WindowMinimized) {
                // Restored once the window manager has finished minimising it.
                QTimer::singleShot(0, dialog, [dialog] {
                    // Clears only the minimised bit, so a maximised dialog comes back maximised.
                    dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
                    dialog->show();
                    dialog->raise();
                    dialog->activateWindow();
                });
            }
        }
        return false;
    }
};

} // namespace

void keepUnminimised(QWidget* dialog) {
    // The dialog is the filter's parent and deletes it; each call adds one more filter.
    dialog->installEventFilter(new RestoreWhenMinimised(dialog));
}
