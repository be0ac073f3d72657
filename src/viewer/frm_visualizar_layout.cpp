// The viewer's controls, their artwork and designed look, and Confugura_Posicao, which places
// them over the screen from the layout computed in twips.
#include "viewer/frm_visualizar.h"

#include "platform/clickable_label.h"
#include "platform/colour.h"
#include "platform/combo_box.h"
#include "platform/fonts.h"
#include "platform/guard.h"
#include "platform/units.h"
#include "sheet/rich_text_box.h"
#include "viewer/view_controls.h"
#include "viewer/viewer_layout.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace {

// Creates the viewer's widgets, ties clicks and timers to its actions, and places everything for
// the screen size. createControls builds the parts, parents before children, and keeps them in
// member pointers; connectControls and Confugura_Posicao then use those pointers, so both must run
// after it. Placement takes rectangles in twips from viewerLayout and converts them when they are
// applied. The size comes from the primary screen unless screenOverride holds a non-empty one.
QSize screenOverride;

// Colours are written blue, green, red: 0x0000FF is red and 0xFF8080 a light blue. Both text roles
// are set because widgets differ in the role they paint with; the rest of the palette is kept.
void setTextColour(QWidget* widget, unsigned int bbggrr) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, windowsColour(bbggrr));
    palette.setColor(QPalette::Text, windowsColour(bbggrr));
    widget->setPalette(palette);
}

// A plain child widget lets its parent show through unless auto-fill is on, so the palette colour
// alone would not be seen.
void setWhiteBackground(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, windowsColour(0xFFFFFF));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

// The override wins whole or not at all: a QSize with a zero or negative side counts as empty, so
// a default one falls through to the real screen. With no screen, 1024 by 768 pixels is assumed.
QSize frmVisualizar::screenSizeTwips() {
    if (!screenOverride.isEmpty())
        return screenOverride;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize(1024, 768);
    return QSize(pixelsToTwips(size.width()), pixelsToTwips(size.height()));
}

// Holds for all later size queries until an empty size is set. A window already placed moves only
// when Confugura_Posicao runs again, and screenOrigin still follows the real screen.
void frmVisualizar::setScreenSizeTwips(const QSize& twips) {
    screenOverride = twips;
}

// In pixels, unlike the size, so it is added only after the window rectangle has been converted
// from twips. On a desktop of several monitors it need not be (0, 0).
QPoint frmVisualizar::screenOrigin() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().topLeft() : QPoint();
}

// The asset name doubles as the object name, from which makeTwin derives its own. Scaling lets the
// picture fill whatever rectangle the layout gives it later; the parent owns the label.
ClickableLabel* frmVisualizar::makeImage(QWidget* parent, const QString& asset,
                                         const QString& tip) {
    auto* image = new ClickableLabel(parent);
    image->setObjectName(asset);
    image->setPixmap(assetPixmap(asset));
    image->setScaledContents(true);
    image->setToolTip(tip);
    return image;
}

ClickableLabel* frmVisualizar::makeTwin(ClickableLabel* image) {
    // The twin lies where its image lies and takes no click.
    auto* twin = new ClickableLabel(image->parentWidget());
    // The image vw_sobe, for one, gets the twin vw_sobe2. The grey picture is made from the pixmap
    // the image has at this moment, so a later change to the image would not reach its twin.
    twin->setObjectName(image->objectName() + u'2');
    twin->setPixmap(greyedPixmap(image->pixmap()));
    twin->setScaledContents(true);
    twin->hide();
    return twin;
}

// Only the width follows the text; the height and top left corner stay as placed. It has to be
// called again after a change of text or font.
void frmVisualizar::sizeToText(ClickableLabel* label) {
    label->resize(label->sizeHint().width(), label->height());
}

