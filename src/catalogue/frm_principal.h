#pragma once
// The main window: catalogue panels (search, set lists, song registration), toolbar and menu.
// Its procedures are spread over a file per concern: frm_principal.cpp (loading, unloading,
// closing), shell_actions.cpp (toolbar, menu, panel switching), search_panel.cpp (the search
// panel), set_list_panel.cpp, set_list_editor.cpp and saved_lists.cpp (the set-list panel),
// on_screen_keyboard.cpp (the keyboard), registration_panel.cpp (the song registration panel),
// theme_editing.cpp (the registration panel's themes), hint_lists.cpp (the hint lists under the
// registration panel's title and reference boxes), exchange/main_window_exchange.cpp (the
// import and the export's selection).
#include <QMainWindow>
#include <QMap>
#include <array>
#include <optional>

class ClickableLabel;
class ComboBox;
class ListBox;
class QAction;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolBar;
class RichTextBox;
class RowListView;
class SongListView;
class TaggedLineEdit;
class TaggedListBox;

class frmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // The one main window of the run: created and loaded (hidden) by the splash.
    static frmPrincipal* create();
    static frmPrincipal* instance();

    explicit frmPrincipal(QWidget* parent = nullptr);
    ~frmPrincipal() override;

    // Held by a procedure while it may let events through. A close meanwhile hides the window
    // at once but unloads and destroys it only once no procedure holds it any more.
    class Busy {
    public:
        explicit Busy(frmPrincipal* window);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        frmPrincipal* m_window;
    };

    // Shell.
    QToolBar* Toolbar;
    std::array<QWidget*, 3> pctFrame{}; // 0 search, 1 set lists, 2 song registration
    QWidget* pctTeclado;
    QTimer* Timer1;
    // The flat menu, in order; the window shows no menu bar (the toolbar reaches every entry).
    QAction* mnuPesquisa;
    QAction* mnuCadastro;
    QAction* mnuLista;
    QAction* mnuExportar;
    QAction* mnuImportar;
    QAction* mnuSobre;
    QAction* mnuSair;

    // Search panel, pctFrame[0].
    QLabel* lblTitulo;
    QLineEdit* txtTitulo;
    QLabel* lblReferencia;
    QLineEdit* txtReferencia;
    QLabel* lblLetra;
    QLineEdit* txtLetra;
    QCheckBox* chkReligiosa;
    QCheckBox* chkSecular;
    QLabel* lblTema;
    ListBox* lstTema;
    QWidget* pctAlfa;                          // the strip holding the alphabet bar
    std::array<ClickableLabel*, 27> lblAlfa{}; // "A".."Z", then "Tudo"
    ClickableLabel* lblResultado;
    SongListView* lstMusicas;
    QLabel* Label3;

    // Set-list panel, pctFrame[1]: the editor (set_list_editor.cpp) and the saved lists
    // (saved_lists.cpp).
    QLabel* lblNome;
    TaggedLineEdit* txtNome; // Tag: the list's id, "0" for a list not stored yet
    QLabel* lblData;
    QLineEdit* txtData; // dd/mm/yyyy, "_" where nothing was typed
    QLabel* lblMusicas;
    std::array<QRadioButton*, 2> optTipo{}; // 0 "Religiosas", 1 "Seculares"
    ComboBox* cmbTema;
    QLineEdit* txtFiltro;
    ListBox* lstMusicasLista;
    QLabel* lblMusicasEncontradas;
    ClickableLabel* cmdAdicionar;
    ClickableLabel* cmdRemover;
    QLabel* lblLista;
    TaggedListBox* lstMusicasSelecionadas; // Tag: the unsaved-changes flag, "1" or "0"
    ClickableLabel* cmdUp;
    ClickableLabel* cmdDown;
    QPushButton* cmdLimpar;
    QPushButton* cmdSalvar;
    RowListView* lstLista;
    QLabel* lblResultado2;
    QLabel* Label4;
    // The remembered index of the chosen songs, which the moves and the removal work on.
    qint16 Indice_Selecionado = 0;

    void Inicializa_Lista();
    void Preenche_Musicas_Disponiveis();
    void Adiciona_Lista();
    void Remove_Lista();
    void Sobe_Musica();
    void Desce_Musica();
    static QString Prepara_Data(const QString& Data);
    static QString Inverte_Data(const QString& Data);
    static void Escreve_Maskedit(QLineEdit* txtMask, const QString& Valor);
    void optTipo_Click(int Index);
    void cmbTema_Click();
    void txtFiltro_Change();
    void txtFiltro_KeyDown(const QKeyEvent& event);
    void cmdAdicionar_Click();
    void lstMusicasLista_DblClick();
    void lstMusicasLista_KeyDown(const QKeyEvent& event);
    void cmdRemover_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void lstMusicasSelecionadas_Click();
    void lstMusicasSelecionadas_GotFocus();
    // True when the key is swallowed.
    bool lstMusicasSelecionadas_KeyDown(const QKeyEvent& event);
    void cmdLimpar_Click();
    void cmdSalvar_Click();

    void Preenche_Listas();
    void Abre_Lista(double Id);
    void lstLista_ColumnClick(int ColumnHeader);
    void lstLista_DblClick();
    void lstLista_KeyDown(int KeyCode);

    // Song registration panel, pctFrame[2], and its theme editing.
    QLabel* lblCadTitulo;
    TaggedLineEdit* txtCadTitulo; // Tag: the edited song's id, "0" for a new song
    QLabel* lblCadReferencia;
    QLineEdit* txtCadReferencia;
    QLabel* lblCadTom;
    ComboBox* cmbCadTom;
    ComboBox* cmbCadVariacao;
    QLabel* Label2;
    ComboBox* cmbCadCategoria;
    QLabel* lblCadTema;
    ListBox* lstCadTema;
    QLabel* lblCadMusica;
    std::array<ClickableLabel*, 2> lblMostraMusica{}; // the version tabs
    std::array<RichTextBox*, 2> txtCadLetra{};        // versions 1 and 2
    QPushButton* cmdCadSalvar;
    QPushButton* cmdCadIgualarSalvar;
    QPushButton* cmdCadLimpar;
    QPushButton* cmdExcluir;
    QPushButton* cmdVisualizar;
    ClickableLabel* cmdCadTema;
    QLabel* Label5;

    void Inicializa_Cadastro(double Id = 0);
    void cmdCadSalvar_Click();
    void cmdCadIgualarSalvar_Click();
    void cmdCadLimpar_Click();
    void cmdExcluir_Click();
    void cmdVisualizar_Click();
    void lblMostraMusica_Click(int Index);
    void cmdCadTema_Click();
    void lstCadTema_KeyDown(int KeyCode, int Shift);
    void lstCadTema_MouseUp(int Button, int Shift, double X, double Y);
    bool Verifica_Tema_Duplicado(const QString& descricao);

    // Hint lists under the registration panel's title and reference boxes: children of the
    // central widget, above the panels.
    ListBox* lstMusicasSemelhantes;
    ListBox* lstReferenciasSemelhantes;
    void Mostra_Musicas_Semelhantes();
    void Mostra_Referencias_Semelhantes();
    void Oculta_Musicas_Semelhantes();
    void Oculta_Referencias_Semelhantes();
    void txtCadTitulo_Change();
    void txtCadTitulo_GotFocus();
    void txtCadTitulo_LostFocus();
    void txtCadReferencia_Change();
    void txtCadReferencia_GotFocus();
    void txtCadReferencia_LostFocus();
    void txtCadReferencia_KeyDown(int KeyCode);
    void lstReferenciasSemelhantes_DblClick();
    void lstReferenciasSemelhantes_KeyDown(int KeyCode);
    void lstReferenciasSemelhantes_LostFocus();
    void lstMusicasSemelhantes_DblClick();
    void lstMusicasSemelhantes_LostFocus();
    void txtCadLetra_GotFocus(int Index);
    void buildHintLists();
    // Empties the title and reference boxes without a change and hides both lists, so that the
    // texts a loaded song then writes into them always count as a change (setting the text a
    // box holds is none), each refilling and showing its list once.
    void forgetHintedTexts();

    void Form_Load();
    void Form_Unload();

    void Toolbar_ButtonClick(QAction* Button);
    bool Verifica_Modificacoes();
    void mnuPesquisa_Click();
    void mnuCadastro_Click();
    void mnuLista_Click();
    void mnuExportar_Click();
    void mnuImportar_Click();
    void mnuSobre_Click();
    void mnuSair_Click();

    void Preenche_Temas();
    void Pesquisa(const QString& Alfa = QString());
    // Fills the given list (this window's lstMusicas or another window's) from a statement whose
    // rows have the columns ID, TITULO, REFERENCIA, TOM, VARIACAO and CONTADOR; the count always
    // goes to this window's lblResultado.
    void Preenche_Musicas(QString SQL, SongListView* list);
    void Abre_Musica(double Id);
    void Abre_Primeira_Musica();

    // Exchange: the ids of the rows selected in lstMusicas, each followed by a comma.
    QString Musicas_Selecionadas();
    // Imports an exchange file (the path may carry double quotes), then refreshes the theme list
    // and the search and reports the count.
    void Importa_Musicas(const QString& Arquivo);

    void Timer1_Timer();
    void chkReligiosa_Click();
    void chkSecular_Click();
    void lstTema_Click();
    void lblAlfa_Click(int Index);
    void lblResultado_Click();
    void lstMusicas_ColumnClick(int ColumnHeader);
    void lstMusicas_DblClick();
    void lstMusicas_KeyDown(int KeyCode);
    void lstMusicas_MouseUp(int Button);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildShellActions();
    void buildSearchPanel();
    void buildSetListPanel();
    void buildSetListEditor();
    void buildSavedLists();
    void setChosenCount(int count);
    void buildRegistrationPanel();
    void showPanel(int index);
    // The three search boxes share their handlers.
    void searchBox_Change();
    void searchBox_DblClick(QLineEdit* box);
    void searchBox_KeyDown(int KeyCode);
    // A result row's song into the registration panel, as its right button does; gives its id,
    // or nothing when the user kept the form's unsaved changes (then nothing was loaded).
    std::optional<double> editInRegistrationPanel(int row);
    // Asks "Deseja descartar as modificações na música?" when the registration form holds
    // changes not yet saved; true when there are none or the user lets them go.
    bool discardSongChanges();
    // "Cadastro": the set-list question, then the form is emptied unless it holds unsaved
    // changes that the user keeps (not asked when the caller has had them discarded already),
    // and the panel is shown with the focus in the title box.
    void enterRegistrationPanel(bool songDiscarded);
    // The registration form holds changes the user made since it was last loaded, emptied by
    // "Novo" or saved.
    bool m_songModified = false;
    void unloadWhenIdle();

    bool m_unloaded = false;
    int m_busy = 0;
    bool m_closePending = false;

    // On-screen keyboard: pctTeclado (a child of the central widget, in front of the panels)
    // holds pctTeclas; the icons imgTeclado sit in the search panel beside its three boxes.
public:
    QWidget* pctTeclas;
    ClickableLabel* imgFecharTeclado;
    std::array<ClickableLabel*, 3> imgTeclado{}; // beside txtTitulo, txtReferencia, txtLetra
    // The keys by index: the code page 1252 code of the character typed, 255 the acute accent,
    // 256 Backspace.
    QMap<int, ClickableLabel*> lblTecla;

    void Mostra_Teclado(QLineEdit* oTxt);
    void Oculta_Teclado();
    void imgTeclado_Click(int Index);
    void imgFecharTeclado_Click();
    void pctFrame_Click(int Index);
    void lblTecla_Click(int Index);
    void lblTecla_MouseMove(int Index);

private:
    void buildOnScreenKeyboard();
    void panelMouseEvent(int Index, QEvent* event);
    // The panel whose own background took the last left-button press (-1: none); its release
    // there makes the panel's click.
    int m_panelPressed = -1;
};
