// The viewer's scrolling: kept positions and their bounds, automatic scrolling with its timer,
// the delay taken from the timer's Tag, and the song boxes' focus guard and read-only state.
#include "platform/clickable_label.h"
#include "platform/scripted_prompt.h"
#include "support/test_database.h"
#include "tst_visualizar_support.h"
#include "viewer/rolagem.h"
#include "viewer/view_controls.h"

#include <QClipboard>
#include <QMimeData>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;
using namespace viewer_test;

// Opens a real viewer on a song in a test database and compares two numbers after each action: the
// position the viewer keeps as a double in Posicao, and the whole number the box reports through
// thumb(). The upper bound travels as text in the box's Tag, and the timer's delay as text in the
// timer's Tag, so the tests read or overwrite those to steer the viewer. Ticks are mostly run by
// calling TimerRolagem_Timer() directly, which keeps the results independent of the clock; one
// test waits for the real timer.
class tst_VisualizarRolagem : public ViewerTest {
    Q_OBJECT

    static int largest(frmVisualizar* viewer) { return viewer->RichTextBox[2]->Tag.toInt(); }
    // At the position the song's last line has just come into view; the box goes back to its top.
    static bool endJustInView(::RichTextBox* box, int position) {
        // An end cursor stands for the last line, so its rectangle tells where that line lies in
        // the view.
        QTextCursor end(box->document());
        end.movePosition(QTextCursor::End);
        box->setThumb(position);
        // The rectangle is relative to the viewport and moves with the scroll, so it has to be
        // read between the two setThumb calls.
        const int bottom = box->cursorRect(end).bottom();
        const int height = box->viewport()->height();
        box->setThumb(0);
        // The last line's bottom must fall within one line height of the view's lower edge. With a
        // view of 400 and a line of 16, bottoms from 385 to 400 pass; a position too small gives
        // more than 400, one too large gives 384 or less.
        return bottom <= height && bottom > height - box->fontMetrics().height() &&
               box->thumb() == 0;
    }

private slots:
    // Qt Test runs init and cleanup around each data row too, so no row sees the database or
    // viewer of the one before.
    void init() { startViewerTest(); }
    void cleanup() { finishViewerTest(); }

    void largestPositionIsMeasuredAtTheBoxSize() {
        auto viewer = openLongSong();
        ::RichTextBox* box = viewer->RichTextBox[2];
        // Measured while loading, before the window was on screen: the same as measured now.
        QVERIFY(largest(viewer) > 0);
        QCOMPARE(largest(viewer), Funcoes::Rolagem_Maxima(box));
        // The kept position may run up to this bound, so it must not exceed what the box itself
        // can scroll to.
        QVERIFY(largest(viewer) <= box->maximumThumb());
        QVERIFY(endJustInView(box, largest(viewer)));
        QCOMPARE(viewer->Posicao[2], 0.0);
        // A bigger font makes the song longer.
        const int before = largest(viewer);
        // The bound is measured again on a font change. The old one has to be copied first,
        // because largest() reads the Tag afresh at each call.
        viewer->Aumenta_Fonte();
        QVERIFY(largest(viewer) > before);
        QVERIFY(endJustInView(box, largest(viewer)));
    }

    void shortSongStaysAtTheTop_data() {
        // The keys are stored as int, and the rows cast to match, because QFETCH needs exactly the
        // column's declared type.
        QTest::addColumn<int>("key");
        QTest::newRow("Down") << int(Qt::Key_Down);
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("End") << int(Qt::Key_End);
    }
    void shortSongStaysAtTheTop() {
        QFETCH(int, key);
        // Two lines fit in the box, so the bound is 0 and each of the three keys is held at the
        // top.
        auto viewer = openViewer(db->addSong(u"Curta"_s, u"R"_s, u"C\r\nLetra"_s));
        QCOMPARE(viewer->RichTextBox[2]->Tag, u"0"_s);
        QTest::keyClick(viewer, Qt::Key(key));
        QCOMPARE(viewer->Posicao[2], 0.0);
        QCOMPARE(viewer->RichTextBox[2]->thumb(), 0);
    }

    void autoScrollOnAShortSongStopsAtItsFirstTick() {
        auto viewer = openViewer(db->addSong(u"Curta"_s, u"R"_s, u"C\r\nLetra"_s));
        viewer->Auto_Rolagem(true);
        // Starting does not look at whether there is anything to scroll; the tick finds the
        // position already at its bound of 0 and stops the timer.
        QVERIFY(viewer->TimerRolagem->isActive());
        viewer->TimerRolagem_Timer();
        QVERIFY(!viewer->TimerRolagem->isActive());
        QCOMPARE(viewer->Posicao[2], 0.0);
    }

