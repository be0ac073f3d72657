// The search panel, pctFrame[0]: the three search boxes, the categories, the themes and the
// alphabet bar build one statement; the result list shows the songs found.
#include "catalogue/frm_principal.h"
#include "catalogue/keys.h"
#include "catalogue/open_viewer.h"
#include "catalogue/panel_label.h"
#include "catalogue/registration_panel.h"
#include "catalogue/search_statement.h"
#include "catalogue/song_list_view.h"
#include "catalogue/song_rows.h"
#include "platform/asset_pictures.h"
#include "platform/clickable_label.h"
#include "platform/failure.h"
#include "platform/guard.h"
#include "platform/list_box.h"
#include "platform/units.h"
#include "startup/fill_helpers.h"
#include "startup/funcoes.h"
#include "startup/sql_text.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

void frmPrincipal::buildSearchPanel() {
    QWidget* panel = pctFrame[0];

    lblTitulo = panelLabel(u"lblTitulo"_s, u"Título:"_s, panel, twipsRect(120, 720, 2415, 240));
    lblReferencia =
        panelLabel(u"lblReferencia"_s, u"Referência:"_s, panel, twipsRect(120, 1320, 2415, 240));
    lblLetra = panelLabel(u"lblLetra"_s, u"Letra:"_s, panel, twipsRect(120, 1920, 2415, 240));
    const std::array<std::pair<QLineEdit**, int>, 3> boxes{
        {{&txtTitulo, 960}, {&txtReferencia, 1560}, {&txtLetra, 2160}}};
    const QStringList boxNames{u"txtTitulo"_s, u"txtReferencia"_s, u"txtLetra"_s};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QLineEdit(panel);
        box->setObjectName(boxNames[i]);
        box->setGeometry(twipsRect(120, boxes[i].second, 2415, 270));
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, guard([this] { searchBox_Change(); }));
        *boxes[i].first = box;
    }
    // The on-screen keyboard's icons, between the boxes and the result list.
    for (int i = 0; i < 3; ++i) {
        auto* icon = new ClickableLabel(QString(), panel);
        icon->setObjectName(u"imgTeclado%1"_s.arg(i));
        icon->setPixmap(assetPixmap(u"teclado"_s));
        icon->setScaledContents(true);
        icon->setGeometry(twipsRect(2580, boxes[i].second, 270, 270));
        icon->onClick = [this, i] { imgTeclado_Click(i); };
        imgTeclado[std::size_t(i)] = icon;
    }

    chkReligiosa = new QCheckBox(u"Religiosa"_s, panel);
    chkReligiosa->setObjectName(u"chkReligiosa"_s);
    chkReligiosa->setGeometry(twipsRect(120, 2640, 1335, 255));
    chkReligiosa->setChecked(true);
    chkSecular = new QCheckBox(u"Secular"_s, panel);
    chkSecular->setObjectName(u"chkSecular"_s);
    chkSecular->setGeometry(twipsRect(1500, 2640, 1335, 255));
    chkSecular->setChecked(true);
    connect(chkReligiosa, &QCheckBox::toggled, this, guard([this] { chkReligiosa_Click(); }));
    connect(chkSecular, &QCheckBox::toggled, this, guard([this] { chkSecular_Click(); }));

    lblTema = panelLabel(u"lblTema"_s, u"Temas:"_s, panel, twipsRect(120, 3000, 2655, 240));
    lstTema = new ListBox(panel);
    lstTema->setObjectName(u"lstTema"_s);
    lstTema->setGeometry(twipsRect(120, 3240, 2655, 6330));
    lstTema->onClick = [this] { lstTema_Click(); };

    // The alphabet bar: the letters 240 twips apart, each as wide as that step so that no
    // letter is cut, then "Tudo". Each stands in the middle of its step: set at the step's left
    // edge, wide letters ("M", "W") would run into the next one.
    pctAlfa = new QWidget(panel);
    pctAlfa->setObjectName(u"pctAlfa"_s);
    pctAlfa->setGeometry(twipsRect(8160, 0, 6855, 255));
    for (int i = 0; i < 27; ++i) {
        const bool tudo = i == 26;
        auto* letter = new ClickableLabel(tudo ? u"Tudo"_s : QString(QChar(u'A' + i)), pctAlfa);
        letter->setObjectName(u"lblAlfa%1"_s.arg(i));
        letter->setAlignment(Qt::AlignCenter);
        letter->setGeometry(tudo ? twipsRect(6360, 0, 480, 270)
                                 : twipsRect(120 + 240 * i, 0, 240, 270));
        letter->onClick = [this, i] { lblAlfa_Click(i); };
        lblAlfa[i] = letter;
    }

    lblResultado = new ClickableLabel(u"0 Músicas Encontradas"_s, panel);
    lblResultado->setObjectName(u"lblResultado"_s);
    lblResultado->setGeometry(twipsRect(3240, 60, 4800, 255));
    lblResultado->onClick = [this] { lblResultado_Click(); };

    lstMusicas = new SongListView(panel);
    lstMusicas->setObjectName(u"lstMusicas"_s);
    lstMusicas->setGeometry(twipsRect(3240, 360, 11775, 9195));
    lstMusicas->onColumnClick = [this](int column) { lstMusicas_ColumnClick(column); };
    lstMusicas->onDblClick = [this] { lstMusicas_DblClick(); };
    lstMusicas->onKeyDown = [this](int key) { lstMusicas_KeyDown(key); };
    lstMusicas->onMouseUp = [this](int button) { lstMusicas_MouseUp(button); };

    Label3 =
        panelLabel(u"Label3"_s,
                   u"Para abrir uma música, dê um duplo clique sobre ela. Para editar ou excluir "
                   u"uma música, clique com o botão direito sobre ela."_s,
                   panel, twipsRect(3240, 9600, 11775, 375));
}

