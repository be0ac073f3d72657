/*
 * Holds the one installed prompt and sends message boxes through it under the product's name.
 */
#include "platform/prompt.h"

#include "platform/failure.h"

namespace {
Prompt* current = nullptr;
}

Prompt& prompt() {
    // msgBox fails here too when none is installed; the guard's report swallows that.
    if (!current)
        fail(QStringLiteral("no prompt installed"));
    return *current;
}

Prompt* setPrompt(Prompt* prompt) {
    Prompt* old = current;
    current = prompt;
    return old;
}

MsgResult msgBox(const QString& text, MsgButtons buttons, MsgIcon icon) {
    return prompt().message(text, buttons, icon, productName());
}

bool askYesNo(const QString& question) {
    return msgBox(question, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes;
}