    void boundsOfTheKeptPosition() {
        auto viewer = openLongSong();
        // A step is 100, so going up from 30 would give -70 and is held at 0.
        viewer->Posicao[2] = 30;
        QCOMPARE(viewer->Sobe_Rolagem(), 0.0);
        // Overwriting the Tag gives a round bound: 950 + 100 = 1050 is cut to 1000. It also shows
        // that the step takes its bound from the Tag.
        viewer->RichTextBox[2]->Tag = u"1000"_s;
        viewer->Posicao[2] = 950;
        QCOMPARE(viewer->Desce_Rolagem(), 1000.0);
        QCOMPARE(viewer->Posicao[2], 1000.0);
        // Only the shown version's position moves.
        QCOMPARE(viewer->Posicao[1], 0.0);
    }

    void keysScrollTheShownBox() {
        auto viewer = openLongSong();
        ::RichTextBox* box = viewer->RichTextBox[2];
        QTest::keyClick(viewer, Qt::Key_Down);
        QCOMPARE(viewer->Posicao[2], 100.0);
        QCOMPARE(box->thumb(), 100);
        // Down and Up are the same size: 100 to 200 and back to 100.
        QTest::keyClick(viewer, Qt::Key_Down);
        QTest::keyClick(viewer, Qt::Key_Up);
        QCOMPARE(box->thumb(), 100);
        QTest::keyClick(viewer, Qt::Key_End);
        QCOMPARE(viewer->Posicao[2], double(largest(viewer)));
        QCOMPARE(box->thumb(), largest(viewer));
        QTest::keyClick(viewer, Qt::Key_Home);
        QCOMPARE(viewer->Posicao[2], 0.0);
        QCOMPARE(box->thumb(), 0);
        // Each rendering goes back to the top.
        QTest::keyClick(viewer, Qt::Key_Space);
        // The box must have left the top here, or the check for 0 after the new rendering would
        // prove nothing.
        QVERIFY(box->thumb() > 0);
        viewer->Sobe_Tom();
        QCOMPARE(viewer->Posicao[2], 0.0);
        QCOMPARE(box->thumb(), 0);
    }

    // A wheel step outside edit state moves the kept position by what the box would have
    // scrolled, so the keys and auto-scroll go on from where the wheel left.
    void wheelMovesTheKeptPosition_data() {
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<QPoint>("pixels");
        QTest::addColumn<int>("steps"); // in the box's wheel unit, lines x single step; or pixels
        // A step of -1 is just a mark that the distance is to be worked out from the angle; a
        // positive step is the expected distance in pixels.
        QTest::newRow("one notch down") << QPoint(0, -120) << QPoint() << -1;
        QTest::newRow("half a notch down") << QPoint(0, -60) << QPoint() << -1;
        // Both an angle and pixels are given, and the pixels must win: the position moves by 37,
        // not by a full notch.
        QTest::newRow("touchpad pixels down") << QPoint(0, -120) << QPoint(0, -37) << 37;
    }
    void wheelMovesTheKeptPosition() {
        QFETCH(QPoint, angle);
        QFETCH(QPoint, pixels);
        QFETCH(int, steps);
        auto viewer = openLongSong();
        ::RichTextBox* box = viewer->RichTextBox[2];
        const double notch =
            QApplication::wheelScrollLines() * box->verticalScrollBar()->singleStep();
        // With 3 lines per notch and a single step of 20 a notch is 60, so an angle of -120 gives
        // 60 and -60 gives 30.
        const double moved = steps < 0 ? notch * -angle.y() / 120.0 : steps;
        auto wheel = [&](QPoint a, QPoint p) {
            // The event goes to the viewport, where a scroll area receives its wheel input, and
            // sendEvent returns after it is handled, so the position can be checked at once.
            const QPointF at = box->viewport()->rect().center();
            QWheelEvent event(at, box->viewport()->mapToGlobal(at), p, a, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box->viewport(), &event);
        };
        wheel(angle, pixels);
        QCOMPARE(viewer->Posicao[2], moved);
        // The kept position holds the fraction and the box gets it rounded: 22.5 would be kept as
        // it is and shown at 23.
        QCOMPARE(box->thumb(), qRound(moved));
        QTest::keyClick(viewer, Qt::Key_Down);
        QCOMPARE(viewer->Posicao[2], moved + 100);
        QCOMPARE(box->thumb(), qRound(moved + 100));
        // A tick adds 1 to the kept position, even when called with the timer stopped, so the
        // total is now the wheel's distance plus 100 plus 1.
        viewer->TimerRolagem_Timer();
        QCOMPARE(box->thumb(), qRound(moved + 101));
        // Back up past the top: the position stops at 0.
        for (int i = 0; i < 10; ++i)
            wheel(-angle, -pixels);
        // In the touchpad row the position was 37 + 100 + 1 = 138, and ten steps back ask for 370,
        // well past the top.
        QCOMPARE(viewer->Posicao[2], 0.0);
        QCOMPARE(box->thumb(), 0);
    }