// The order matters: the song strip is a child of the button strip, and the tab order needs both
// boxes and the song list. The font is set on the window first so that children without their own
// inherit it.
void frmVisualizar::createControls() {
    setWhiteBackground(this);
    setFont(calibriFont(11.25));
    createFrame();
    createHeader();
    createButtonStrip();
    createSongStrip();

    // The working delay is the text in Tag, which changeSpeed rewrites and each tick turns into
    // the next interval; the interval set here serves only until the first tick. Neither timer is
    // started here.
    TimerRolagem = new TaggedTimer(this);
    TimerRolagem->setInterval(150);
    TimerRolagem->Tag = u"150"_s;
    tmrContador = new QTimer(this);
    tmrContador->setInterval(1000);

    // Outside edit state focus passes from the boxes on to the song list.
    setTabOrder(RichTextBox[1], RichTextBox[2]);
    setTabOrder(RichTextBox[2], cmbLista);
}

void frmVisualizar::createFrame() {
    // Clockwise from the top left corner. Confugura_Posicao lists its rectangles in the same order
    // and pairs them by index, so a change to one list must be made in both. Being created first,
    // these pictures lie beneath the window's later children.
    const std::array<QString, 8> assets = {
        u"vw_fundo_sup_esq"_s, u"vw_fundo_sup"_s, u"vw_fundo_sup_dir"_s, u"vw_fundo_dir"_s,
        u"vw_fundo_inf_dir"_s, u"vw_fundo_inf"_s, u"vw_fundo_inf_esq"_s, u"vw_fundo_esq"_s};
    for (std::size_t i = 0; i < assets.size(); ++i)
        imgFundo[i] = makeImage(this, assets[i], QString());

    pctMusica = new QWidget(this);
    pctMusica->setObjectName(u"pctMusica"_s);
    setWhiteBackground(pctMusica);
    // The boxes use indexes 1 and 2, matching the song's versions, and leave slot 0 unused. They
    // start hidden and read-only: cmbLista_Click shows the current one, and Muda_Status_Edicao
    // unlocks both for editing.
    for (int index = 1; index <= 2; ++index) {
        auto* box = new ::RichTextBox(pctMusica);
        box->setObjectName(u"RichTextBox%1"_s.arg(index));
        box->Index = index;
        box->setReadOnly(true);
        box->setAcceptDrops(false);
        box->setFrameShape(QFrame::NoFrame);
        box->setBackColor(0xFFFFFF);
        box->hide();
        RichTextBox[std::size_t(index)] = box;
    }

    Line1 = new LineControl(this);
    Line1->hide();
    Line2 = new LineControl(this);
    Line2->setColour(0xE0E0E0);
    // The four border lines get their colour, width and place in Confugura_Posicao.
    lnSup = new LineControl(this);
    lnEsq = new LineControl(this);
    lnInf = new LineControl(this);
    lnDir = new LineControl(this);

    cmdFechar = makeImage(this, u"vw_fechar"_s, QString());
    cmdMinimizar = makeImage(this, u"vw_minimizar"_s, QString());
}

void frmVisualizar::createHeader() {
    Image1 = makeImage(this, u"vw_icone"_s, QString());

    lblVersao = new ClickableLabel(this);
    lblVersao->setObjectName(u"lblVersao"_s);
    lblVersao->setFont(calibriFont(11.25, true));
    lblVersao->setToolTip(u"Clique aqui para mudar a versão da música (V)"_s);

    // Shared look of the header labels. lblVersao is made apart because it has a tip and keeps the
    // default text colour.
    auto header = [this](const QString& name, const QFont& font, unsigned int colour) {
        auto* label = new ClickableLabel(this);
        label->setObjectName(name);
        label->setFont(font);
        setTextColour(label, colour);
        return label;
    };
    lblTitulo = header(u"lblTitulo"_s, calibriFont(21.75, true), 0x000000);
    lblTom = header(u"lblTom"_s, calibriFont(21.75, true), 0x0000FF);
    lblReferencia = header(u"lblReferencia"_s, calibriFont(18), 0x808080);
    lblTemas = header(u"lblTemas"_s, calibriFont(18), 0xFF8080);
    lblCont = header(u"lblCont"_s, consolasFont(9), 0xE0E0E0);
    // The same number from which tmrContador_Timer starts its count afresh.
    lblCont->setText(u"10"_s);
}

