#include "platform/guard.h"

#include "platform/failure.h"
#include "platform/prompt.h"

namespace {
void report(const QString& text) {
    try {
        msgBox(text, MsgButtons::Ok, MsgIcon::Critical);
    } catch (...) {
        // Nothing is left to report a failure of the report itself to.
    }
}
} // namespace

bool guarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const Failure& failure) {
        report(failure.message());
    } catch (const std::exception& error) {
        report(QString::fromUtf8(error.what()));
    } catch (...) {
        report(QStringLiteral("Erro desconhecido."));
    }
    return false;
}
