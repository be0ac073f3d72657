#pragma once
// The viewer's geometry in twips, worked out from the screen's size alone (no widgets), so that
// the layout of any screen can be computed and checked without a window. Rectangles are
// (left, top, width, height) in the coordinates of the control's container; lines are their two
// end points.
#include <QLine>
#include <QRect>
#include <array>

namespace ViewerGeometry {
// Left free at the screen's bottom for the task bar.
constexpr int taskbarHeight = 480;
constexpr int frameTop = 1240;
constexpr int cornerSize = 390;
constexpr int edgeThickness = 270;
constexpr int boxMargin = 120;
// A border line's width, which enters the sums below unconverted, as twips.
constexpr int borderWidth = 3;
constexpr int closeWidth = 630;
constexpr int minimiseWidth = 390;
constexpr int buttonHeight = 270;
constexpr int stripLeft = 960;
constexpr int stripHeight = 375;
constexpr int songStripWidth = 8895;
// The header labels stand on one line from here, this far apart.
constexpr int headerLeft = 240;
constexpr int headerGap = 120;
} // namespace ViewerGeometry

struct ViewerLayout {
    // The form, in screen coordinates.
    QRect window;

    // Frame pictures (form).
    QRect imgFundoSupEsq, imgFundoSup, imgFundoSupDir, imgFundoDir;
    QRect imgFundoInfDir, imgFundoInf, imgFundoInfEsq, imgFundoEsq;

    // Song area (form) and the two song boxes inside it, which share one place.
    QRect pctMusica;
    QRect richTextBox;

    // Rules and border lines (form).
    QLine line1, line2;
    QLine lnSup, lnEsq, lnInf, lnDir;

    // Close and minimise images, the countdown label, the button strip (form).
    QRect cmdFechar, cmdMinimizar, lblCont, pctBotoes;

    // Designed places in the form; the header labels' Left is set by the header.
    QRect image1, lblVersao;
    QRect lblTitulo, lblTom, lblReferencia, lblTemas; // width 0: sized to their text

    // Button strip contents; each twin shares its image's place.
    QRect cmdSobe, cmdTomOriginal, cmdDesce, cmdLetra, cmdAumentaFonte, cmdDiminuiFonte;
    QRect cmdAutoRolagem, cmdAutoRolagem2, progressBarRolagem, cmdSalvar, cmdEditar, cmdDescartar;
    std::array<QRect, 3> image2;
    QRect pctLista;

    // Song strip contents.
    QRect cmdAnterior, cmbLista, cmdProxima;
};

// The layout for a screen of the given size in twips.
ViewerLayout viewerLayout(int screenWidth, int screenHeight);