// Each image is followed by its twin, which gets the same rectangle and so lies on top. Whoever
// shows one must hide the other, as Muda_Status_Edicao does when editing starts or ends.
void frmVisualizar::createButtonStrip() {
    pctBotoes = new QWidget(this);
    pctBotoes->setObjectName(u"pctBotoes"_s);

    cmdSobe = makeImage(pctBotoes, u"vw_sobe"_s, u"Sobe o Tom (S)"_s);
    cmdSobe2 = makeTwin(cmdSobe);
    cmdTomOriginal = makeImage(pctBotoes, u"vw_tom_original"_s, u"Tom Original (R)"_s);
    cmdTomOriginal2 = makeTwin(cmdTomOriginal);
    cmdDesce = makeImage(pctBotoes, u"vw_desce"_s, u"Desce o Tom (D)"_s);
    cmdDesce2 = makeTwin(cmdDesce);
    // The reference to the pointer makes the loop fill the array itself; a plain pointer would
    // only change a copy.
    for (auto*& separator : Image2)
        separator = makeImage(pctBotoes, u"vw_separador"_s, QString());
    cmdLetra = makeImage(pctBotoes, u"vw_letra"_s, u"Mostrar somente Letra"_s);
    cmdLetra2 = makeTwin(cmdLetra);
    cmdAumentaFonte =
        makeImage(pctBotoes, u"vw_aumenta_fonte"_s, u"Aumenta tamanho da Fonte (+)"_s);
    cmdAumentaFonte2 = makeTwin(cmdAumentaFonte);
    cmdDiminuiFonte =
        makeImage(pctBotoes, u"vw_diminui_fonte"_s, u"Diminui tamanho da Fonte (-)"_s);
    cmdDiminuiFonte2 = makeTwin(cmdDiminuiFonte);

    cmdAutoRolagem = makeImage(pctBotoes, u"vw_auto_rolagem"_s, u"Inicia/Para a Auto Rolagem"_s);
    // Not a grey twin: the stop image shown while auto-scroll runs.
    cmdAutoRolagem2 = makeImage(pctBotoes, u"vw_auto_rolagem2"_s, QString());
    cmdAutoRolagem2->hide();

    ProgressBarRolagem = new QProgressBar(pctBotoes);
    ProgressBarRolagem->setObjectName(u"ProgressBarRolagem"_s);
    ProgressBarRolagem->setOrientation(Qt::Vertical);
    // Zero means that no speed has been shown yet; Auto_Rolagem raises it to 4. QProgressBar
    // ignores values outside this range.
    ProgressBarRolagem->setRange(0, 16);
    ProgressBarRolagem->setValue(0);
    ProgressBarRolagem->setTextVisible(false);
    ProgressBarRolagem->hide();

    // The strip starts outside edit state: edit is shown and save hidden.
    cmdSalvar = makeImage(pctBotoes, u"vw_salvar"_s, u"Salvar Alterações (Shift + S)"_s);
    cmdSalvar->hide();
    cmdEditar =
        makeImage(pctBotoes, u"vw_editar"_s, u"Clique aqui para editar esta música (Shift + E)"_s);
    cmdDescartar = makeImage(pctBotoes, u"vw_descartar"_s, u"Descartar Alterações"_s);
    cmdDescartar->hide();
    cmdDescartar2 = makeTwin(cmdDescartar);
    // Unlike the other twins, this one starts visible, since there is nothing to discard until
    // editing begins.
    cmdDescartar2->show();
}

