#pragma once
// The song viewer: one borderless window over the screen per request, showing one song as a
// rendered sheet (or stepping through a set list), with its own display state, scrolling, song
// list, view countdown, edit state and keyboard shortcuts. It loads when first shown and is
// deleted when it closes.
//
// The window's code is split by concern: frm_visualizar.cpp (loading, song, header, rendering,
// display state), frm_visualizar_layout.cpp (controls and their places), _scroll.cpp,
// _navigation.cpp (song list and view counter), _editing.cpp (edit state, saving, close and
// minimise) and _keys.cpp (keyboard shortcuts).
#include <QString>
#include <QWidget>
#include <array>

class ClickableLabel;
class ComboBox;
class LineControl;
class QProgressBar;
class QTimer;
class RichTextBox;
class TaggedTimer;
class QWheelEvent;
struct ScrollSpeed;

class frmVisualizar : public QWidget {
    Q_OBJECT
public:
    frmVisualizar();
    ~frmVisualizar() override;

    // Set by the opener before the window is shown.
    double ID_Musica = 0;
    double ID_Lista = 0;

    // Window state, each viewer its own.
    int Versao = 2;
    int Transposicao = 0;
    int Tamanho_Fonte = 0;
    bool Mostrar_Cifras = true;
    bool Editando = false;
    int Tom_Original = 0;
    int Tom_Atual = 0;
    QString Titulo, Referencia, Tom, Variacao, Temas;
    std::array<QString, 3> Letra;    // 1 and 2 used
    std::array<double, 3> Posicao{}; // 1 and 2 used
    int Segundos_Restantes = 0;

    // Loading and rendering.
    void Form_Load();
    void Carrega_Musica();
    void Cabecalho_Musica();
    void Atualiza_Musica(int Ver);
    // The key name shown above the song (and stored by a save).
    QString Nome_Tom_Atual() const;

    // Display state.
    void Sobe_Tom();
    void Desce_Tom();
    void Reseta_Tom();
    void Aumenta_Fonte();
    void Diminui_Fonte();
    void Mostra_Cifra();
    void Muda_Versao();

    // Layout.
    void Confugura_Posicao();

    // Scrolling.
    double Sobe_Rolagem(double Qtde = 100);
    double Desce_Rolagem(double Qtde = 100);
    void Auto_Rolagem(bool Inicia = true);
    void TimerRolagem_Timer();
    void RichTextBox_GotFocus(int Index);

    // Song list and view counter.
    void Carrega_Musicas_Lista(int Indice);
    void cmbLista_Click();
    void Mostra_Proximo_Anterior();
    void Proxima_Musica();
    void Musica_Anterior();
    void tmrContador_Timer();
    void Conta_Musica(double Id);

    // Edit state and saving.
    void Muda_Status_Edicao(bool Editar);
    void Descartar_Edicao();
    bool Salvar();
    void cmdEditar_Click();
    void cmdSalvar_Click();
    void cmdDescartar_Click();
    void cmdFechar_Click();
    void cmdMinimizar_Click();
    void Minimiza_Janela();

    // Keyboard: the virtual-key code and the modifiers (Shift 1, Ctrl 2, Alt 4). Outside edit
    // state KeyCode becomes 0 (the key is swallowed).
    void Form_KeyDown(int& KeyCode, int Shift);

    // Controls.
    std::array<ClickableLabel*, 8> imgFundo{}; // see FrameImage
    enum FrameImage { SupEsq, Sup, SupDir, Dir, InfDir, Inf, InfEsq, Esq };
    QWidget* pctMusica = nullptr;
    std::array<::RichTextBox*, 3> RichTextBox{}; // 1 and 2 used
    LineControl* Line1 = nullptr;
    LineControl* Line2 = nullptr;
    LineControl* lnSup = nullptr;
    LineControl* lnEsq = nullptr;
    LineControl* lnInf = nullptr;
    LineControl* lnDir = nullptr;
    ClickableLabel* Image1 = nullptr;
    ClickableLabel* lblVersao = nullptr;
    ClickableLabel* lblTitulo = nullptr;
    ClickableLabel* lblTom = nullptr;
    ClickableLabel* lblReferencia = nullptr;
    ClickableLabel* lblTemas = nullptr;
    ClickableLabel* lblCont = nullptr;
    ClickableLabel* cmdFechar = nullptr;
    ClickableLabel* cmdMinimizar = nullptr;

    QWidget* pctBotoes = nullptr;
    ClickableLabel *cmdSobe = nullptr, *cmdSobe2 = nullptr;
    ClickableLabel *cmdTomOriginal = nullptr, *cmdTomOriginal2 = nullptr;
    ClickableLabel *cmdDesce = nullptr, *cmdDesce2 = nullptr;
    ClickableLabel *cmdLetra = nullptr, *cmdLetra2 = nullptr;
    ClickableLabel *cmdAumentaFonte = nullptr, *cmdAumentaFonte2 = nullptr;
    ClickableLabel *cmdDiminuiFonte = nullptr, *cmdDiminuiFonte2 = nullptr;
    ClickableLabel *cmdAutoRolagem = nullptr, *cmdAutoRolagem2 = nullptr;
    QProgressBar* ProgressBarRolagem = nullptr;
    ClickableLabel* cmdSalvar = nullptr;
    ClickableLabel* cmdEditar = nullptr;
    ClickableLabel *cmdDescartar = nullptr, *cmdDescartar2 = nullptr;
    std::array<ClickableLabel*, 3> Image2{};

    QWidget* pctLista = nullptr;
    ClickableLabel *cmdAnterior = nullptr, *cmdAnterior2 = nullptr;
    ComboBox* cmbLista = nullptr;
    ClickableLabel *cmdProxima = nullptr, *cmdProxima2 = nullptr;

    TaggedTimer* TimerRolagem = nullptr;
    QTimer* tmrContador = nullptr;

    // The screen size in twips the layout is made for; tests may replace it.
    static QSize screenSizeTwips();
    static void setScreenSizeTwips(const QSize& twips); // an empty size: the primary screen's
    // Where the layout's (0, 0) lies on the desktop: the primary screen's top left corner.
    static QPoint screenOrigin();

public:
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createFrame();
    void createHeader();
    void createButtonStrip();
    void createSongStrip();
    void connectControls();
    ClickableLabel* makeImage(QWidget* parent, const QString& asset, const QString& tip);
    ClickableLabel* makeTwin(ClickableLabel* image);
    void sizeToText(ClickableLabel* label);
    ::RichTextBox* caixaAtual() const;
    void rolaPara(double posicao);
    // Outside edit state a wheel step over a song box moves the kept position, as far as the box
    // itself would have scrolled; true when the step was taken here.
    bool rolaComRoda(QObject* watched, const QWheelEvent& wheel);
    // Applies a speed rule (faster or slower) to the delay and the gauge.
    void changeSpeed(ScrollSpeed (*rule)(ScrollSpeed));
    void restauraCifras();
    void Unload();

    bool m_loaded = false;
    bool m_unloading = false;
    // Chords hidden when edit state was entered: they come back when it ends.
    bool m_cifrasOcultasAntesDaEdicao = false;
};

// The viewers open at this moment (created and not yet destroyed).
int openViewerCount();
