// The viewer's keyboard shortcuts: which key does what, Shift+E alone entering edit state, the
// scroll speed keys with their clamps, keys swallowed outside edit state and passed on in it.
#include "platform/clickable_label.h"
#include "platform/scripted_prompt.h"
#include "support/test_database.h"
#include "tst_visualizar_support.h"
#include "viewer/view_controls.h"

#include <QAbstractItemView>
#include <QProgressBar>

using namespace Qt::Literals::StringLiterals;
using namespace viewer_test;

namespace {

// Counts the key presses that reach a widget.
class KeySpy : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Releases are left out, so one keyClick that gets through counts once.
        if (event->type() == QEvent::KeyPress)
            ++presses;
        // Returning false lets the event go on, so spying does not alter what the widget does.
        return false;
    }
};

// Turns one named part of the viewer's state into an int, so a single data table can check
// shortcuts with quite different effects.
int stateOf(const frmVisualizar* viewer, const QString& name) {
    if (name == u"fonte")
        return viewer->Tamanho_Fonte;
    if (name == u"tom")
        return viewer->Transposicao;
    if (name == u"cifras")
        return viewer->Mostrar_Cifras ? 1 : 0;
    if (name == u"versao")
        return viewer->Versao;
    if (name == u"editando")
        return viewer->Editando ? 1 : 0;
    if (name == u"auto")
        return viewer->TimerRolagem->isActive() ? 1 : 0;
    // A misspelt name in a row must fail. Returning 0 would not do, since some rows expect 0.
    return -1000;
}

} // namespace

// Sends key presses to a real viewer and reads the effect from its public state. Outside edit
// state the window takes the keys wherever the focus is, even in the open song list; in edit state
// they go to the focused control. The speed keys are checked through the timer's Tag, which holds
// the delay as text, and through the gauge.
class tst_VisualizarTeclado : public ViewerTest {
    Q_OBJECT

    static QString delay(const frmVisualizar* viewer) { return viewer->TimerRolagem->Tag; }
    static int gauge(const frmVisualizar* viewer) { return viewer->ProgressBarRolagem->value(); }

private:
    // Three songs of one category, the first long enough to scroll; gives the first one's id.
    int threeSongs() {
        // The two extra songs give the list somewhere to go: with a single entry, a Down that
        // reached it could not change the selection.
        const int first = db->addSong(u"A primeira"_s, u"R"_s, longSong(120));
        db->addSong(u"B segunda"_s);
        db->addSong(u"C terceira"_s);
        return first;
    }

private slots:
    void init() { startViewerTest(); }
    void cleanup() { finishViewerTest(); }

