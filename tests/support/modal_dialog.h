#pragma once
// Acting on one of the program's modal dialogs from a test: the action runs once the dialog waits
// in its modal loop (exec), and a dialog the action left open is closed so that no test hangs.
// For widget tests only.
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace test_dialogs {

// The dialog of that class that is open (modal) at this moment, or nullptr.
template <class Dialog> Dialog* openDialog() {
    return qobject_cast<Dialog*>(QApplication::activeModalWidget());
}

// One try of whenDialogOpens: acts when the dialog is open, else tries again a moment later.
template <class Dialog>
void actOnDialog(const std::function<void(Dialog*)>& act, const std::shared_ptr<bool>& reached,
                 int triesLeft) {
    if (Dialog* dialog = openDialog<Dialog>()) {
        *reached = true;
        QPointer<Dialog> open = dialog;
        act(dialog);
        // A dialog that the action left open would hang the test: it is closed (no answer).
        if (open && open->isVisible())
            open->reject();
    } else if (triesLeft > 0) {
        QTimer::singleShot(
            0, [act, reached, triesLeft] { actOnDialog<Dialog>(act, reached, triesLeft - 1); });
    }
}

// Acts on the dialog once it waits in its modal loop: `act` receives the open dialog. Returns a
// flag that becomes true when the dialog was reached.
template <class Dialog> std::shared_ptr<bool> whenDialogOpens(std::function<void(Dialog*)> act) {
    auto reached = std::make_shared<bool>(false);
    QTimer::singleShot(0,
                       [act = std::move(act), reached] { actOnDialog<Dialog>(act, reached, 100); });
    return reached;
}

// Answers the dialog by clicking one of its buttons.
template <class Dialog> std::shared_ptr<bool> answerDialog(QPushButton* Dialog::*button) {
    return whenDialogOpens<Dialog>(
        [button](Dialog* dialog) { QTest::mouseClick(dialog->*button, Qt::LeftButton); });
}

} // namespace test_dialogs
