// The viewer's layout in twips, computed from the screen's size alone.
#include "viewer/viewer_layout.h"

#include <QTest>

// Calls viewerLayout with a screen width and height and compares the rectangles and lines it
// returns, first as plain numbers for one screen, then as formulas over several sizes. Everything
// is in twips, 15 to a pixel in these screens, so 1920 x 1080 is 28800 x 16200. No state passes
// between the tests.
class tst_ViewerLayout : public QObject {
    Q_OBJECT

private slots:
    void screen1024x768() {
        // 15360 x 11520 twips: a 1024 x 768 screen.
        const ViewerLayout l = viewerLayout(15360, 11520);
        // The window is 480 twips shorter than the screen: 11520 - 480 = 11040.
        QCOMPARE(l.window, QRect(0, 0, 15360, 11040));
        QCOMPARE(l.pctMusica, QRect(270, 1510, 14820, 9260));
        QCOMPARE(l.richTextBox, QRect(120, 120, 14580, 9020));
        QCOMPARE(l.cmdFechar, QRect(14687, 23, 630, 270));
        QCOMPARE(l.cmdMinimizar, QRect(14297, 23, 390, 270));
        QCOMPARE(l.pctBotoes, QRect(960, 120, 13277, 375));
        // Left is 15360 - 10978 = 4382, and 4382 + 8895 = 13277, the width of pctBotoes.
        QCOMPARE(l.pctLista, QRect(4382, 0, 8895, 375));
        // Shares its right edge with cmdFechar, at 14687 + 630 = 15317.
        QCOMPARE(l.lblCont, QRect(14687 + 630 - 210, 480, 210, 210));
    }

    void frame_data() {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("screenHeight");
        QTest::newRow("1024x768") << 15360 << 11520;
        QTest::newRow("1920x1080") << 28800 << 16200;
        QTest::newRow("800x600") << 12000 << 9000;
    }
    void frame() {
        QFETCH(int, screenWidth);
        QFETCH(int, screenHeight);
        const ViewerLayout l = viewerLayout(screenWidth, screenHeight);
        const int W = screenWidth;
        // Height of the window, not of the screen; the lower pieces are measured up from it.
        const int H = screenHeight - 480;
        QCOMPARE(l.imgFundoSupEsq, QRect(0, 1240, 390, 390));
        QCOMPARE(l.imgFundoSupDir, QRect(W - 390, 1240, 390, 390));
        QCOMPARE(l.imgFundoInfEsq, QRect(0, H - 390, 390, 390));
        QCOMPARE(l.imgFundoInfDir, QRect(W - 390, H - 390, 390, 390));
        // Fills the gap between the two 390-wide corners: 390 + (W - 780) + 390 = W.
        QCOMPARE(l.imgFundoSup, QRect(390, 1240, W - 780, 270));
        QCOMPARE(l.imgFundoInf, QRect(390, H - 270, W - 780, 270));
        // Starts under the upper corner, 1240 + 390 = 1630, and ends at 1630 + H - 2020 = H - 390,
        // where the lower corner begins.
        QCOMPARE(l.imgFundoEsq, QRect(0, 1630, 270, H - 2020));
        QCOMPARE(l.imgFundoDir, QRect(W - 270, 1630, 270, H - 2020));
        // Fits inside the 270-thick edges: top 1240 + 270 = 1510, bottom 1510 + H - 1780 = H -
        // 270.
        QCOMPARE(l.pctMusica, QRect(270, 1510, W - 540, H - 1780));
        QCOMPARE(l.line1, QLine(270, 1200, W - 270, 1200));
        QCOMPARE(l.line2, QLine(270, 540, W - 270, 540));
        QCOMPARE(l.lnSup, QLine(20, 20, W, 20));
        QCOMPARE(l.lnEsq, QLine(0, 30, 0, H));
        QCOMPARE(l.lnInf, QLine(30, H - 30, W - 30, H - 30));
        QCOMPARE(l.lnDir, QLine(W - 30, 30, W - 30, H - 30));
        // The minimise image touches the close image; the song strip ends at the strip's end.
        QCOMPARE(l.cmdMinimizar.left() + l.cmdMinimizar.width(), l.cmdFechar.left());
        // Edges are summed because QRect::right() gives left() + width() - 1, one less than the
        // place where a neighbour starts.
        QCOMPARE(l.pctLista.left() + l.pctLista.width(), l.pctBotoes.width());
    }

    void songStripLeft_data() {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("left");
        QTest::newRow("starts at the strip's left end") << 10978 << 0;
        // The left is not held at 0: 10000 - 10978 = -978.
        QTest::newRow("narrower: covers the buttons") << 10000 << -978;
        QTest::newRow("wider") << 11978 << 1000;
    }
    void songStripLeft() {
        QFETCH(int, screenWidth);
        QFETCH(int, left);
        QCOMPARE(viewerLayout(screenWidth, 9000).pctLista.left(), left);
    }

    void designedPlaces() {
        const ViewerLayout l = viewerLayout(15360, 11520);
        QCOMPARE(l.cmdTomOriginal, QRect(360, 60, 240, 240));
        QCOMPARE(l.cmdSobe, QRect(0, 0, 330, 330));
        QCOMPARE(l.cmdAutoRolagem, QRect(2270, 0, 330, 330));
        // Begins 10 twips after cmdAutoRolagem ends: 2270 + 330 + 10 = 2610.
        QCOMPARE(l.progressBarRolagem, QRect(2610, 0, 90, 330));
        QCOMPARE(l.cmbLista, QRect(600, 0, 7695, 345));
        QCOMPARE(l.cmdProxima, QRect(8400, 0, 330, 330));
        QCOMPARE(l.lblTitulo.left(), 240);
    }
};

QTEST_APPLESS_MAIN(tst_ViewerLayout)
#include "tst_viewer_layout.moc"
