/*
 * Gives dialogs a common look, a place on the screen and an Esc key that acts as their cancel
 * button. setUpChoiceDialog must come before addWhiteBand, which takes its width from the dialog
 * as it is then.
 */
#include "platform/choice_dialog.h"

#include "platform/colour.h"
#include "platform/fonts.h"
#include "platform/units.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

void setUpChoiceDialog(QWidget* dialog, int widthTwips, int heightTwips) {
    dialog->setWindowTitle(QStringLiteral("Titulo"));
    dialog->setFont(calibriFont(11.25));
    dialog->setFixedSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
}

QLabel* addWhiteBand(QWidget* dialog, int heightTwips) {
    auto* band = new QLabel(dialog);
    band->setGeometry(0, 0, dialog->width(), twipsToPixels(heightTwips));
    band->setAutoFillBackground(true);
    QPalette white = band->palette();
    white.setColor(QPalette::Window, windowsColour(0xFFFFFF));
    band->setPalette(white);
    return band;
}

namespace {

const QScreen* screenOf(const QWidget* window) {
    if (!window)
        return QGuiApplication::primaryScreen();
    // screenAt gives null when the centre lies on no screen, as with a window dragged mostly off
    // the edge; the window's own screen then serves.
    if (const QScreen* under = QGuiApplication::screenAt(window->geometry().center()))
        return under;
    return window->screen();
}

} // namespace

void centreOnScreen(QWidget* window, const QWidget* over) {
    if (const QScreen* screen = screenOf(over)) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->geometry().center());
        window->move(frame.topLeft());
    }
}

bool clickCancelOnEscape(QKeyEvent* event, QAbstractButton* cancel) {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
        return false;
    // A disabled button ignores click, yet the key still counts as taken.
    cancel->click();
    return true;
}