void frmVisualizar::createSongStrip() {
    pctLista = new QWidget(pctBotoes);
    pctLista->setObjectName(u"pctLista"_s);
    setWhiteBackground(pctLista);

    cmdAnterior = makeImage(pctLista, u"vw_anterior"_s, u"Música Anterior na lista (A)"_s);
    // The step images stay hidden until Mostra_Proximo_Anterior knows where the selected song
    // stands in the list.
    cmdAnterior->hide();
    cmdAnterior2 = makeTwin(cmdAnterior);
    cmbLista = new ComboBox(pctLista);
    cmbLista->setObjectName(u"cmbLista"_s);
    cmbLista->setEditable(false);
    cmbLista->setFont(calibriFont(9.75, true));
    // Style sheets want red first: windowsColour turns 0xCC6600 into #0066cc for the text and
    // 0xEEFFFF into #ffffee behind it.
    cmbLista->setStyleSheet(u"QComboBox { color: %1; background: %2; }"_s.arg(
        windowsColour(0xCC6600).name(), windowsColour(0xEEFFFF).name()));
    cmdProxima = makeImage(pctLista, u"vw_proxima"_s, u"Próxima Música na lista (P)"_s);
    cmdProxima->hide();
    cmdProxima2 = makeTwin(cmdProxima);
}

// Needs every control to exist already. The grey twins get no handler, which is what makes them
// inert while editing.
void frmVisualizar::connectControls() {
    cmdSobe->onClick = [this] { Sobe_Tom(); };
    cmdDesce->onClick = [this] { Desce_Tom(); };
    cmdTomOriginal->onClick = [this] { Reseta_Tom(); };
    cmdAumentaFonte->onClick = [this] { Aumenta_Fonte(); };
    cmdDiminuiFonte->onClick = [this] { Diminui_Fonte(); };
    cmdLetra->onClick = [this] { Mostra_Cifra(); };
    lblVersao->onClick = [this] { Muda_Versao(); };
    cmdAutoRolagem->onClick = [this] { Auto_Rolagem(true); };
    cmdAutoRolagem2->onClick = [this] { Auto_Rolagem(false); };
    cmdEditar->onClick = [this] { cmdEditar_Click(); };
    cmdSalvar->onClick = [this] { cmdSalvar_Click(); };
    cmdDescartar->onClick = [this] { cmdDescartar_Click(); };
    cmdFechar->onClick = [this] { cmdFechar_Click(); };
    cmdMinimizar->onClick = [this] { cmdMinimizar_Click(); };
    cmdProxima->onClick = [this] { Proxima_Musica(); };
    cmdAnterior->onClick = [this] { Musica_Anterior(); };
    cmbLista->onClick = [this] { cmbLista_Click(); };

    // An exception must not escape into Qt's event loop, so the timer and focus handlers are
    // wrapped in guard.
    connect(TimerRolagem, &QTimer::timeout, this, guard([this] { TimerRolagem_Timer(); }));
    connect(tmrContador, &QTimer::timeout, this, guard([this] { tmrContador_Timer(); }));
    for (int index = 1; index <= 2; ++index)
        connect(RichTextBox[std::size_t(index)], &::RichTextBox::gotFocus, this,
                guard([this](int boxIndex) { RichTextBox_GotFocus(boxIndex); }));
}