    // In edit state the wheel scrolls the box itself, as in any text box.
    void wheelInEditStateIsTheBoxs() {
        auto viewer = openLongSong();
        ::RichTextBox* box = viewer->RichTextBox[2];
        viewer->cmdEditar_Click();
        const QPointF at = box->viewport()->rect().center();
        QWheelEvent event(at, box->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box->viewport(), &event);
        QVERIFY(box->thumb() > 0);
        // The kept position stays behind, since the wheel did not go through the viewer's own
        // scrolling.
        QCOMPARE(viewer->Posicao[2], 0.0);
    }

    void positionsBeyondSixteenBits() {
        auto viewer = openViewer(db->addSong(u"Muito longa"_s, u"R"_s, longSong(1600)));
        for (int i = 0; i < 4; ++i)
            viewer->Aumenta_Fonte();
        // 32767 is the largest signed 16-bit number. The song must be longer than that, or the
        // checks below would also pass with positions cut to 16 bits.
        QVERIFY(largest(viewer) > 32767);
        QTest::keyClick(viewer, Qt::Key_End);
        QCOMPARE(viewer->RichTextBox[2]->thumb(), largest(viewer));
        QTest::keyClick(viewer, Qt::Key_Up);
        QCOMPARE(viewer->RichTextBox[2]->thumb(), largest(viewer) - 100);
    }

    void autoScrollStopsAtTheEnd() {
        auto viewer = openLongSong();
        // One short of the end takes two ticks: the first moves onto the bound and leaves the
        // timer running, the second finds nothing left and stops it.
        viewer->Posicao[2] = largest(viewer) - 1;
        viewer->Auto_Rolagem(true);
        viewer->TimerRolagem_Timer();
        QCOMPARE(viewer->Posicao[2], double(largest(viewer)));
        QCOMPARE(viewer->RichTextBox[2]->thumb(), largest(viewer));
        QVERIFY(viewer->TimerRolagem->isActive());
        viewer->TimerRolagem_Timer();
        QVERIFY(!viewer->TimerRolagem->isActive());
        QCOMPARE(viewer->Posicao[2], double(largest(viewer)));
        QVERIFY(viewer->cmdAutoRolagem->isVisible());
        QVERIFY(!viewer->cmdAutoRolagem2->isVisible());
        QVERIFY(!viewer->ProgressBarRolagem->isVisible());
    }

