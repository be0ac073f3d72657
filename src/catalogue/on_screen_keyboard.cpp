// The on-screen keyboard of the search panel, for touch screens: a click on a key types its
// character into whatever control has the focus, as the physical key would.
#include "catalogue/on_screen_keyboard.h"

#include "catalogue/frm_principal.h"
#include "platform/asset_pictures.h"
#include "platform/clickable_label.h"
#include "platform/colour.h"
#include "platform/cp1252.h"
#include "platform/fonts.h"
#include "platform/guard.h"
#include "platform/units.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int acuteIndex = 255;
constexpr int backspaceIndex = 256;
constexpr int keySize = 285;

QList<OnScreenKey> buildKeys() {
    QList<OnScreenKey> keys;
    auto add = [&](int index, const QString& caption, int left, int top, int width = keySize) {
        keys.append({index, caption, left, top, width});
    };
    auto row = [&](const QString& letters, int left, int top) {
        for (QChar letter : letters) {
            add(letter.unicode(), QString(letter), left, top);
            left += 300;
        }
    };
    add(u'\'', u"'"_s, 60, 60);
    row(u"123456789"_s, 360, 60);
    add(u'0', u"0"_s, 3060, 60);
    add(backspaceIndex, u"Bksp"_s, 3360, 60, 465);
    row(u"QWERTYUIOP"_s, 120, 360);
    add(acuteIndex, u"´"_s, 3120, 360);
    add(u'^', u"^"_s, 3420, 360);
    row(u"ASDFGHJKL"_s, 300, 660);
    add(0xC7, u"Ç"_s, 3000, 660);
    add(u'~', u"~"_s, 3300, 660);
    row(u"ZXCVBNM,.;"_s, 480, 960);
    add(u' ', u" ESPAÇO"_s, 900, 1260, 2085);
    return keys;
}

// A label's background (drawn when it fills its background) and caption colours.
void setColours(QWidget* widget, const QColor& back, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

} // namespace

const QList<OnScreenKey>& onScreenKeys() {
    static const QList<OnScreenKey> keys = buildKeys();
    return keys;
}

Keystroke keystrokeOf(int index) {
    if (index == backspaceIndex)
        return {Qt::Key_Backspace, u"\b"_s};
    // Qt's key codes for Latin-1 characters are their code points (Key_A, Key_Ccedilla...), so
    // "^", "~" and "´" are their own characters, not a modifier, Enter or a dead key.
    const QString text = index == acuteIndex ? u"´"_s : fromCp1252(QByteArray(1, char(index)));
    return {int(text.at(0).unicode()), text};
}

void frmPrincipal::buildOnScreenKeyboard() {
    pctTeclado->resize(twipsToPixels(4275), twipsToPixels(1650));
    pctTeclas = new QWidget(pctTeclado);
    pctTeclas->setObjectName(u"pctTeclas"_s);
    pctTeclas->setGeometry(twipsRect(0, 0, 4275, 1650));
    pctTeclas->setAutoFillBackground(true);
    QPalette navy = pctTeclas->palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 64));
    pctTeclas->setPalette(navy);

    // The white strip along the right edge, behind the close icon.
    auto* strip = new QLabel(pctTeclas);
    strip->setObjectName(u"lblFaixaTeclado"_s);
    strip->setGeometry(twipsRect(3900, 0, 375, 1650));
    strip->setAutoFillBackground(true);
    setColours(strip, windowsColour(0xFFFFFF), strip->palette().color(QPalette::WindowText));

    imgFecharTeclado = new ClickableLabel(QString(), pctTeclas);
    imgFecharTeclado->setObjectName(u"imgFecharTeclado"_s);
    imgFecharTeclado->setPixmap(assetPixmap(u"teclado_fechar"_s));
    imgFecharTeclado->setScaledContents(true);
    imgFecharTeclado->setGeometry(twipsRect(3945, 60, 240, 240));
    imgFecharTeclado->setCursor(Qt::PointingHandCursor);
    imgFecharTeclado->onClick = [this] { imgFecharTeclado_Click(); };

    for (const OnScreenKey& spec : onScreenKeys()) {
        auto* key = new ClickableLabel(spec.caption, pctTeclas);
        key->setObjectName(u"lblTecla%1"_s.arg(spec.index));
        key->setTextFormat(Qt::PlainText);
        key->setGeometry(twipsRect(spec.left, spec.top, spec.width, keySize));
        key->setAlignment(Qt::AlignCenter);
        key->setFont(calibriFont(11.25, true));
        key->setCursor(Qt::PointingHandCursor);
        // A key never takes the focus: it types into the control that has it.
        key->setFocusPolicy(Qt::NoFocus);
        key->setMouseTracking(true);
        key->setAutoFillBackground(true);
        const QPalette system = QApplication::palette();
        setColours(key,
                   spec.index == u'\'' ? windowsColour(0xE0E0E0) : system.color(QPalette::Button),
                   system.color(QPalette::ButtonText));
        const int index = spec.index;
        key->onClick = [this, index] { lblTecla_Click(index); };
        key->onMouseMove = [this, index] { lblTecla_MouseMove(index); };
        lblTecla.insert(index, key);
    }

    // A click on a panel's own background closes the keyboard (eventFilter).
    for (QWidget* panel : pctFrame)
        panel->installEventFilter(this);
}

