#include "viewer/viewer_layout.h"

using namespace ViewerGeometry;

namespace {

// The places the layout leaves as they were designed.
void placeDesigned(ViewerLayout& l) {
    l.image1 = QRect(120, 120, 240, 240);
    l.lblVersao = QRect(480, 120, 375, 255);
    l.lblTitulo = QRect(headerLeft, 600, 0, 540);
    l.lblTom = QRect(0, 600, 0, 540);
    l.lblReferencia = QRect(0, 675, 0, 435);
    l.lblTemas = QRect(0, 680, 0, 435);

    l.cmdSobe = QRect(0, 0, 330, 330);
    l.cmdTomOriginal = QRect(360, 0, 240, 240);
    l.cmdDesce = QRect(600, 0, 330, 330);
    l.image2 = {QRect(1000, 0, 15, 330), QRect(2205, 0, 15, 330), QRect(2685, 0, 15, 330)};
    l.cmdLetra = QRect(1080, 0, 330, 330);
    l.cmdAumentaFonte = QRect(1440, 0, 330, 330);
    l.cmdDiminuiFonte = QRect(1800, 0, 330, 330);
    l.cmdAutoRolagem = QRect(2270, 0, 330, 330);
    l.cmdAutoRolagem2 = QRect(2280, 0, 330, 330);
    l.progressBarRolagem = QRect(2610, 0, 90, 330);
    l.cmdSalvar = QRect(2760, 0, 330, 330);
    l.cmdEditar = QRect(2760, 0, 330, 330);
    l.cmdDescartar = QRect(3120, 0, 330, 330);
    l.pctLista = QRect(0, 0, songStripWidth, 0);

    l.cmdAnterior = QRect(120, 0, 330, 330);
    l.cmbLista = QRect(600, 0, 7695, 345);
    l.cmdProxima = QRect(8400, 0, 330, 330);
}

QRect corner(int left, int top) {
    return QRect(left, top, cornerSize, cornerSize);
}

} // namespace

ViewerLayout viewerLayout(int screenWidth, int screenHeight) {
    ViewerLayout l;
    placeDesigned(l);

    // 1. The window covers the screen but the task bar.
    l.window = QRect(0, 0, screenWidth, screenHeight - taskbarHeight);
    const int W = l.window.width();
    const int H = l.window.height();

    // 2. Frame.
    l.imgFundoSupEsq = corner(0, frameTop);
    l.imgFundoSup = QRect(l.imgFundoSupEsq.width(), frameTop, W - 2 * cornerSize, edgeThickness);
    l.imgFundoSupDir = corner(l.imgFundoSupEsq.width() + l.imgFundoSup.width(), frameTop);
    l.imgFundoDir = QRect(W - edgeThickness, frameTop + l.imgFundoSupDir.height(), edgeThickness,
                          H - frameTop - l.imgFundoSupDir.height() - cornerSize);
    l.imgFundoInfDir = corner(l.imgFundoSupDir.left(),
                              frameTop + l.imgFundoSupDir.height() + l.imgFundoDir.height());
    l.imgFundoInf =
        QRect(l.imgFundoSup.left(), H - edgeThickness, l.imgFundoSup.width(), edgeThickness);
    l.imgFundoInfEsq = corner(l.imgFundoSupEsq.left(), H - cornerSize);
    l.imgFundoEsq =
        QRect(l.imgFundoSupEsq.left(), l.imgFundoDir.top(), edgeThickness, l.imgFundoDir.height());

    // 3. Song area inside the frame's edges.
    l.pctMusica = QRect(l.imgFundoEsq.width(), l.imgFundoSup.top() + l.imgFundoSup.height(),
                        W - l.imgFundoEsq.width() - l.imgFundoDir.width(),
                        H - frameTop - l.imgFundoSup.height() - l.imgFundoInf.height());

    // 4. Both song boxes fill the song area with a margin on every side.
    l.richTextBox = QRect(boxMargin, boxMargin, l.pctMusica.width() - 2 * boxMargin,
                          l.pctMusica.height() - 2 * boxMargin);

    // 5. Rules.
    l.line1 = QLine(270, 1200, W - 270, 1200);
    l.line2 = QLine(l.line1.x1(), l.line1.y1() - 660, l.line1.x2(), l.line1.y2() - 660);

    // 6. Border lines.
    l.lnSup = QLine(20, 20, W, 20);
    l.lnEsq = QLine(0, 30, 0, H);
    l.lnInf = QLine(30, H - 30, W - 30, H - 30);
    l.lnDir = QLine(W - 30, 30, W - 30, H - 30);

    // 7. Close and minimise images, touching each other at the top right.
    const int buttonTop = borderWidth + 30 - 10;
    l.cmdFechar =
        QRect(W - closeWidth - borderWidth - 30 - 10, buttonTop, closeWidth, buttonHeight);
    l.cmdMinimizar =
        QRect(l.cmdFechar.left() - minimiseWidth, buttonTop, minimiseWidth, buttonHeight);

    // 8. The countdown, right-aligned with the close image.
    l.lblCont = QRect(W - 210 - borderWidth - 30 - 10, 480, 210, 210);

    // 9-10. Button strip, and the song strip at its right end.
    l.pctBotoes = QRect(stripLeft, 120, l.cmdMinimizar.left() - stripLeft - 60, stripHeight);
    l.pctLista =
        QRect(l.pctBotoes.width() - l.pctLista.width(), 0, l.pctLista.width(), stripHeight);

    // 11. Tops in the strips: the small original-key image stands 60 lower.
    l.cmdTomOriginal.moveTop(60);
    return l;
}