    void delayIsTakenFromTheTagAtEveryTick_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("interval");
        QTest::newRow("150 / 1.5 / 1.5") << u"66.6666666666667"_s << 67;
        QTest::newRow("1.5 rounds up to even") << u"1.5"_s << 2;
        QTest::newRow("2.5 rounds down to even") << u"2.5"_s << 2;
        QTest::newRow("whole") << u"150"_s << 150;
        // Halves go to the even neighbour, so 337.5 gives 338, as ordinary rounding would. Of
        // these rows the 2.5 one tells the two apart, because rounding half up would give 3.
        QTest::newRow("337.5") << u"337.5"_s << 338;
    }
    void delayIsTakenFromTheTagAtEveryTick() {
        QFETCH(QString, tag);
        QFETCH(int, interval);
        auto viewer = openLongSong();
        viewer->Auto_Rolagem(true);
        // Changed after the start, so the timer is still running on the initial 150.
        viewer->TimerRolagem->Tag = tag;
        // The running interval changes only when a tick fires.
        QCOMPARE(viewer->TimerRolagem->interval(), 150);
        viewer->TimerRolagem_Timer();
        QCOMPARE(viewer->TimerRolagem->interval(), interval);
        QCOMPARE(viewer->Posicao[2], 1.0);
    }

    void startAndStopImages() {
        auto viewer = openLongSong();
        QCOMPARE(viewer->ProgressBarRolagem->value(), 4);
        QVERIFY(!viewer->ProgressBarRolagem->isVisible());
        QTest::mouseClick(viewer->cmdAutoRolagem, Qt::LeftButton);
        QVERIFY(viewer->TimerRolagem->isActive());
        QVERIFY(viewer->ProgressBarRolagem->isVisible());
        QVERIFY(!viewer->cmdAutoRolagem->isVisible());
        QVERIFY(viewer->cmdAutoRolagem2->isVisible());
        // The two images share one place and swap visibility, so a second click on the same spot
        // stops what the first one started.
        QCOMPARE(viewer->cmdAutoRolagem2->pos(), viewer->cmdAutoRolagem->pos());
        // Any value other than the initial 4 would do; it lets a kept gauge be told from one that
        // was reset.
        viewer->ProgressBarRolagem->setValue(9);
        QTest::mouseClick(viewer->cmdAutoRolagem2, Qt::LeftButton);
        QVERIFY(!viewer->TimerRolagem->isActive());
        QVERIFY(viewer->cmdAutoRolagem->isVisible());
        QVERIFY(!viewer->cmdAutoRolagem2->isVisible());
        // Stopping and starting again keeps the gauge.
        viewer->Auto_Rolagem(true);
        QCOMPARE(viewer->ProgressBarRolagem->value(), 9);
        // Every rendering stops it.
        viewer->Mostra_Cifra();
        QVERIFY(!viewer->TimerRolagem->isActive());
    }

    void timerScrollsWhileItRuns() {
        auto viewer = openLongSong();
        viewer->TimerRolagem->Tag = u"5"_s;
        QSignalSpy ticks(viewer->TimerRolagem, &QTimer::timeout);
        viewer->Auto_Rolagem(true);
        QVERIFY(ticks.wait(2000));
        // More than one tick may have run by the time the wait returns, so this is a lower bound.
        // Ticks add whole numbers, which makes the int conversion below exact.
        QVERIFY(viewer->Posicao[2] >= 1.0);
        QCOMPARE(viewer->RichTextBox[2]->thumb(), int(viewer->Posicao[2]));
    }

    void boxPassesTheFocusOnOutsideEditState() {
        auto viewer = openLongSong();
        viewer->activateWindow();
        // Focus is given to widgets of the active window, so without this wait the focus checks
        // could fail for reasons unrelated to the viewer.
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        ::RichTextBox* box = viewer->RichTextBox[2];
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(box->hasFocus() == false);
        // Outside edit state a click on the song leaves the focus on the song list.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(viewer->cmbLista));

        viewer->cmdEditar_Click();
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(box->hasFocus());
        // The click put the caret somewhere near the first line; Ctrl+Home moves it to the very
        // start, so the typed text lands before the first chord.
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(box, u"Oi "_s);
        QVERIFY(box->Text().startsWith(u"Oi C   G"_s));
    }

    void boxesCannotBeChangedOutsideEditState() {
        auto viewer = openViewer(db->addSong(u"T"_s, u"R"_s, u"C\r\nLetra"_s));
        ::RichTextBox* box = viewer->RichTextBox[2];
        // The text is compared after three ways of inserting without typing: a paste, a drop and a
        // middle click.
        const QString before = box->Text();
        QVERIFY(box->isReadOnly());
        QApplication::clipboard()->setText(u"colado"_s);
        box->paste();
        QCOMPARE(box->Text(), before);

        QMimeData data;
        data.setText(u"solto"_s);
        // A drop follows a drag entering the widget, so the enter event is sent first, as in a
        // real drag.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(box->viewport(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(box->viewport(), &drop);
        QCOMPARE(box->Text(), before);

        // Not all platforms have a selection clipboard, which is where a middle click pastes from.
        // The click is sent regardless.
        if (QApplication::clipboard()->supportsSelection())
            QApplication::clipboard()->setText(u"meio"_s, QClipboard::Selection);
        QTest::mouseClick(box->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
        QCOMPARE(box->Text(), before);

        // In edit state the box takes a paste.
        viewer->cmdEditar_Click();
        // The clipboard still holds the text refused earlier, so its arrival now shows that the
        // edit state decides, not an empty clipboard.
        QVERIFY(!box->isReadOnly());
        box->paste();
        QVERIFY(box->Text().contains(u"colado"_s));
    }
};

// Supplies main() with an application object. The moc include after it is needed because a
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_VisualizarRolagem)
#include "tst_visualizar_rolagem.moc"