void frmPrincipal::Mostra_Teclado(QLineEdit* oTxt) {
    // The box lies in the search panel, the keyboard in the central widget: hence the panel's
    // offsets. Its left edge lines up with the box's, its top 60 twips under the box.
    oTxt->setFocus();
    const int top = oTxt->y() + oTxt->height() + pctFrame[0]->y() + twipsToPixels(60);
    const int left = pctFrame[0]->x() + oTxt->x();
    pctTeclado->move(left, top);
    pctTeclado->raise();
    pctTeclado->show();
}

void frmPrincipal::Oculta_Teclado() {
    pctTeclado->hide();
}

void frmPrincipal::imgTeclado_Click(int Index) {
    const std::array<QLineEdit*, 3> boxes{txtTitulo, txtReferencia, txtLetra};
    Mostra_Teclado(boxes.at(std::size_t(Index)));
}

void frmPrincipal::imgFecharTeclado_Click() {
    Oculta_Teclado();
}

void frmPrincipal::pctFrame_Click(int) {
    Oculta_Teclado();
}

void frmPrincipal::lblTecla_Click(int Index) {
    // Posted, not sent: the keystrokes reach the control later, as typed ones do.
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = focusWidget();
    if (!target)
        return;
    const Keystroke stroke = keystrokeOf(Index);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(target,
                                    new QKeyEvent(type, stroke.key, Qt::NoModifier, stroke.text));
}

void frmPrincipal::lblTecla_MouseMove(int Index) {
    // Nothing resets the highlight when the pointer leaves: the last key hovered stays lit.
    const QColor text = QApplication::palette().color(QPalette::ButtonText);
    for (ClickableLabel* key : std::as_const(lblTecla))
        setColours(key, windowsColour(0xE0E0E0), text);
    setColours(lblTecla.value(Index), windowsColour(0x808080), windowsColour(0xFFFFFF));
}

void frmPrincipal::panelMouseEvent(int Index, QEvent* event) {
    // A click on the panel itself: press and release with no child under the pointer. A child's
    // unhandled press or release (a label's) reaches the panel too, and counts for nothing.
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return;
    auto* mouse = static_cast<QMouseEvent*>(event);
    QWidget* panel = pctFrame[std::size_t(Index)];
    const QPoint at = mouse->position().toPoint();
    const bool background =
        mouse->button() == Qt::LeftButton && panel->rect().contains(at) && !panel->childAt(at);
    if (type != QEvent::MouseButtonRelease) {
        m_panelPressed = background ? Index : -1;
        return;
    }
    const bool clicked = background && m_panelPressed == Index;
    m_panelPressed = -1;
    if (clicked)
        guarded([&] { pctFrame_Click(Index); });
}
