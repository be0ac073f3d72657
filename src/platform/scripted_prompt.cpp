/*
 * Stands in for real dialogs by installing itself as the current prompt for its lifetime. Each
 * dialog call is recorded, then shown to onCall, then answered from a queue or with a default.
 * Message boxes have their own queue; inputs, file dialogs and folder dialogs share one.
 */
#include "platform/scripted_prompt.h"

ScriptedPrompt::ScriptedPrompt() {
    m_previous = setPrompt(this);
}

ScriptedPrompt::~ScriptedPrompt() {
    // Puts back the prompt found at construction, so nested instances must end in reverse order.
    setPrompt(m_previous);
}

QStringList ScriptedPrompt::messages() const {
    QStringList texts;
    for (const PromptCall& call : m_calls)
        if (call.kind == PromptCall::Message)
            texts.append(call.text);
    return texts;
}

// Drops the record and the unused answers; onCall and the installation stay.
void ScriptedPrompt::clear() {
    m_calls.clear();
    m_messageAnswers.clear();
    m_textAnswers.clear();
}

MsgResult ScriptedPrompt::message(const QString& text, MsgButtons buttons, MsgIcon icon,
                                  const QString& title) {
    PromptCall call{PromptCall::Message, text, title, {}, {}, buttons, icon};
    // Recorded before onCall runs, so the callback already finds this call in calls(). It may also
    // queue the answer, which is taken afterwards.
    m_calls.append(call);
    if (onCall)
        onCall(call);
    // A scripted answer is returned as it is, without comparing it with the buttons offered.
    if (!m_messageAnswers.isEmpty())
        return m_messageAnswers.takeFirst();
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        return MsgResult::Ok;
    default:
        return MsgResult::Yes;
    }
}

QString ScriptedPrompt::nextText() {
    return m_textAnswers.isEmpty() ? QString() : m_textAnswers.takeFirst();
}

QString ScriptedPrompt::input(const QString& text, const QString& title,
                              const QString& defaultAnswer, const std::optional<QPoint>& topLeft) {
    // The default answer is only recorded; without a scripted text the result is empty, as on
    // Cancel.
    PromptCall call{PromptCall::Input, text, title, defaultAnswer};
    call.position = topLeft;
    m_calls.append(call);
    if (onCall)
        onCall(call);
    return nextText();
}

QString ScriptedPrompt::openFile(const QString& title, const QString& filter,
                                 const QString& directory) {
    PromptCall call{PromptCall::OpenFile, title, filter, directory};
    m_calls.append(call);
    if (onCall)
        onCall(call);
    return nextText();
}

QString ScriptedPrompt::saveFile(const QString& title, const QString& filter,
                                 const QString& proposedPath, const QString& defaultSuffix) {
    PromptCall call{PromptCall::SaveFile, title, filter, proposedPath, defaultSuffix};
    m_calls.append(call);
    if (onCall)
        onCall(call);
    QString answer = nextText();
    // Only the file name is searched for a dot: "a.b/list" with suffix "txt" starts its name at 4
    // and becomes "a.b/list.txt". Without a separator the start is -1 + 1 = 0. An empty answer
    // stays empty, so it still means Cancel.
    const qsizetype nameStart = qMax(answer.lastIndexOf(u'/'), answer.lastIndexOf(u'\\')) + 1;
    if (!answer.isEmpty() && !defaultSuffix.isEmpty() && !answer.mid(nameStart).contains(u'.'))
        answer += u'.' + defaultSuffix;
    return answer;
}

QString ScriptedPrompt::browseFolder(const QString& title) {
    PromptCall call{PromptCall::BrowseFolder, title, {}, {}};
    m_calls.append(call);
    if (onCall)
        onCall(call);
    return nextText();
}