// Sets only geometry, stacking and the look of the border lines, so it can be run again after a
// change of screen size. Rectangles of controls inside pctMusica, pctBotoes and pctLista are
// relative to that parent.
void frmVisualizar::Confugura_Posicao() {
    const QSize screen = screenSizeTwips();
    const ViewerLayout l = viewerLayout(screen.width(), screen.height());

    // 1. Borderless, over the screen but the task bar: the primary screen, wherever it lies on
    // the desktop.
    setGeometry(twipsRect(l.window).translated(screenOrigin()));

    // 2. Frame.
    const std::array<QRect, 8> frame = {l.imgFundoSupEsq, l.imgFundoSup,    l.imgFundoSupDir,
                                        l.imgFundoDir,    l.imgFundoInfDir, l.imgFundoInf,
                                        l.imgFundoInfEsq, l.imgFundoEsq};
    for (std::size_t i = 0; i < frame.size(); ++i)
        imgFundo[i]->setTwipsGeometry(frame[i]);

    // 3-4. Song area and its two boxes.
    pctMusica->setGeometry(twipsRect(l.pctMusica));
    // Both boxes get the same rectangle, so switching version changes the text without moving the
    // song area.
    for (int index = 1; index <= 2; ++index)
        RichTextBox[std::size_t(index)]->setTwipsGeometry(l.richTextBox.left(), l.richTextBox.top(),
                                                          l.richTextBox.width(),
                                                          l.richTextBox.height());

    // 5. Rules.
    Line1->setTwipsLine(l.line1);
    Line2->setTwipsLine(l.line2);

    // 6. Border lines in front of everything.
    const std::array<std::pair<LineControl*, QLine>, 4> borders = {
        {{lnSup, l.lnSup}, {lnEsq, l.lnEsq}, {lnInf, l.lnInf}, {lnDir, l.lnDir}}};
    for (const auto& [line, place] : borders) {
        line->setColour(0x404040);
        line->setBorderWidth(ViewerGeometry::borderWidth);
        line->setTwipsLine(place);
        line->raise();
    }

    // 7-8. Close, minimise and the countdown at the top right.
    cmdFechar->setTwipsGeometry(l.cmdFechar);
    cmdMinimizar->setTwipsGeometry(l.cmdMinimizar);
    lblCont->setTwipsGeometry(l.lblCont);

    // The header's designed places; its Lefts are set by the header.
    Image1->setTwipsGeometry(l.image1);
    lblVersao->setTwipsGeometry(l.lblVersao);
    lblTitulo->setTwipsGeometry(l.lblTitulo);
    lblTom->setTwipsGeometry(l.lblTom);
    lblReferencia->setTwipsGeometry(l.lblReferencia);
    lblTemas->setTwipsGeometry(l.lblTemas);

    // 9-11. The button strip and, at its right end, the song strip.
    pctBotoes->setGeometry(twipsRect(l.pctBotoes));
    // The array size must equal the number of rows: a missing row would leave a null pointer for
    // the loop below to follow. Twins reuse their image's rectangle; cmdAutoRolagem2 has its own
    // here, but Auto_Rolagem moves it onto cmdAutoRolagem.
    const std::array<std::pair<ClickableLabel*, QRect>, 21> strip = {{
        {cmdSobe, l.cmdSobe},
        {cmdSobe2, l.cmdSobe},
        {cmdTomOriginal, l.cmdTomOriginal},
        {cmdTomOriginal2, l.cmdTomOriginal},
        {cmdDesce, l.cmdDesce},
        {cmdDesce2, l.cmdDesce},
        {cmdLetra, l.cmdLetra},
        {cmdLetra2, l.cmdLetra},
        {cmdAumentaFonte, l.cmdAumentaFonte},
        {cmdAumentaFonte2, l.cmdAumentaFonte},
        {cmdDiminuiFonte, l.cmdDiminuiFonte},
        {cmdDiminuiFonte2, l.cmdDiminuiFonte},
        {cmdAutoRolagem, l.cmdAutoRolagem},
        {cmdAutoRolagem2, l.cmdAutoRolagem2},
        {cmdSalvar, l.cmdSalvar},
        {cmdEditar, l.cmdEditar},
        {cmdDescartar, l.cmdDescartar},
        {cmdDescartar2, l.cmdDescartar},
        {Image2[0], l.image2[0]},
        {Image2[1], l.image2[1]},
        {Image2[2], l.image2[2]},
    }};
    for (const auto& [image, place] : strip)
        image->setTwipsGeometry(place);
    ProgressBarRolagem->setGeometry(twipsRect(l.progressBarRolagem));

    pctLista->setGeometry(twipsRect(l.pctLista));
    // Brings the song strip above the buttons only; it is a child of pctBotoes, so it cannot cover
    // the window's border lines.
    pctLista->raise();
    cmdAnterior->setTwipsGeometry(l.cmdAnterior);
    cmdAnterior2->setTwipsGeometry(l.cmdAnterior);
    cmbLista->setGeometry(twipsRect(l.cmbLista));
    cmdProxima->setTwipsGeometry(l.cmdProxima);
    cmdProxima2->setTwipsGeometry(l.cmdProxima);
}