bool frmPrincipal::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 3; ++i)
        if (watched == pctFrame[std::size_t(i)])
            panelMouseEvent(i, event);
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == txtTitulo || box == txtReferencia || box == txtLetra)) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            guarded([&] { searchBox_KeyDown(key); });
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            guarded([&] { searchBox_DblClick(box); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmPrincipal::searchBox_Change() {
    // Typing restarts the 200 ms: a burst of changes gives one search.
    Timer1->stop();
    Timer1->start();
}

void frmPrincipal::searchBox_DblClick(QLineEdit* box) {
    box->clear();
}

void frmPrincipal::searchBox_KeyDown(int KeyCode) {
    if (isEnterKey(KeyCode))
        Abre_Primeira_Musica();
}

void frmPrincipal::Timer1_Timer() {
    Timer1->stop();
    Pesquisa();
}

void frmPrincipal::chkReligiosa_Click() {
    Pesquisa();
}

void frmPrincipal::chkSecular_Click() {
    Pesquisa();
}

void frmPrincipal::lstTema_Click() {
    Pesquisa();
}

void frmPrincipal::lblAlfa_Click(int Index) {
    if (Index < 26)
        Pesquisa(QString(QChar(u'A' + Index)));
    else
        Pesquisa();
}

void frmPrincipal::lblResultado_Click() {
    lstMusicas->setView(lstMusicas->view() == SongListView::View::Report
                            ? SongListView::View::List
                            : SongListView::View::Report);
}

void frmPrincipal::lstMusicas_ColumnClick(int ColumnHeader) {
    lstMusicas->sortByClickedColumn(ColumnHeader);
}

void frmPrincipal::lstMusicas_DblClick() {
    // A double click below the rows has dropped the choice, though Qt keeps the row current.
    const int row = lstMusicas->chosenRow();
    if (row >= 0)
        Abre_Musica(lstMusicas->tag(row));
}

void frmPrincipal::lstMusicas_KeyDown(int KeyCode) {
    // Only a row someone chose is opened or deleted, never the one Qt made current on a Tab.
    const int row = lstMusicas->chosenRow();
    if (row < 0)
        return;
    if (isEnterKey(KeyCode)) {
        Abre_Musica(lstMusicas->tag(row));
    } else if (KeyCode == Qt::Key_Delete) {
        const std::optional<double> id = editInRegistrationPanel(row);
        // A row whose song has gone loads nothing: the song the panel held is not offered.
        if (id && txtCadTitulo->Tag == sqlId(*id))
            cmdExcluir_Click();
    }
}

void frmPrincipal::lstMusicas_MouseUp(int Button) {
    const int row = lstMusicas->chosenRow();
    if (row >= 0 && Button == Qt::RightButton)
        editInRegistrationPanel(row);
}

std::optional<double> frmPrincipal::editInRegistrationPanel(int row) {
    // The row's song is read first: the questions' wait lets a search refill the list.
    const double id = lstMusicas->tag(row);
    // Kept unsaved changes load nothing, and the search panel stays on screen.
    if (!discardSongChanges())
        return std::nullopt;
    enterRegistrationPanel(true);
    Inicializa_Cadastro(id);
    return id;
}

void frmPrincipal::Preenche_Temas() {
    Funcoes::SQL = u"SELECT * FROM TEMA ORDER BY TEMA.ORDEM, TEMA.DESCRICAO"_s;
    Funcoes::Preenche_ListBox(lstTema, Funcoes::SQL, QString(), true);
}

void frmPrincipal::Pesquisa(const QString& Alfa) {
    const Busy busy(this);
    QCoreApplication::processEvents();
    lblResultado->setText(u"Aguarde..."_s);
    SearchCriteria criteria;
    criteria.alfa = Alfa;
    criteria.titulo = txtTitulo->text();
    criteria.referencia = txtReferencia->text();
    criteria.letra = txtLetra->text();
    criteria.religiosa = chkReligiosa->isChecked();
    criteria.secular = chkSecular->isChecked();
    for (int i = 0; i < lstTema->ListCount(); ++i)
        if (lstTema->isSelected(i))
            criteria.temas.append(lstTema->itemId(i));
    Funcoes::SQL = searchStatement(criteria);
    Preenche_Musicas(Funcoes::SQL, lstMusicas);
}

void frmPrincipal::Preenche_Musicas(QString SQL, SongListView* list) {
    // SQL is a copy: a search that runs while events are let through rewrites the shared one.
    const Busy busy(this);
    const QPointer<SongListView> target(list);
    const int fill = list->beginFill();
    // A fill that regains control after a newer fill of its list started stops there.
    auto superseded = [&] { return !target || !target->isLatestFill(fill); };

    QCoreApplication::processEvents();
    if (superseded())
        return;
    target->clearRows();
    // The rows and theme lines are this fill's own: nothing that runs meanwhile can move them.
    // Every row is stepped here, before any event pass; only the columns a row is made of are
    // read (the song text the statement selects is not).
    int count = 0;
    QList<SongRow> songs = readSongRows(Funcoes::openConnection(), SQL, count);
    if (count == 0) {
        lblResultado->setText(u"0 Registro(s) Encontrado(s)."_s);
        return;
    }
    setThemeLines(songs, themeLinesOf(Funcoes::openConnection(), songs));

    QCoreApplication::processEvents();
    if (superseded())
        return;
    target->addRows(std::move(songs));

    QCoreApplication::processEvents();
    if (superseded())
        return;
    lblResultado->setText(QString::number(count) + u" Registro(s) Encontrado(s)."_s);
}

void frmPrincipal::Abre_Musica(double Id) {
    // Opening a viewer never reports a failure (Abre_Visualizador passes it over); the keyboard
    // closes all the same.
    Funcoes::Abre_Visualizador(Id, 0);
    Oculta_Teclado();
}

void frmPrincipal::Abre_Primeira_Musica() {
    if (lstMusicas->rowCount() > 0)
        Abre_Musica(lstMusicas->tag(0));
}