    void keyRunsItsAction_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("expected");
        // Plain ints, so that they match the column type when streamed into the rows.
        const int keypad = Qt::KeypadModifier;
        const int shift = Qt::ShiftModifier;
        const int ctrl = Qt::ControlModifier;
        // Plus and minus arrive under different key codes and modifiers depending on the key used,
        // so each form has its own row.
        QTest::newRow("keypad +") << int(Qt::Key_Plus) << keypad << u"fonte"_s << 4;
        QTest::newRow("main + as =") << int(Qt::Key_Equal) << 0 << u"fonte"_s << 4;
        QTest::newRow("main + as +") << int(Qt::Key_Plus) << shift << u"fonte"_s << 4;
        QTest::newRow("keypad -") << int(Qt::Key_Minus) << keypad << u"fonte"_s << -4;
        QTest::newRow("main - as -") << int(Qt::Key_Minus) << 0 << u"fonte"_s << -4;
        QTest::newRow("main - as _") << int(Qt::Key_Underscore) << shift << u"fonte"_s << -4;
        QTest::newRow("S") << int(Qt::Key_S) << 0 << u"tom"_s << 1;
        // The modifiers are ignored for this letter, unlike for E, where they decide.
        QTest::newRow("Shift+S raises the key too") << int(Qt::Key_S) << shift << u"tom"_s << 1;
        QTest::newRow("Ctrl+S raises the key too") << int(Qt::Key_S) << ctrl << u"tom"_s << 1;
        QTest::newRow("D") << int(Qt::Key_D) << 0 << u"tom"_s << -1;
        QTest::newRow("C") << int(Qt::Key_C) << 0 << u"cifras"_s << 0;
        // The viewer opens on version 2, whose box the other tests use, and V leads to version 1.
        QTest::newRow("V") << int(Qt::Key_V) << 0 << u"versao"_s << 1;
        QTest::newRow("Enter starts auto-scroll") << int(Qt::Key_Return) << 0 << u"auto"_s << 1;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << u"auto"_s << 1;
        // The row reads the transposition, which is 0 in a new viewer and has to stay so.
        QTest::newRow("X does nothing") << int(Qt::Key_X) << 0 << u"tom"_s << 0;
    }
    void keyRunsItsAction() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, state);
        QFETCH(int, expected);
        auto viewer = openLongSong();
        QTest::keyClick(viewer, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(stateOf(viewer, state), expected);
        // No shortcut in the table may ask the user anything.
        QCOMPARE(prompts->calls().size(), 0);
    }

    void resetKeyAfterRaising() {
        auto viewer = openLongSong();
        QTest::keyClick(viewer, Qt::Key_S);
        // Raised twice, so that a reset to 0 can be told from merely lowering by one.
        QTest::keyClick(viewer, Qt::Key_S);
        QCOMPARE(viewer->Transposicao, 2);
        QTest::keyClick(viewer, Qt::Key_R);
        QCOMPARE(viewer->Transposicao, 0);
    }

    void onlyShiftEEntersEditState_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("edits");
        QTest::newRow("Shift+E") << int(Qt::ShiftModifier) << true;
        QTest::newRow("E") << 0 << false;
        QTest::newRow("Ctrl+E") << int(Qt::ControlModifier) << false;
        // Shift is among the modifiers here, so testing just whether Shift is held would let this
        // through; the combination has to match exactly.
        QTest::newRow("Ctrl+Shift+E") << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("Alt+Shift+E") << int(Qt::AltModifier | Qt::ShiftModifier) << false;
    }
    void onlyShiftEEntersEditState() {
        QFETCH(int, modifiers);
        QFETCH(bool, edits);
        auto viewer = openLongSong();
        QTest::keyClick(viewer, Qt::Key_E, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(viewer->Editando, edits);
        // isVisibleTo asks about the button relative to the viewer, so the answer does not depend
        // on the window itself being on screen.
        QCOMPARE(viewer->cmdSalvar->isVisibleTo(viewer), edits);
    }

    void inEditStateKeysReachTheFocusedControl() {
        auto viewer = openLongSong();
        viewer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        QTest::keyClick(viewer, Qt::Key_E, Qt::ShiftModifier);
        ::RichTextBox* box = viewer->RichTextBox[2];
        box->setFocus();
        QVERIFY(box->hasFocus());
        // Taken after entering edit state, so the comparisons below see nothing but the effect of
        // the keys.
        const QString before = box->Text();
        // Outside edit state this key would raise the transposition. Here it types a letter at the
        // caret, which is at the start of the text.
        QTest::keyClick(box, 'S', Qt::ShiftModifier);
        QCOMPARE(viewer->Transposicao, 0);
        QCOMPARE(box->Text(), u'S' + before);
        // No key is a shortcut in edit state: Esc neither closes nor asks.
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(viewer->isVisible());
        QCOMPARE(prompts->calls().size(), 0);
        // The caret stands after the typed S, so Return breaks the line there, and the text must
        // start with S and CR LF. Auto-scroll, its action outside edit state, must not start.
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!viewer->TimerRolagem->isActive());
        QVERIFY(box->Text().startsWith(u"S\r\n"_s));
        QVERIFY(box->Text().endsWith(before.mid(1)));
    }

    void letterAndArrowsNeverReachTheSongList() {
        const int first = threeSongs();
        auto viewer = openViewer(first);
        viewer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        // The list gets the focus on purpose: it is the control that would otherwise use letters,
        // Down and End to change its selection.
        viewer->cmbLista->setFocus();
        QVERIFY(viewer->cmbLista->hasFocus());
        KeySpy spy;
        // Qt calls the filter installed last before the others on the same object, so a count of 0
        // means the keys were stopped before being offered to the list at all.
        viewer->cmbLista->installEventFilter(&spy);
        QCOMPARE(viewer->cmbLista->ListIndex(), 0);
        QTest::keyClick(viewer->cmbLista, Qt::Key_X);
        QTest::keyClick(viewer->cmbLista, Qt::Key_Down);
        QTest::keyClick(viewer->cmbLista, Qt::Key_End);
        QCOMPARE(spy.presses, 0);
        QCOMPARE(viewer->cmbLista->ListIndex(), 0);
        QCOMPARE(viewer->ID_Musica, double(first));
        // Down and End scrolled the song instead.
        QCOMPARE(viewer->Posicao[2], viewer->RichTextBox[2]->Tag.toDouble());
    }

    void keysInTheOpenSongListAreTheWindowsToo() {
        const int first = threeSongs();
        auto viewer = openViewer(first);
        viewer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        viewer->cmbLista->showPopup();
        QAbstractItemView* list = viewer->cmbLista->view();
        // The popup may take a moment to appear, so its visibility is polled.
        QTRY_VERIFY(list->isVisible());
        // The open list is a separate popup that receives the keys itself. Had it used them, Down
        // and Return would have chosen the second song.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(viewer->cmbLista->ListIndex(), 0);
        QCOMPARE(viewer->ID_Musica, double(first));
        // Down scrolled the song instead.
        QVERIFY(viewer->Posicao[2] > 0);
        viewer->cmbLista->hidePopup();
    }

    void escapeClosesTheWindow() {
        auto viewer = openLongSong();
        QTest::keyClick(viewer, Qt::Key_Escape);
        // The deletion may wait for the event loop, so this polls until the QPointer turns null.
        // Nothing was edited, hence no question.
        QTRY_VERIFY(viewer.isNull());
        QCOMPARE(prompts->calls().size(), 0);
    }

    void enterTogglesAutoScroll() {
        auto viewer = openLongSong();
        QTest::keyClick(viewer, Qt::Key_Return);
        QVERIFY(viewer->TimerRolagem->isActive());
        QVERIFY(viewer->ProgressBarRolagem->isVisible());
        QTest::keyClick(viewer, Qt::Key_Return);
        QVERIFY(!viewer->TimerRolagem->isActive());
        QVERIFY(!viewer->ProgressBarRolagem->isVisible());
    }

    void homeStopsAutoScrollEndAndSpaceDoNot() {
        auto viewer = openLongSong();
        const double largest = viewer->RichTextBox[2]->Tag.toDouble();
        QTest::keyClick(viewer, Qt::Key_Return);
        QTest::keyClick(viewer, Qt::Key_End);
        QCOMPARE(viewer->Posicao[2], largest);
        QVERIFY(viewer->TimerRolagem->isActive());
        // Up goes back 100 from the end, so Space has something to scroll; it covers that distance
        // and is held at the bound again.
        QTest::keyClick(viewer, Qt::Key_Up);
        QTest::keyClick(viewer, Qt::Key_Space);
        QCOMPARE(viewer->Posicao[2], largest);
        QVERIFY(viewer->TimerRolagem->isActive());
        // Home is the one key of these that both moves the song and stops the timer.
        QTest::keyClick(viewer, Qt::Key_Home);
        QCOMPARE(viewer->Posicao[2], 0.0);
        QCOMPARE(viewer->RichTextBox[2]->thumb(), 0);
        QVERIFY(!viewer->TimerRolagem->isActive());
    }

    void fasterFrom150() {
        auto viewer = openLongSong();
        QCOMPARE(delay(viewer), u"150"_s);
        QCOMPARE(gauge(viewer), 4);
        QList<int> gauges;
        QStringList delays;
        // Each press divides the delay by 1.5 and raises the gauge by 1. After twelve presses 150
        // has become about 1.156 with the gauge at 16; the thirteenth would give 0.77 and is held
        // at 1, and the gauge stays put.
        for (int i = 0; i < 14; ++i) {
            QTest::keyClick(viewer, Qt::Key_Right);
            gauges.append(gauge(viewer));
            delays.append(delay(viewer));
        }
        QCOMPARE(gauges, (QList<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 16, 16}));
        QCOMPARE(delays.first(), u"100"_s);
        // The delay is kept as text with 15 significant digits, and this is that text for 100 /
        // 1.5.
        QCOMPARE(delays.at(1), u"66.6666666666667"_s);
        // The leading digits are enough to show that this value is not yet the clamped one.
        QCOMPARE(delays.at(11).left(4), u"1.15"_s);
        QCOMPARE(delays.at(12), u"1"_s);
        QCOMPARE(delays.at(13), u"1"_s);
        // Stopped, the gauge is hidden but follows the keys.
        QVERIFY(!viewer->ProgressBarRolagem->isVisible());
    }

    void slowerFrom150() {
        auto viewer = openLongSong();
        QList<int> gauges;
        QStringList delays;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(viewer, Qt::Key_Left);
            gauges.append(gauge(viewer));
            delays.append(delay(viewer));
        }
        QCOMPARE(gauges, (QList<int>{3, 2, 1, 1}));
        // Each press multiplies by 1.5: 150, 225, 337.5, then 506.25, which is cut to 500. A
        // further press leaves both delay and gauge alone.
        QCOMPARE(delays, (QStringList{u"225"_s, u"337.5"_s, u"500"_s, u"500"_s}));
        // And back.
        QTest::keyClick(viewer, Qt::Key_Right);
        // The way back starts from the clamped value: 500 / 1.5 = 333.33, not the 337.5 passed on
        // the way out, although the gauge shows 2 both times.
        QCOMPARE(gauge(viewer), 2);
        QCOMPARE(delay(viewer).left(6), u"333.33"_s);
    }

    void speedKeysWhileRunningTakeEffectAtATick() {
        auto viewer = openLongSong();
        QTest::keyClick(viewer, Qt::Key_Return);
        QTest::keyClick(viewer, Qt::Key_Right);
        // The key changes the Tag and the gauge, while the running interval waits for the next
        // tick, which reads 150 / 1.5 = 100.
        QCOMPARE(viewer->TimerRolagem->interval(), 150);
        viewer->TimerRolagem_Timer();
        QCOMPARE(viewer->TimerRolagem->interval(), 100);
        QVERIFY(viewer->ProgressBarRolagem->isVisible());
        QCOMPARE(gauge(viewer), 5);
    }
};

// The generated main() finds the private slots through the moc data included below, so a new test
// needs no registration beyond being declared as one.
QTEST_MAIN(tst_VisualizarTeclado)
#include "tst_visualizar_teclado.moc"
