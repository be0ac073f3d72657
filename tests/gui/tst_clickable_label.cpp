// The clickable label that the catalogue and the viewer share: what makes a click, and its text.
#include "platform/clickable_label.h"
#include "platform/units.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Sends simulated mouse events to a ClickableLabel and checks which of them run its handlers, and
// that its text is shown as typed. The click cases run as a table, each row with its own window,
// label and counter. The other tests build their own label too, so no state passes between tests.
class tst_ClickableLabel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs click() once for each row added here and looks the columns up by name, so they
    // must match the QFETCH names.
    void click_data() {
        QTest::addColumn<QPoint>("pressAt");   // (-1, -1): no press
        QTest::addColumn<QPoint>("releaseAt"); // where the button goes up
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("clicks");
        const QPoint inside(10, 5);
        const QPoint outside(200, 5);
        const QPoint none(-1, -1);
        const int left = int(Qt::LeftButton);
        QTest::newRow("press and release inside") << inside << inside << left << true << 1;
        QTest::newRow("released outside") << inside << outside << left << true << 0;
        QTest::newRow("a release with no press on it") << none << inside << left << true << 0;
        QTest::newRow("right button") << inside << inside << int(Qt::RightButton) << true << 0;
        QTest::newRow("disabled") << inside << inside << left << false << 0;
    }
    void click() {
        QFETCH(QPoint, pressAt);
        QFETCH(QPoint, releaseAt);
        QFETCH(int, button);
        QFETCH(bool, enabled);
        QFETCH(int, clicks);
        QWidget window;
        auto* label = new ClickableLabel(u"Tudo"_s, &window);
        // At 96 dpi a pixel is 15 twips, so the label is 60 by 20 pixels: x = 10 falls on it, x =
        // 200 past its right edge.
        label->setTwipsGeometry(QRect(150, 150, 900, 300));
        QCOMPARE(label->geometry(), twipsRect(150, 150, 900, 300));
        label->setEnabled(enabled);
        int clicked = 0;
        label->onClick = [&] { ++clicked; };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto mouse = Qt::MouseButton(button);
        if (pressAt.x() >= 0)
            QTest::mousePress(label, mouse, {}, pressAt);
        QTest::mouseRelease(label, mouse, {}, releaseAt);
        QCOMPARE(clicked, clicks);
    }

    void textIsPlain() {
        // Qt's automatic text format would take this string for rich text and hide the tags.
        ClickableLabel label(u"<b>Dó</b> & Ré"_s);
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QCOMPARE(label.text(), u"<b>Dó</b> & Ré"_s);
    }

    void mouseMoveRunsItsHandler() {
        QWidget window;
        auto* label = new ClickableLabel(u"A"_s, &window);
        label->resize(40, 20);
        // Without tracking, Qt delivers move events only while a button is held.
        label->setMouseTracking(true);
        int moves = 0;
        label->onMouseMove = [&] { ++moves; };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseMove(label, QPoint(5, 5));
        QTest::mouseMove(label, QPoint(15, 5));
        QVERIFY(moves >= 1);
    }
};

QTEST_MAIN(tst_ClickableLabel)
#include "tst_clickable_label.moc"
