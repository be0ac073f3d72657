// The on-screen keyboard on the real main window: its keys, the icons that open it under a search
// box, typing into the focused control, the highlight, and what closes it.
#include "tst_principal_fixture.h"

#include "catalogue/on_screen_keyboard.h"
#include "platform/colour.h"
#include "platform/cp1252.h"
#include "platform/units.h"
#include "viewer/frm_visualizar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeView>

using namespace Qt::Literals::StringLiterals;

namespace {

// The key events a widget received, in order.
class KeyRecorder : public QObject {
public:
    // The fields are copied out of the event because a QKeyEvent is gone once its delivery ends,
    // while the tests read the strokes afterwards.
    struct Stroke {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    // The filter sees only events sent to the target itself. The recorder has no parent and lives
    // on the test's stack; when a QObject is destroyed, Qt drops it as a filter, so the target can
    // outlive it.
    explicit KeyRecorder(QWidget* target) { target->installEventFilter(this); }
    QList<Stroke> strokes;

protected:
    // Returning false lets the event go on to the target, so a box under a recorder still changes
    // its text. Event types other than KeyPress and KeyRelease pass unrecorded, which is why one
    // key of the keyboard counts as exactly two strokes.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            strokes.append({event->type(), key->key(), key->modifiers(), key->text()});
        }
        return false;
    }
};

// Reads the colour from the palette, not from painted pixels. It says what would be painted only
// if the widget fills its background, which everyKeyAlike checks separately.
QColor background(const QWidget* widget) {
    return widget->palette().color(QPalette::Window);
}
QColor caption(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

} // namespace

// QtTest runs init and cleanup around each test function and around each row of its data table, so
// no test sees text, focus or an open keyboard left by another. The small helpers address keys by
// their index in lblTecla and deliver the posted keystrokes before a test looks at the result.
class tst_PesquisaTeclado : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;
    // Not owned here: it comes from the fixture in init and is usable only until cleanup resets f.
    frmPrincipal* w = nullptr;

    QWidget* keyboard() const { return w->pctTeclado; }
    // Looks a key up by its index, not by its place on the keyboard. An index without a key gives
    // null, so keys() checks the pointer before using it.
    ClickableLabel* key(int index) const { return w->lblTecla.value(index); }
    // A null point stands for the widget's centre. QPoint(0, 0) counts as null too, so this helper
    // cannot click the top left pixel: asked to, it clicks the centre.
    void click(QWidget* widget, QPoint at = QPoint()) const {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }
    // A click on a key, then the posted keystrokes delivered.
    void press(int index) const {
        click(key(index));
        // The keystrokes are posted, not sent, so without this they would still be waiting in the
        // queue when the test compares the text.
        QCoreApplication::processEvents();
    }
    // A point of the panel, in its coordinates, with no child and no keyboard over it.
    QPoint panelBackground(QWidget* panel) const {
        QWidget* central = w->centralWidget();
        // Samples a grid from (2, 2) in steps of 7 pixels and returns the first match, so the
        // result is never a null point and click() uses it as it stands.
        for (int y = 2; y < panel->height(); y += 7)
            for (int x = 2; x < panel->width(); x += 7) {
                const QPoint at(x, y);
                // The first test rules out the panel's own visible children. The second asks the
                // central widget what lies on top at the same spot, which also rules out the
                // keyboard: it is a child of the central widget and can cover part of the panel.
                if (!panel->childAt(at) && central->childAt(panel->mapTo(central, at)) == panel)
                    return at;
            }
        // No free point was found. The coordinates are negative so that a caller can tell this
        // from a real point by checking x() >= 0.
        return QPoint(-1, -1);
    }

