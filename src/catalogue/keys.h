#pragma once
// Key tests and key hooks the catalogue's panels share.
#include <QEvent>
#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// Return or the keypad's Enter.
inline bool isEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Runs the handler, through the guard, for every event of the type that reaches the object
// (before the object handles it); a handler that returns true swallows the event.
void onEvent(QObject* object, QEvent::Type type, std::function<bool(QEvent*)> handler);
