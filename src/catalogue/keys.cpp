/*
 * Ties a handler to one event type of an object through an event filter that the object owns as
 * its child.
 */
#include "catalogue/keys.h"

#include "platform/guard.h"

namespace {

class EventHook : public QObject {
public:
    EventHook(QObject* object, QEvent::Type type, std::function<bool(QEvent*)> handler)
        : QObject(object), m_type(type), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != m_type)
            return false;
        // Without a result from the handler, the event still goes on to the object.
        bool swallowed = false;
        guarded([&] { swallowed = m_handler(event); });
        return swallowed;
    }

private:
    QEvent::Type m_type;
    std::function<bool(QEvent*)> m_handler;
};

} // namespace

void onEvent(QObject* object, QEvent::Type type, std::function<bool(QEvent*)> handler) {
    // Qt asks the newest hook first; an event it swallows never reaches the older ones.
    object->installEventFilter(new EventHook(object, type, std::move(handler)));
}
