/*
 * Answers the Prompt interface with modal Qt dialogs; each call blocks until the user closes the
 * dialog and returns the answer.
 */
#pragma once
// The prompt the program shows: QMessageBox, QInputDialog and QFileDialog.
#include "platform/prompt.h"

class WidgetPrompt : public Prompt {
public:
    // A YesNo box that ends without either answer returns No.
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override;
    // Cancelling returns an empty string, as does accepting an empty field.
    QString input(const QString& text, const QString& title, const QString& defaultAnswer,
                  const std::optional<QPoint>& topLeft = std::nullopt) override;
    QString openFile(const QString& title, const QString& filter,
                     const QString& directory) override;
    QString saveFile(const QString& title, const QString& filter, const QString& proposedPath,
                     const QString& defaultSuffix = QString()) override;
    QString browseFolder(const QString& title) override;
};
