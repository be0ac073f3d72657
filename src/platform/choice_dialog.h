#pragma once
// What the two choice dialogs (the viewer's save dialog, the set-list action dialog) share: the
// caption "Titulo", Calibri 11.25, a fixed client size, the white band across their top, and
// their place in the middle of a screen.
class QAbstractButton;
class QKeyEvent;
class QLabel;
class QWidget;

// Sets caption, font and fixed size (twips) of the dialog.
void setUpChoiceDialog(QWidget* dialog, int widthTwips, int heightTwips);
// The empty white label across the dialog's top, as wide as the dialog.
QLabel* addWhiteBand(QWidget* dialog, int heightTwips);
// Puts the window's frame in the middle of the screen that `over` lies on (its centre decides),
// or of the primary screen when there is no such window.
void centreOnScreen(QWidget* window, const QWidget* over = nullptr);
// Esc without modifiers is the dialog's cancel key: it clicks `cancel`. True when the key was
// taken, so the dialog's own key handler goes no further.
bool clickCancelOnEscape(QKeyEvent* event, QAbstractButton* cancel);
