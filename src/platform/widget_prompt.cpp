#include "platform/widget_prompt.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

namespace {

// While no window is visible (start-up), closing a dialog must not end the program.
class QuitGuard {
public:
    QuitGuard() : m_old(QGuiApplication::quitOnLastWindowClosed()) {
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }
    ~QuitGuard() { QGuiApplication::setQuitOnLastWindowClosed(m_old); }

private:
    bool m_old;
};

QWidget* parentWidget() {
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

// Room beside a window's title for the frame's icon and buttons, in lines of the title's font.
constexpr int titleBarButtonsRoom = 5;

// The window manager draws the title in a font of its own, often bold, beside the frame's icon
// and buttons; a dialog as narrow as its controls gets its title cut.
int titleBarWidth(const QString& title) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + titleBarButtonsRoom * metrics.height();
}

} // namespace

MsgResult WidgetPrompt::message(const QString& text, MsgButtons buttons, MsgIcon icon,
                                const QString& title) {
    QuitGuard quitGuard;
    QMessageBox box(parentWidget());
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // The buttons in the interface's language, also where Qt's own translations are missing.
    const std::pair<QMessageBox::StandardButton, QString> captions[] = {
        {QMessageBox::Ok, QStringLiteral("OK")},
        {QMessageBox::Cancel, QStringLiteral("Cancelar")},
        {QMessageBox::Yes, QStringLiteral("Sim")},
        {QMessageBox::No, QStringLiteral("Não")}};
    for (const auto& [button, caption] : captions)
        if (QAbstractButton* widget = box.button(button))
            widget->setText(caption);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    default:
        return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
    }
}

QString WidgetPrompt::input(const QString& text, const QString& title, const QString& defaultAnswer,
                            const std::optional<QPoint>& topLeft) {
    QuitGuard quitGuard;
    QInputDialog dialog(parentWidget());
    dialog.setWindowTitle(title);
    dialog.setLabelText(text);
    dialog.setTextValue(defaultAnswer);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Cancelar"));
    // The layout keeps the prompt whole; the title needs a width of its own (the box lays
    // itself out once, so that its own size is known first).
    dialog.adjustSize();
    dialog.resize(std::max(dialog.width(), titleBarWidth(title)), dialog.height());
    if (topLeft)
        dialog.move(*topLeft); // a dialog that was moved is not centred over its parent
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QString WidgetPrompt::openFile(const QString& title, const QString& filter,
                               const QString& directory) {
    QuitGuard quitGuard;
    return QFileDialog::getOpenFileName(parentWidget(), title, directory, filter);
}

QString WidgetPrompt::saveFile(const QString& title, const QString& filter,
                               const QString& proposedPath, const QString& defaultSuffix) {
    QuitGuard quitGuard;
    // The static getSaveFileName takes no default suffix.
    QFileDialog dialog(parentWidget(), title, proposedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString WidgetPrompt::browseFolder(const QString& title) {
    QuitGuard quitGuard;
    return QFileDialog::getExistingDirectory(parentWidget(), title);
}
