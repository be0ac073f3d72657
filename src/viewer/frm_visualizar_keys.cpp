// The viewer's keyboard shortcuts. The window sees every key before the focused control (its
// key preview): outside edit state each key is taken here and swallowed, in edit state every
// key goes to the focused control.
#include "viewer/frm_visualizar.h"

#include "platform/guard.h"
#include "sheet/rich_text_box.h"
#include "viewer/scroll_speed.h"
#include "viewer/view_controls.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QWheelEvent>

namespace {

enum VirtualKey {
    vkEnter = 13,
    vkEscape = 27,
    vkSpace = 32,
    vkEnd = 35,
    vkHome = 36,
    vkLeft = 37,
    vkUp = 38,
    vkRight = 39,
    vkDown = 40,
    vkAdd = 107,
    vkSubtract = 109,
    vkOemPlus = 187,
    vkOemMinus = 189,
};

// The virtual-key code of a key press; -1 for a key the viewer has no use for. The main
// keyboard's + key arrives as "=" or "+", its minus key as "-" or "_".
int virtualKey(const QKeyEvent& event) {
    const int key = event.key();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    switch (key) {
    case Qt::Key_Plus:
        return keypad ? vkAdd : vkOemPlus;
    case Qt::Key_Equal:
        return vkOemPlus;
    case Qt::Key_Minus:
        return keypad ? vkSubtract : vkOemMinus;
    case Qt::Key_Underscore:
        return vkOemMinus;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vkEnter;
    case Qt::Key_Escape:
        return vkEscape;
    case Qt::Key_Space:
        return vkSpace;
    case Qt::Key_End:
        return vkEnd;
    case Qt::Key_Home:
        return vkHome;
    case Qt::Key_Left:
        return vkLeft;
    case Qt::Key_Up:
        return vkUp;
    case Qt::Key_Right:
        return vkRight;
    case Qt::Key_Down:
        return vkDown;
    default:
        return -1;
    }
}

int shiftState(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

// True when the widget lies in the window, or in a popup of it such as the open song list: the
// window sees every key first, wherever the focus is.
bool inWindow(const QObject* watched, const QWidget* window) {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QWidget* top = w->window();
        if (top == window)
            return true;
        if (!top->windowFlags().testFlag(Qt::Popup))
            return false;
        w = top;
    }
    return false;
}

} // namespace

bool frmVisualizar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        bool taken = false;
        guarded([&] { taken = rolaComRoda(watched, *static_cast<const QWheelEvent*>(event)); });
        return taken || QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress || !inWindow(watched, this))
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    int code = virtualKey(*key);
    const bool editando = Editando;
    guarded([&] { Form_KeyDown(code, shiftState(key->modifiers())); });
    // Outside edit state the key is swallowed even when its action failed.
    return !editando;
}

void frmVisualizar::Form_KeyDown(int& KeyCode, int Shift) {
    if (Editando)
        return;
    switch (KeyCode) {
    case vkAdd:
    case vkOemPlus:
        Aumenta_Fonte();
        break;
    case vkSubtract:
    case vkOemMinus:
        Diminui_Fonte();
        break;
    case 'S':
        Sobe_Tom();
        break;
    case 'D':
        Desce_Tom();
        break;
    case 'R':
        Reseta_Tom();
        break;
    case 'C':
        Mostra_Cifra();
        break;
    case 'V':
        Muda_Versao();
        break;
    case 'P':
        Proxima_Musica();
        break;
    case 'A':
        Musica_Anterior();
        break;
    case 'E':
        if (Shift == 1) {
            Editando = true;
            Muda_Status_Edicao(true);
        }
        break;
    case vkUp:
        rolaPara(Sobe_Rolagem(100));
        break;
    case vkDown:
        rolaPara(Desce_Rolagem(100));
        break;
    case vkSpace:
    case vkEnd:
        rolaPara(Desce_Rolagem(caixaAtual()->Tag.toDouble()));
        break;
    case vkHome:
        rolaPara(Sobe_Rolagem(caixaAtual()->Tag.toDouble()));
        Auto_Rolagem(false);
        break;
    case vkEscape:
        cmdFechar_Click();
        break;
    case vkEnter:
        Auto_Rolagem(!TimerRolagem->isActive());
        break;
    case vkRight:
        changeSpeed(fasterSpeed);
        break;
    case vkLeft:
        changeSpeed(slowerSpeed);
        break;
    default:
        break;
    }
    KeyCode = 0;
}

void frmVisualizar::changeSpeed(ScrollSpeed (*rule)(ScrollSpeed)) {
    const ScrollSpeed speed =
        rule(ScrollSpeed{delayFromText(TimerRolagem->Tag), ProgressBarRolagem->value()});
    TimerRolagem->Tag = delayText(speed.delay);
    ProgressBarRolagem->setValue(speed.gauge);
}