private slots:
    void init() {
        f = std::make_unique<MainWindowFixture>();
        // Two songs give the result list a row 0 and a row 1, which closedWhenASongOpens needs,
        // and a search for one title something to leave out.
        f->db.addSong(u"Aurora"_s, u"Coral"_s);
        f->db.addSong(u"Brisa"_s, u"Banda"_s);
        w = f->loadAndSearch();
        QVERIFY(w);
        w->activateWindow();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus checks in the tests depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    void cleanup() {
        // Destroys the fixture first and then clears w, so that no stale pointer remains between
        // two tests.
        f.reset();
        w = nullptr;
    }

    void controlsAsLoaded() {
        QVERIFY(!keyboard()->isVisible());
        QCOMPARE(keyboard()->parentWidget(), w->centralWidget());
        QCOMPARE(keyboard()->size(), twipsRect(0, 0, 4275, 1650).size());
        QCOMPARE(w->pctTeclas->geometry(), QRect(QPoint(), keyboard()->size()));
        QCOMPARE(background(w->pctTeclas), QColor(0, 0, 64));
        auto* strip = w->pctTeclas->findChild<QLabel*>(u"lblFaixaTeclado"_s);
        QVERIFY(strip);
        QVERIFY(strip->text().isEmpty());
        // The strip runs down the right edge: 3900 + 375 = 4275 twips, the full width of the
        // keyboard. The widest reach of the top row is Bksp at 3360 + 465 = 3825, so the keys stay
        // clear of it.
        QCOMPARE(strip->geometry(), twipsRect(3900, 0, 375, 1650));
        QCOMPARE(background(strip), windowsColour(0xFFFFFF));
        QCOMPARE(w->imgFecharTeclado->parentWidget(), w->pctTeclas);
        // From 3945 to 4185 twips, the icon lies wholly within the strip, which spans 3900 to
        // 4275. The two overlap, so their stacking order decides which one gets the click.
        QCOMPARE(w->imgFecharTeclado->geometry(), twipsRect(3945, 60, 240, 240));
        QCOMPARE(w->imgFecharTeclado->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(!w->imgFecharTeclado->pixmap().isNull());
        // The close icon lies in front of the strip.
        QCOMPARE(w->pctTeclas->childAt(w->imgFecharTeclado->geometry().center()),
                 w->imgFecharTeclado);
        const std::array<QLineEdit*, 3> boxes{w->txtTitulo, w->txtReferencia, w->txtLetra};
        for (int i = 0; i < 3; ++i) {
            ClickableLabel* icon = w->imgTeclado[std::size_t(i)];
            QCOMPARE(icon->parentWidget(), w->pctFrame[0]);
            // Each icon shares the top edge of its own box, while the left edge is the same for
            // all three. The box's y is in pixels, so it is turned into twips first and twipsRect
            // turns it back.
            QCOMPARE(icon->geometry(), twipsRect(2580, pixelsToTwips(boxes[i]->y()), 270, 270));
            QVERIFY(!icon->pixmap().isNull());
        }
    }

    // Every key, row by row.
    void keys_data() {
        // The index is the key's number in lblTecla. Apart from 255 and 256 it is also the
        // Windows-1252 code of the character that the key types, as everyKeyTypesItsCharacter
        // shows.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("twips");
        // Keys are 285 twips wide and start 300 apart, which leaves a gap of 15: this one ends at
        // 345 and "1" starts at 360. Rows are 300 twips apart too, and the four rows of characters
        // start at 60, 120, 300 and 480.
        QTest::newRow("apostrophe") << 39 << u"'"_s << QRect(60, 60, 285, 285);
        QTest::newRow("1") << 49 << u"1"_s << QRect(360, 60, 285, 285);
        QTest::newRow("2") << 50 << u"2"_s << QRect(660, 60, 285, 285);
        QTest::newRow("3") << 51 << u"3"_s << QRect(960, 60, 285, 285);
        QTest::newRow("4") << 52 << u"4"_s << QRect(1260, 60, 285, 285);
        QTest::newRow("5") << 53 << u"5"_s << QRect(1560, 60, 285, 285);
        QTest::newRow("6") << 54 << u"6"_s << QRect(1860, 60, 285, 285);
        QTest::newRow("7") << 55 << u"7"_s << QRect(2160, 60, 285, 285);
        QTest::newRow("8") << 56 << u"8"_s << QRect(2460, 60, 285, 285);
        QTest::newRow("9") << 57 << u"9"_s << QRect(2760, 60, 285, 285);
        QTest::newRow("0") << 48 << u"0"_s << QRect(3060, 60, 285, 285);
        // 256 is beyond the range of a single byte, so it cannot clash with a character code.
        QTest::newRow("Bksp") << 256 << u"Bksp"_s << QRect(3360, 60, 465, 285);
        QTest::newRow("Q") << 81 << u"Q"_s << QRect(120, 360, 285, 285);
        QTest::newRow("W") << 87 << u"W"_s << QRect(420, 360, 285, 285);
        QTest::newRow("E") << 69 << u"E"_s << QRect(720, 360, 285, 285);
        QTest::newRow("R") << 82 << u"R"_s << QRect(1020, 360, 285, 285);
        QTest::newRow("T") << 84 << u"T"_s << QRect(1320, 360, 285, 285);
        QTest::newRow("Y") << 89 << u"Y"_s << QRect(1620, 360, 285, 285);
        QTest::newRow("U") << 85 << u"U"_s << QRect(1920, 360, 285, 285);
        QTest::newRow("I") << 73 << u"I"_s << QRect(2220, 360, 285, 285);
        QTest::newRow("O") << 79 << u"O"_s << QRect(2520, 360, 285, 285);
        QTest::newRow("P") << 80 << u"P"_s << QRect(2820, 360, 285, 285);
        // 255 is not the code of this character: in Windows-1252 the acute accent is 180 and 255
        // is "ÿ". Code that turns an index into a character has to treat this key apart.
        QTest::newRow("acute") << 255 << u"´"_s << QRect(3120, 360, 285, 285);
        QTest::newRow("circumflex") << 94 << u"^"_s << QRect(3420, 360, 285, 285);
        QTest::newRow("A") << 65 << u"A"_s << QRect(300, 660, 285, 285);
        QTest::newRow("S") << 83 << u"S"_s << QRect(600, 660, 285, 285);
        QTest::newRow("D") << 68 << u"D"_s << QRect(900, 660, 285, 285);
        QTest::newRow("F") << 70 << u"F"_s << QRect(1200, 660, 285, 285);
        QTest::newRow("G") << 71 << u"G"_s << QRect(1500, 660, 285, 285);
        QTest::newRow("H") << 72 << u"H"_s << QRect(1800, 660, 285, 285);
        QTest::newRow("J") << 74 << u"J"_s << QRect(2100, 660, 285, 285);
        QTest::newRow("K") << 75 << u"K"_s << QRect(2400, 660, 285, 285);
        QTest::newRow("L") << 76 << u"L"_s << QRect(2700, 660, 285, 285);
        QTest::newRow("C cedilla") << 199 << u"Ç"_s << QRect(3000, 660, 285, 285);
        QTest::newRow("tilde") << 126 << u"~"_s << QRect(3300, 660, 285, 285);
        QTest::newRow("Z") << 90 << u"Z"_s << QRect(480, 960, 285, 285);
        QTest::newRow("X") << 88 << u"X"_s << QRect(780, 960, 285, 285);
        QTest::newRow("C") << 67 << u"C"_s << QRect(1080, 960, 285, 285);
        QTest::newRow("V") << 86 << u"V"_s << QRect(1380, 960, 285, 285);
        QTest::newRow("B") << 66 << u"B"_s << QRect(1680, 960, 285, 285);
        QTest::newRow("N") << 78 << u"N"_s << QRect(1980, 960, 285, 285);
        QTest::newRow("M") << 77 << u"M"_s << QRect(2280, 960, 285, 285);
        QTest::newRow("comma") << 44 << u","_s << QRect(2580, 960, 285, 285);
        QTest::newRow("full stop") << 46 << u"."_s << QRect(2880, 960, 285, 285);
        QTest::newRow("semicolon") << 59 << u";"_s << QRect(3180, 960, 285, 285);
        // The caption is a leading space and a word, but the key types one space, code 32.
        QTest::newRow("space bar") << 32 << u" ESPAÇO"_s << QRect(900, 1260, 2085, 285);
    }
    void keys() {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QRect, twips);
        ClickableLabel* k = key(index);
        // Stops the row here if the index has no key, before the pointer is used below.
        QVERIFY(k);
        QCOMPARE(k->parentWidget(), w->pctTeclas);
        QCOMPARE(k->text(), text);
        QCOMPARE(k->geometry(), twipsRect(twips));
    }

    void everyKeyAlike() {
        // The table of keys() has 12 + 12 + 11 + 10 + 1 = 46 rows. The count catches an extra key,
        // which that table alone would not notice.
        QCOMPARE(w->lblTecla.size(), 46);
        const QPalette system = QApplication::palette();
        for (auto [index, k] : w->lblTecla.asKeyValueRange()) {
            QVERIFY2(k, qPrintable(QString::number(index)));
            QCOMPARE(k->objectName(), u"lblTecla%1"_s.arg(index));
            // Only the height is common to all keys; Bksp and the space bar are wider than the
            // rest.
            QCOMPARE(k->height(), twipsToPixels(285));
            QCOMPARE(k->alignment(), Qt::AlignCenter);
            QVERIFY(k->font().bold());
            QCOMPARE(k->font().pointSizeF(), 11.25);
            QVERIFY(k->font().families().contains(u"Calibri"_s));
            QCOMPARE(k->cursor().shape(), Qt::PointingHandCursor);
            // A key that took the focus when clicked would take it from the search box, and the
            // keystrokes, which go to the focused control, would miss the box.
            QCOMPARE(k->focusPolicy(), Qt::NoFocus);
            // Without this the palette's background colour would not be painted for a child label,
            // and the highlight would not show.
            QVERIFY(k->autoFillBackground());
            // Before any hovering, the apostrophe key alone has the light grey that
            // highlightFollowsThePointer expects of unlit keys; the others still have the system's
            // button colour.
            QCOMPARE(background(k),
                     index == 39 ? windowsColour(0xE0E0E0) : system.color(QPalette::Button));
            QCOMPARE(caption(k), system.color(QPalette::ButtonText));
        }
        // No two keys overlap.
        const QList<ClickableLabel*> all = w->lblTecla.values();
        // Compares each pair once, 46 * 45 / 2 = 1035 pairs. Keys that merely touch do not
        // intersect, so this checks for shared pixels and not for a gap.
        for (int i = 0; i < all.size(); ++i)
            for (int j = i + 1; j < all.size(); ++j)
                QVERIFY(!all[i]->geometry().intersects(all[j]->geometry()));
    }

    void iconOpensKeyboardUnderItsBox_data() {
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("box");
        // The icon numbers follow the order of the boxes in controlsAsLoaded: title, reference,
        // lyrics.
        QTest::newRow("title") << 0 << u"txtTitulo"_s;
        QTest::newRow("reference") << 1 << u"txtReferencia"_s;
        QTest::newRow("lyrics") << 2 << u"txtLetra"_s;
    }
    void iconOpensKeyboardUnderItsBox() {
        QFETCH(int, icon);
        QFETCH(QString, box);
        auto* target = w->findChild<QLineEdit*>(box);
        click(w->imgTeclado[std::size_t(icon)]);
        QVERIFY(keyboard()->isVisible());
        // Opening the keyboard also moves the focus to the box beside the icon, which is what
        // makes the first key type there.
        QCOMPARE(QApplication::focusWidget(), target);
        // Left edges aligned, the top 60 twips under the box's bottom edge.
        const QPoint bottomLeft = target->mapTo(w->centralWidget(), QPoint(0, target->height()));
        // Both positions are in the central widget's coordinates, since that is the keyboard's
        // parent. The y of bottomLeft is the box's height, one pixel past its last row, and the
        // gap of 60 twips is added to that.
        QCOMPARE(keyboard()->pos(), bottomLeft + QPoint(0, twipsToPixels(60)));
        // In front of the panel: a click there reaches the keyboard.
        QCOMPARE(w->centralWidget()->childAt(keyboard()->geometry().center())->window(), w);
        QVERIFY(
            keyboard()->isAncestorOf(w->centralWidget()->childAt(keyboard()->geometry().center())));
    }

    void placingAllowsForThePanelsOffset() {
        // The panels lie at the central widget's origin: moved, the keyboard still lines up with
        // the box, whose place is relative to its panel.
        w->pctFrame[0]->move(twipsToPixels(600), twipsToPixels(450));
        // With the panel moved by 600 and 450 twips, a position worked out from the box's own x
        // and y would be wrong by just that amount. With the panel at the origin both ways give
        // the same place, and the other tests could not tell them apart.
        click(w->imgTeclado[1]);
        const QPoint bottomLeft =
            w->txtReferencia->mapTo(w->centralWidget(), QPoint(0, w->txtReferencia->height()));
        QCOMPARE(keyboard()->pos(), bottomLeft + QPoint(0, twipsToPixels(60)));
    }

    void anotherIconMovesTheOpenKeyboard() {
        click(w->imgTeclado[0]);
        const QPoint underTitle = keyboard()->pos();
        click(w->imgTeclado[2]);
        QVERIFY(keyboard()->isVisible());
        QCOMPARE(QApplication::focusWidget(), w->txtLetra);
        QCOMPARE(keyboard()->x(), underTitle.x());
        // The keyboard hangs from the bottom edge of a box, so its move equals the distance
        // between the tops of the two boxes only while these have the same height.
        QCOMPARE(keyboard()->y() - underTitle.y(), w->txtLetra->y() - w->txtTitulo->y());
    }

    void typingIntoTheTitleBox() {
        click(w->imgTeclado[0]);
        // Created after the icon click, so that it counts only the changes made by the keys.
        QSignalSpy changes(w->txtTitulo, &QLineEdit::textChanged);
        const QList<std::pair<int, QString>> steps{
            {65, u"A"_s}, {199, u"AÇ"_s}, {79, u"AÇO"_s}, {256, u"AÇ"_s}, {32, u"AÇ "_s}};
        for (const auto& [index, expected] : steps) {
            // Each change restarts the search timer, as typing does.
            w->Timer1->stop();
            press(index);
            QCOMPARE(w->txtTitulo->text(), expected);
            // The timer was stopped just before the key, so finding it active proves that this key
            // started it, Backspace included.
            QVERIFY(w->Timer1->isActive());
            QCOMPARE(QApplication::focusWidget(), w->txtTitulo);
            QVERIFY(keyboard()->isVisible());
        }
        // One change for each key, five in all: a key that cleared the text and set it again would
        // give more.
        QCOMPARE(changes.size(), steps.size());
        // The pending search runs on what the keys typed.
        w->txtTitulo->clear();
        // The codes 65, 85 and 82 type "AUR", which fits "Aurora" and not "Brisa".
        for (int index : {65, 85, 82})
            press(index);
        // Called directly, so the test need not wait for the interval to run out.
        w->Timer1_Timer();
        QCOMPARE(f->tags().size(), 1);
        // The one row left shows "Coral", the second value given to addSong along with "Aurora" in
        // init.
        QCOMPARE(f->column(1), QStringList{u"Coral"_s});
    }

    void keystrokesAreThePhysicalKeys_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        // The accents are expected as the plain character keys and not as dead keys, which would
        // wait for a following letter instead of typing at once.
        QTest::newRow("circumflex") << 94 << int(Qt::Key_AsciiCircum) << u"^"_s;
        QTest::newRow("tilde") << 126 << int(Qt::Key_AsciiTilde) << u"~"_s;
        QTest::newRow("acute") << 255 << int(Qt::Key_acute) << u"´"_s;
        QTest::newRow("A") << 65 << int(Qt::Key_A) << u"A"_s;
        QTest::newRow("C cedilla") << 199 << int(Qt::Key_Ccedilla) << u"Ç"_s;
        QTest::newRow("space") << 32 << int(Qt::Key_Space) << u" "_s;
        QTest::newRow("apostrophe") << 39 << int(Qt::Key_Apostrophe) << u"'"_s;
        QTest::newRow("7") << 55 << int(Qt::Key_7) << u"7"_s;
    }
    void keystrokesAreThePhysicalKeys() {
        QFETCH(int, index);
        QFETCH(int, key);
        QFETCH(QString, text);
        click(w->imgTeclado[1]);
        // Installed after the icon click, so it holds only what the one key press causes.
        KeyRecorder recorder(w->txtReferencia);
        press(index);
        // Exactly one press and one release: a separate Shift stroke around "^" or a capital
        // letter would make the count higher.
        QCOMPARE(recorder.strokes.size(), 2);
        QCOMPARE(recorder.strokes[0].type, QEvent::KeyPress);
        QCOMPARE(recorder.strokes[1].type, QEvent::KeyRelease);
        for (const KeyRecorder::Stroke& stroke : recorder.strokes) {
            QCOMPARE(stroke.key, key);
            QCOMPARE(stroke.modifiers, Qt::NoModifier);
            QCOMPARE(stroke.text, text);
        }
        // The character itself: no Ctrl shortcut, no Enter opening a song.
        QCOMPARE(w->txtReferencia->text(), text);
        QVERIFY(f->opened.isEmpty());
    }

    void everyKeyTypesItsCharacter() {
        click(w->imgTeclado[2]);
        int checked = 0;
        for (int index : w->lblTecla.keys()) {
            if (index == 255 || index == 256)
                continue;
            // setText leaves the cursor at the end, so the key appends. The "x" in front shows
            // that the key adds to the text and does not replace it.
            w->txtLetra->setText(u"x"_s);
            press(index);
            // The index becomes a single byte and is decoded as Windows-1252: 199 gives "Ç". That
            // is why the loop skips 255, which would give "ÿ", and 256, which does not fit a byte.
            const QString expected = fromCp1252(QByteArray(1, char(index)));
            QVERIFY2(w->txtLetra->text() == u"x"_s + expected, qPrintable(QString::number(index)));
            ++checked;
        }
        // 46 keys less the two skipped. It also makes sure that the loop did run.
        QCOMPARE(checked, 44);
        w->txtLetra->setText(u"x"_s);
        press(255);
        QCOMPARE(w->txtLetra->text(), u"x´"_s);
        KeyRecorder recorder(w->txtLetra);
        // The box holds "x´" from the previous key, so one Backspace must leave "x".
        press(256);
        QCOMPARE(w->txtLetra->text(), u"x"_s);
        QCOMPARE(recorder.strokes.size(), 2);
        QCOMPARE(recorder.strokes[0].key, int(Qt::Key_Backspace));
        QCOMPARE(recorder.strokes[0].modifiers, Qt::NoModifier);
    }

    void keysTypeIntoWhateverHasTheFocus() {
        click(w->imgTeclado[0]);
        // The user clicks into the lyrics box: the keys now type there.
        click(w->txtLetra);
        QCOMPARE(QApplication::focusWidget(), w->txtLetra);
        press(90);
        QCOMPARE(w->txtLetra->text(), u"Z"_s);
        // The empty title box shows that the keyboard is not bound to the box whose icon opened
        // it.
        QVERIFY(w->txtTitulo->text().isEmpty());
        // Also into a control outside the search boxes: Space in the result list.
        w->lstMusicas->reportView()->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() != w->txtLetra; }));
        // Takes whichever widget ended up with the focus, as the recorder must sit on the one that
        // receives the keystrokes.
        QWidget* list = QApplication::focusWidget();
        KeyRecorder recorder(list);
        press(32);
        QCOMPARE(recorder.strokes.size(), 2);
        QCOMPARE(QApplication::focusWidget(), list);
    }

    void highlightFollowsThePointer() {
        click(w->imgTeclado[0]);
        const QColor text = QApplication::palette().color(QPalette::ButtonText);
        // Checks all the keys, so it also proves that the previous key went dark. A failed
        // QCOMPARE returns from the lambda only: the test is marked as failed but goes on to its
        // next step.
        auto expectLit = [&](int lit) {
            for (auto [index, k] : w->lblTecla.asKeyValueRange()) {
                if (index == lit) {
                    QCOMPARE(background(k), windowsColour(0x808080));
                    QCOMPARE(caption(k), windowsColour(0xFFFFFF));
                } else {
                    // After the first hover the unlit keys are expected in light grey, not in the
                    // system colour they had at loading, so lighting one key also has to recolour
                    // the others.
                    QCOMPARE(background(k), windowsColour(0xE0E0E0));
                    QCOMPARE(caption(k), text);
                }
            }
        };
        QTest::mouseMove(key(65));
        expectLit(65);
        QTest::mouseMove(key(83));
        expectLit(83);
        // Off the keys, then off the keyboard: the last key hovered stays lit.
        QTest::mouseMove(w->pctTeclas, QPoint(1, 1));
        expectLit(83);
        QTest::mouseMove(w->lstMusicas);
        expectLit(83);
        QVERIFY(keyboard()->isVisible());
    }

    void clicksThatKeepItOpen() {
        click(w->imgTeclado[0]);
        // Between the keys "'" and "1".
        const QPoint between(key(39)->geometry().right() + 1, key(39)->geometry().center().y());
        // Makes sure that the point really is in the gap, so that the click below tests the panel
        // behind the keys and not a key.
        QCOMPARE(w->pctTeclas->childAt(between), nullptr);
        click(w->pctTeclas, between);
        QVERIFY(keyboard()->isVisible());
        // The white strip, the panel's labels, a letter of the alphabet bar, the count label.
        click(w->pctTeclas->findChild<QLabel*>(u"lblFaixaTeclado"_s), QPoint(5, 100));
        click(w->lblTitulo);
        click(w->lblAlfa[3]);
        click(w->lblResultado);
        click(w->lblTema);
        QVERIFY(keyboard()->isVisible());
        // A press on a label released over the background is no click on the panel.
        QTest::mousePress(w->lblLetra, Qt::LeftButton, {}, QPoint(2, 2));
        const QPoint back = panelBackground(w->pctFrame[0]);
        // The release goes to the label, as Qt sends it to the widget that got the press, and its
        // position is therefore mapped into the label's coordinates. A panel that closed the
        // keyboard on every release over its background would fail here.
        QTest::mouseRelease(w->lblLetra, Qt::LeftButton, {},
                            w->lblLetra->mapFrom(w->pctFrame[0], back));
        QVERIFY(keyboard()->isVisible());
        // Right button on the background.
        QTest::mouseClick(w->pctFrame[0], Qt::RightButton, {}, back);
        QVERIFY(keyboard()->isVisible());
    }

    void closedByTheCloseIcon() {
        click(w->imgTeclado[1]);
        click(w->imgFecharTeclado);
        QVERIFY(!keyboard()->isVisible());
        // Closing leaves the focus in the box, so the user can go on typing with the real
        // keyboard.
        QCOMPARE(QApplication::focusWidget(), w->txtReferencia);
        // The next icon click shows it again under its box.
        click(w->imgTeclado[2]);
        QVERIFY(keyboard()->isVisible());
    }

    void closedByAPanelBackground_data() {
        QTest::addColumn<int>("panel");
        // The number is the panel's index in pctFrame. The keyboard is opened from the search
        // panel in each row, and rows 1 and 2 then switch panels.
        QTest::newRow("search") << 0;
        QTest::newRow("set lists") << 1;
        QTest::newRow("registration") << 2;
    }
    void closedByAPanelBackground() {
        QFETCH(int, panel);
        click(w->imgTeclado[0]);
        if (panel == 1)
            w->mnuLista_Click();
        else if (panel == 2)
            w->mnuCadastro_Click();
        QWidget* frame = w->pctFrame[std::size_t(panel)];
        QVERIFY(frame->isVisible());
        // Switching panels hides nothing by itself.
        QVERIFY(keyboard()->isVisible());
        const QPoint back = panelBackground(frame);
        // Fails here if the panel has no free point, as (-1, -1) would otherwise be clicked and
        // the test would fail for a misleading reason.
        QVERIFY(back.x() >= 0);
        click(frame, back);
        QVERIFY(!keyboard()->isVisible());
    }

    void closedWhenASongOpens_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter in a search box") << u"enter"_s;
        QTest::newRow("double click on a row") << u"double click"_s;
        QTest::newRow("a viewer that fails") << u"failure"_s;
    }
    void closedWhenASongOpens() {
        QFETCH(QString, how);
        click(w->imgTeclado[0]);
        if (how == u"enter"_s) {
            QTest::keyClick(w->txtTitulo, Qt::Key_Return);
            // Enter opens the first row of the list, so the one recorded tag is that of row 0.
            QCOMPARE(f->opened, QList<double>{f->list()->tag(0)});
        } else if (how == u"double click"_s) {
            QTreeView* view = f->list()->reportView();
            // A single click selects but must neither open a song nor close the keyboard, so the
            // state is checked before the double click.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, f->rowRect(1).center());
            QVERIFY(keyboard()->isVisible());
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, f->rowRect(1).center());
            QCOMPARE(f->opened, QList<double>{f->list()->tag(1)});
        } else {
            // The real viewer, whose loading fails on a table that has gone: nothing is
            // reported and the keyboard closes all the same.
            Funcoes::viewerOpenHook = nullptr;
            // The list was filled in init, before the table goes, so there is still a first song
            // to open and the failure comes while it is being loaded.
            f->db.exec(u"DROP TABLE MUSICA"_s);
            w->Abre_Primeira_Musica();
            QVERIFY(f->prompt.calls().isEmpty());
            // Retries for a while, since the viewer need not be gone by the time the call returns.
            QTRY_COMPARE(openViewerCount(), 0);
        }
        // Shared by the three ways, so the keyboard has to close whether or not the viewer came
        // up.
        QVERIFY(!keyboard()->isVisible());
    }
};

// Creates the QApplication that widgets need before the test object runs. The .moc include that
// follows is required because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(tst_PesquisaTeclado)
#include "tst_pesquisa_teclado.moc"
