#pragma once
// The on-screen keyboard's keys and what each one types. The keyboard's controls belong to
// frmPrincipal (on_screen_keyboard.cpp).
#include <QList>
#include <QString>

struct OnScreenKey {
    int index; // lblTecla's index
    QString caption;
    int left; // twips, inside pctTeclas
    int top;
    int width;
};

// The 46 keys, row by row from the top, each row from the left.
const QList<OnScreenKey>& onScreenKeys();

// The physical key that a key stands for: its Qt key code and its text.
struct Keystroke {
    int key;
    QString text;
};
Keystroke keystrokeOf(int index);
