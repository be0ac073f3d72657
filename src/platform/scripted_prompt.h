#pragma once
// A prompt for tests: it records every call and answers from a script. An unscripted message box
// is answered with its first button (Ok or Yes), an unscripted input or file dialog with "".
#include "platform/prompt.h"

#include <QList>
#include <functional>

struct PromptCall {
    enum Kind { Message, Input, OpenFile, SaveFile, BrowseFolder } kind;
    QString text;  // message or prompt text; dialog title for file dialogs
    QString title; // message box or input box title; filter for file dialogs
    QString defaultAnswer;
    QString defaultSuffix = {}; // save dialogs
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    std::optional<QPoint> position =
        std::nullopt; // an input box's top-left corner, when the caller gave one
};

class ScriptedPrompt : public Prompt {
public:
    ScriptedPrompt();
    ~ScriptedPrompt() override;

    // Answers, taken in order by the calls of their kind.
    void answerMessage(MsgResult result) { m_messageAnswers.append(result); }
    void answerText(const QString& text) { m_textAnswers.append(text); }
    // Runs while a dialog is "open", before it answers (to act during a modal wait).
    std::function<void(const PromptCall&)> onCall;

    const QList<PromptCall>& calls() const { return m_calls; }
    QStringList messages() const;
    void clear();

    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override;
    QString input(const QString& text, const QString& title, const QString& defaultAnswer,
                  const std::optional<QPoint>& topLeft = std::nullopt) override;
    QString openFile(const QString& title, const QString& filter,
                     const QString& directory) override;
    // The answer gets the default suffix when its file name has none, as the real dialog does.
    QString saveFile(const QString& title, const QString& filter, const QString& proposedPath,
                     const QString& defaultSuffix = QString()) override;
    QString browseFolder(const QString& title) override;

private:
    QString nextText();
    QList<PromptCall> m_calls;
    QList<MsgResult> m_messageAnswers;
    QStringList m_textAnswers;
    Prompt* m_previous = nullptr;
};
