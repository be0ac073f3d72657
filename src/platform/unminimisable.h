#pragma once
// A modal dialog that blocks other windows must never disappear into a minimised state: nothing
// could then reach it, and the windows it blocks stay locked. Window managers may offer a minimise
// button whatever flags the dialog asks for, so the dialog restores itself instead.
class QWidget;

void keepUnminimised(QWidget* dialog);
