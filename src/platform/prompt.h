#pragma once
// Every message box, input box and file dialog goes through this interface, so that tests can
// answer them (ScriptedPrompt) while the program shows real dialogs (WidgetPrompt).
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { Ok, Cancel, Yes, No };

class Prompt {
public:
    virtual ~Prompt() = default;
    virtual MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                              const QString& title) = 0;
    // Cancel gives an empty text. With a position, the box's top-left corner stands there
    // (screen coordinates); otherwise the box is placed as dialogs usually are.
    virtual QString input(const QString& text, const QString& title, const QString& defaultAnswer,
                          const std::optional<QPoint>& topLeft = std::nullopt) = 0;
    // Each gives the chosen path, or an empty text when the dialog was cancelled.
    virtual QString openFile(const QString& title, const QString& filter,
                             const QString& directory) = 0;
    // A name typed without a suffix gets `defaultSuffix` (when given) before the dialog checks
    // it, so its question about replacing a file sees the final name.
    virtual QString saveFile(const QString& title, const QString& filter,
                             const QString& proposedPath,
                             const QString& defaultSuffix = QString()) = 0;
    virtual QString browseFolder(const QString& title) = 0;
};

// The product's name, the title of every message box.
inline QString productName() {
    return QStringLiteral("Melvora");
}

// The prompt in use; none until the program or a test installs one.
Prompt& prompt();
// Installs a prompt (not owned); returns the one it replaces.
Prompt* setPrompt(Prompt* prompt);

// Shorthands for message boxes titled with the product name.
MsgResult msgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                 MsgIcon icon = MsgIcon::None);
// A Yes/No question with the question icon; true on Yes.
bool askYesNo(const QString& question);
