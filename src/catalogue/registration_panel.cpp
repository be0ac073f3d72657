// The song registration panel, pctFrame[2]: one song at a time typed in or loaded, saved,
// copied from one version to the other, cleared, deleted or opened in a viewer.
#include "catalogue/registration_panel.h"

#include "catalogue/frm_principal.h"
#include "catalogue/open_viewer.h"
#include "catalogue/panel_label.h"
#include "platform/clickable_label.h"
#include "platform/colour.h"
#include "platform/combo_box.h"
#include "platform/failure.h"
#include "platform/fonts.h"
#include "platform/guard.h"
#include "platform/list_box.h"
#include "platform/prompt.h"
#include "platform/units.h"
#include "sheet/formata_cifra.h"
#include "sheet/key_tables.h"
#include "sheet/rich_text_box.h"
#include "startup/fill_helpers.h"
#include "startup/funcoes.h"
#include "startup/sql_text.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned int shownTabColour = 0x80FFFF;  // light yellow
constexpr unsigned int hiddenTabColour = 0xC0C0C0; // grey
// Under the tabs' light captions, so that they read on any panel background.
constexpr unsigned int tabBackColour = 0x404040;

const QString keysStatement = u"SELECT ID, NOTA FROM TOM ORDER BY ORDEM"_s;
const QString variationsStatement = u"SELECT ID, NOMENCLATURA FROM VARIACAO ORDER BY ID"_s;

// Passes a list's key presses and mouse releases to the panel's handlers, through the guard.
class ListHook : public QObject {
public:
    ListHook(QAbstractItemView* list, std::function<void(QKeyEvent*)> keyDown,
             std::function<void(QMouseEvent*)> mouseUp)
        : QObject(list), m_list(list), m_keyDown(std::move(keyDown)),
          m_mouseUp(std::move(mouseUp)) {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched == m_list)
            guarded([&] { m_keyDown(static_cast<QKeyEvent*>(event)); });
        else if (event->type() == QEvent::MouseButtonRelease && watched == m_list->viewport())
            guarded([&] { m_mouseUp(static_cast<QMouseEvent*>(event)); });
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView* m_list;
    std::function<void(QKeyEvent*)> m_keyDown;
    std::function<void(QMouseEvent*)> m_mouseUp;
};

// A control of the panel under its name, at its place.
template <typename Control, typename... Args>
Control* placed(QWidget* panel, const QString& name, const QRect& geometry, Args&&... args) {
    auto* created = new Control(std::forward<Args>(args)..., panel);
    created->setObjectName(name);
    created->setGeometry(geometry);
    return created;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* panel, int left) {
    return placed<QPushButton>(panel, name, twipsRect(left, 9060, 1515, 375), caption);
}

void setTextColour(QWidget* widget, unsigned int bbggrr) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, windowsColour(bbggrr));
    widget->setPalette(colours);
}

} // namespace

void fillThemeList(ListBox* list, const QString& ticked) {
    Funcoes::Preenche_ListBox(list, u"SELECT * FROM TEMA ORDER BY TEMA.ORDEM, TEMA.DESCRICAO"_s,
                              ticked, true);
}

bool isPlaceholderRow(const ListBox* list, int row) {
    return row >= 0 && row < list->ListCount() && list->isPlaceholder(row);
}

double tagId(const QString& tag, bool* numeric) {
    bool ok = false;
    const double id = tag.trimmed().toDouble(&ok);
    if (numeric)
        *numeric = ok;
    return ok ? id : 0;
}

void frmPrincipal::buildRegistrationPanel() {
    QWidget* panel = pctFrame[2];

    lblCadTitulo =
        panelLabel(u"lblCadTitulo"_s, u"Título:"_s, panel, twipsRect(120, 720, 4935, 240));
    txtCadTitulo = placed<TaggedLineEdit>(panel, u"txtCadTitulo"_s, twipsRect(120, 960, 4935, 270));
    lblCadTom = panelLabel(u"lblCadTom"_s, u"Tom:"_s, panel, twipsRect(5160, 720, 975, 240));
    cmbCadTom = placed<ComboBox>(panel, u"cmbCadTom"_s, twipsRect(5160, 960, 975, 345));
    cmbCadVariacao = placed<ComboBox>(panel, u"cmbCadVariacao"_s, twipsRect(6180, 960, 975, 345));
    Label2 = panelLabel(u"Label2"_s, u"Categoria:"_s, panel, twipsRect(7260, 720, 1635, 240));
    cmbCadCategoria =
        placed<ComboBox>(panel, u"cmbCadCategoria"_s, twipsRect(7260, 960, 1635, 345));
    lblCadReferencia =
        panelLabel(u"lblCadReferencia"_s, u"Referência:"_s, panel, twipsRect(9000, 720, 5955, 240));
    txtCadReferencia =
        placed<QLineEdit>(panel, u"txtCadReferencia"_s, twipsRect(9000, 960, 5955, 270));

    lblCadMusica =
        panelLabel(u"lblCadMusica"_s, u"Música:"_s, panel, twipsRect(120, 1305, 780, 240));
    const std::array<QString, 2> tabCaptions{u"Letra v.1"_s, u"Letra v.2"_s};
    for (int i = 0; i < 2; ++i) {
        auto* tab = placed<ClickableLabel>(panel, u"lblMostraMusica%1"_s.arg(i),
                                           twipsRect(900 + 840 * i, 1305, 780, 240),
                                           tabCaptions[std::size_t(i)]);
        tab->setAlignment(Qt::AlignCenter);
        tab->setAutoFillBackground(true);
        QPalette colours = tab->palette();
        colours.setColor(QPalette::Window, windowsColour(tabBackColour));
        tab->setPalette(colours);
        tab->onClick = [this, i] { lblMostraMusica_Click(i); };
        lblMostraMusica[std::size_t(i)] = tab;
    }

    lblCadTema = panelLabel(u"lblCadTema"_s, u"Temas:"_s, panel, twipsRect(12240, 1300, 1200, 240));
    cmdCadTema = placed<ClickableLabel>(panel, u"cmdCadTema"_s, twipsRect(13500, 1300, 1440, 240),
                                        u"Adicionar Tema"_s);
    cmdCadTema->setCursor(Qt::PointingHandCursor);
    cmdCadTema->onClick = [this] { cmdCadTema_Click(); };

    // The two versions lie on top of each other; text typed into an empty box takes its font.
    const std::array<int, 2> boxWidths{12015, 11115};
    const std::array<double, 2> boxPoints{14.25, 12};
    for (int i = 0; i < 2; ++i) {
        auto* box = new RichTextBox(panel);
        box->setObjectName(u"txtCadLetra%1"_s.arg(i));
        box->Index = i;
        box->setAcceptRichText(false);
        box->setTwipsGeometry(120, 1560, boxWidths[std::size_t(i)], 7395);
        box->setFont(consolasFont(boxPoints[std::size_t(i)], true));
        txtCadLetra[std::size_t(i)] = box;
    }

    lstCadTema = placed<ListBox>(panel, u"lstCadTema"_s, twipsRect(12240, 1560, 2715, 7230));
    new ListHook(
        lstCadTema,
        [this](QKeyEvent* event) { lstCadTema_KeyDown(event->key(), int(event->modifiers())); },
        [this](QMouseEvent* event) {
            const QPointF at = event->position();
            lstCadTema_MouseUp(int(event->button()), int(event->modifiers()),
                               pixelsToTwips(qRound(at.x())), pixelsToTwips(qRound(at.y())));
        });
    Label5 = panelLabel(u"Label5"_s,
                        u"Para excluir um tema acima, selecione na lista e pressione Delete."_s,
                        panel, twipsRect(12240, 9000, 2715, 795));
    Label5->setWordWrap(true);
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Its words wrap to more lines in the fallback fonts' line spacing than its height holds:
    // the box grows downwards until its whole text shows, "Delete." included.
    Label5->resize(Label5->width(),
                   std::max(Label5->height(), Label5->heightForWidth(Label5->width())));
    setTextColour(Label5, 0x808080);

    cmdCadLimpar = button(u"cmdCadLimpar"_s, u"&Novo"_s, panel, 120);
    cmdCadSalvar = button(u"cmdCadSalvar"_s, u"&Salvar"_s, panel, 1680);
    cmdCadIgualarSalvar = button(u"cmdCadIgualarSalvar"_s, u"&Igualar e Salvar"_s, panel, 3240);
    cmdExcluir = button(u"cmdExcluir"_s, u"&Excluir"_s, panel, 4800);
    cmdVisualizar = button(u"cmdVisualizar"_s, u"&Visualizar"_s, panel, 10620);
    cmdVisualizar->setEnabled(false);
    connect(cmdCadLimpar, &QPushButton::clicked, this, guard([this] { cmdCadLimpar_Click(); }));
    connect(cmdCadSalvar, &QPushButton::clicked, this, guard([this] { cmdCadSalvar_Click(); }));
    connect(cmdCadIgualarSalvar, &QPushButton::clicked, this,
            guard([this] { cmdCadIgualarSalvar_Click(); }));
    connect(cmdExcluir, &QPushButton::clicked, this, guard([this] { cmdExcluir_Click(); }));
    connect(cmdVisualizar, &QPushButton::clicked, this, guard([this] { cmdVisualizar_Click(); }));

    // What the user changes in the form; the program's own loading clears the mark at its end.
    auto modified = guard([this] { m_songModified = true; });
    connect(txtCadTitulo, &QLineEdit::textChanged, this, modified);
    connect(txtCadReferencia, &QLineEdit::textChanged, this, modified);
    for (RichTextBox* box : txtCadLetra)
        connect(box, &QTextEdit::textChanged, this, modified);
    // The combos' own fills raise no signal; a row chosen again from the open list is no change.
    for (ComboBox* combo : {cmbCadTom, cmbCadVariacao, cmbCadCategoria})
        connect(combo, &QComboBox::currentIndexChanged, this, modified);
    connect(lstCadTema, &QListWidget::itemSelectionChanged, this, modified);

    lblMostraMusica_Click(0);
}

bool frmPrincipal::discardSongChanges() {
    return !m_songModified || askYesNo(u"Deseja descartar as modificações na música?"_s);
}

void frmPrincipal::lblMostraMusica_Click(int Index) {
    for (int i = 0; i < 2; ++i) {
        txtCadLetra[std::size_t(i)]->hide();
        setTextColour(lblMostraMusica[std::size_t(i)], hiddenTabColour);
    }
    txtCadLetra[std::size_t(Index)]->show();
    setTextColour(lblMostraMusica[std::size_t(Index)], shownTabColour);
}

void frmPrincipal::Inicializa_Cadastro(double Id) {
    if (Id == 0) {
        txtCadTitulo->Tag = u"0"_s;
        cmdVisualizar->setEnabled(false);
        cmdExcluir->setEnabled(false);
        txtCadTitulo->setText(QString());
        txtCadReferencia->setText(QString());
        txtCadLetra[0]->setText(QString());
        txtCadLetra[1]->setText(QString());
        Funcoes::Preenche_Combo(cmbCadTom, keysStatement, 1, true);
        Funcoes::Preenche_Combo(cmbCadVariacao, variationsStatement, QString(), true);
        cmbCadCategoria->clearEntries();
        cmbCadCategoria->addEntry(u"Religiosa"_s, 1);
        cmbCadCategoria->addEntry(u"Secular"_s, 2);
        cmbCadCategoria->setListIndex(0);
        fillThemeList(lstCadTema, QString());
        m_songModified = false;
    } else {
        // The renderer recognises chords through the key tables: they come first.
        Funcoes::Carrega_Notas();
        db::Conexao& connection = Funcoes::openConnection();
        db::Recordset song = connection.Execute(u"SELECT * FROM MUSICA WHERE ID = 0"_s + sqlId(Id));
        if (!song.Eof()) {
            auto text = [&](const QString& column) {
                const QVariant value = song.Fields(column);
                return value.isNull() ? QString() : value.toString();
            };
            txtCadTitulo->Tag = sqlId(Id);
            cmdVisualizar->setEnabled(true);
            cmdExcluir->setEnabled(true);
            // The hint lists: the texts below count as a change also when the boxes held them.
            forgetHintedTexts();
            txtCadTitulo->setText(text(u"TITULO"_s));
            txtCadReferencia->setText(text(u"REFERENCIA"_s));
            // Stored names are matched by their text; a name the combo lacks selects no row.
            Funcoes::Preenche_Combo(cmbCadTom, keysStatement, text(u"TOM"_s), true);
            Funcoes::Preenche_Combo(cmbCadVariacao, variationsStatement, text(u"VARIACAO"_s), true);
            const QString version1 = text(u"MUSICA"_s);
            QString version2 = text(u"MUSICA2"_s);
            if (version2.isEmpty())
                version2 = version1;
            // The boxes show every stored character: a save stores what they show.
            txtCadLetra[0]->setSheet(renderSheet(version1, 0, -6, true),
                                     RichTextBox::SheetUse::Editing);
            txtCadLetra[1]->setSheet(renderSheet(version2, 0, -6, true),
                                     RichTextBox::SheetUse::Editing);
            cmbCadCategoria->clearEntries();
            cmbCadCategoria->addEntry(u"Religiosa"_s, 1);
            cmbCadCategoria->addEntry(u"Secular"_s, 2);
            // A category the combo cannot show selects no row; the save then keeps it.
            const QVariant categoria = song.Fields(u"CATEGORIA"_s);
            bool whole = false;
            const qlonglong category = categoria.isNull() ? 0 : categoria.toLongLong(&whole);
            cmbCadCategoria->setListIndex(
                whole && (category == 1 || category == 2) ? int(category) - 1 : -1);
            db::Recordset themes =
                connection.Execute(u"SELECT * FROM TEMA_MUSICA WHERE ID_MUSICA = 0"_s + sqlId(Id));
            QStringList ids;
            for (; !themes.Eof(); themes.MoveNext()) {
                const QVariant theme = themes.Fields(u"ID_TEMA"_s);
                ids.append(theme.isNull() ? QString() : sqlId(theme.toDouble()));
            }
            themes.Close();
            fillThemeList(lstCadTema, ids.join(u','));
            // Writing the stored song into the form is no change of the user's.
            m_songModified = false;
        }
        song.Close();
    }
    // Both forms end on version 1.
    lblMostraMusica_Click(0);
}

namespace {

// The text of a combo's selected row; no value when no row is selected.
std::optional<QString> chosenText(const ComboBox* combo) {
    if (combo->ListIndex() < 0)
        return std::nullopt;
    return combo->itemText(combo->ListIndex());
}

} // namespace

void frmPrincipal::cmdCadSalvar_Click() {
    // 1. The form. A combo with no row chosen (a stored value it cannot show) writes nothing,
    // so that the stored value stays.
    const double id = tagId(txtCadTitulo->Tag);
    const QString titulo = txtCadTitulo->text();
    const QString referencia = txtCadReferencia->text();
    const std::optional<QString> tom = chosenText(cmbCadTom);
    const std::optional<QString> variacao = chosenText(cmbCadVariacao);
    std::optional<QString> categoria;
    if (cmbCadCategoria->ListIndex() >= 0)
        categoria = sqlId(cmbCadCategoria->itemId(cmbCadCategoria->ListIndex()));
    const QString versao1 = txtCadLetra[0]->Text();
    QString versao2 = txtCadLetra[1]->Text();
    if (versao2.isEmpty())
        versao2 = versao1;
    QList<double> temas;
    for (int row = 0; row < lstCadTema->ListCount(); ++row)
        if (lstCadTema->isSelected(row) && !isPlaceholderRow(lstCadTema, row))
            temas.append(lstCadTema->itemId(row));

    // 2. Blanks are content: nothing is trimmed.
    auto refuse = [](const QString& message) {
        msgBox(message, MsgButtons::Ok, MsgIcon::Exclamation);
    };
    if (titulo.isEmpty()) {
        refuse(u"Preencha o Título da música."_s);
        txtCadTitulo->setFocus();
        return;
    }
    if (referencia.isEmpty()) {
        refuse(u"Preencha a Refrência da música."_s);
        txtCadReferencia->setFocus();
        return;
    }
    if (versao1.isEmpty()) {
        refuse(u"Preencha a Letra e Cifra da música."_s);
        if (txtCadLetra[0]->isHidden())
            lblMostraMusica_Click(0);
        txtCadLetra[0]->setFocus();
        return;
    }
    if (temas.isEmpty()) {
        refuse(u"Selecione pelo menos um Tema para a música."_s);
        lstCadTema->setFocus();
        return;
    }

    QStringList columns{u"TITULO"_s, u"REFERENCIA"_s, u"MUSICA"_s, u"MUSICA2"_s};
    QStringList values{sqlQuote(titulo), sqlQuote(referencia), sqlQuote(versao1),
                       sqlQuote(versao2)};
    const std::array<std::pair<QString, std::optional<QString>>, 3> chosen{
        {{u"TOM"_s, tom ? std::optional(sqlQuote(*tom)) : std::nullopt},
         {u"VARIACAO"_s, variacao ? std::optional(sqlQuote(*variacao)) : std::nullopt},
         {u"CATEGORIA"_s, categoria}}};
    for (const auto& [column, value] : chosen) {
        if (value) {
            columns.append(column);
            values.append(*value);
        }
    }
    auto themeRow = [](double song, double tema) {
        return u"INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA) "_s + u" VALUES ("_s + sqlId(song) +
               u", "_s + sqlId(tema) + u")"_s;
    };

    // 3-4. All or nothing: a song whose theme rows were deleted but not written again would
    // vanish from every search.
    db::Conexao& connection = Funcoes::openConnection();
    if (id != 0) {
        QStringList assignments;
        for (qsizetype i = 0; i < columns.size(); ++i)
            assignments.append(columns[i] + u" = "_s + values[i]);
        db::Transaction work(connection);
        // Another program may have deleted the song meanwhile: its theme rows are not written
        // again for a row that is gone, and the form keeps what was typed.
        if (connection.ExecuteChanging(u"UPDATE MUSICA SET "_s + assignments.join(u", "_s) +
                                       u" WHERE ID = 0"_s + sqlId(id)) == 0)
            fail(u"A música não existe mais no catálogo."_s);
        connection.Execute(u"DELETE FROM TEMA_MUSICA WHERE ID_MUSICA = 0"_s + sqlId(id));
        for (double tema : temas)
            connection.Execute(themeRow(id, tema));
        work.Commit();
        m_songModified = false;
        msgBox(u"Música Atualizada com Sucesso!"_s, MsgButtons::Ok, MsgIcon::Information);
    } else {
        double novo = 0;
        {
            db::Transaction work(connection);
            connection.Execute(u"INSERT INTO MUSICA ("_s + columns.join(u", "_s) + u") "_s +
                               u" VALUES ("_s + values.join(u", "_s) + u")"_s);
            db::Recordset last = connection.Execute(u"SELECT MAX(ID) AS ID FROM MUSICA"_s);
            novo = last.Fields(u"ID"_s).toDouble();
            last.Close();
            for (double tema : temas)
                connection.Execute(themeRow(novo, tema));
            work.Commit();
        }
        m_songModified = false;
        msgBox(u"Música Cadastrada com Sucesso!"_s, MsgButtons::Ok, MsgIcon::Information);
        txtCadTitulo->Tag = sqlId(novo);
        cmdVisualizar->setEnabled(true);
        cmdExcluir->setEnabled(true);
    }
    // 5. The boxes keep the text as typed; only the search is run again.
    Pesquisa();
}

void frmPrincipal::cmdCadIgualarSalvar_Click() {
    RichTextBox* first = txtCadLetra[0];
    RichTextBox* second = txtCadLetra[1];
    if (!first->isHidden() && !first->Text().isEmpty())
        second->setTextRTF(first->TextRTF());
    else if (!second->isHidden() && !second->Text().isEmpty())
        first->setTextRTF(second->TextRTF());
    cmdCadSalvar_Click();
}

void frmPrincipal::cmdCadLimpar_Click() {
    if (askYesNo(u"Deseja limpar os campos para cadastrar uma nova música?"_s))
        Inicializa_Cadastro(0);
}

void frmPrincipal::cmdExcluir_Click() {
    bool numeric = false;
    const double id = tagId(txtCadTitulo->Tag, &numeric);
    if (!numeric)
        return;
    if (askYesNo(u"Deseja realmente excluir esta música?"_s)) {
        // Set lists keep their rows for the song: their readers join MUSICA and pass over them.
        db::Conexao& connection = Funcoes::openConnection();
        db::Transaction work(connection);
        connection.Execute(u"DELETE FROM TEMA_MUSICA WHERE ID_MUSICA = 0"_s + sqlId(id));
        connection.Execute(u"DELETE FROM MUSICA WHERE ID = 0"_s + sqlId(id));
        work.Commit();
        Inicializa_Cadastro(0);
    }
    Pesquisa();
}

void frmPrincipal::cmdVisualizar_Click() {
    bool numeric = false;
    const double id = tagId(txtCadTitulo->Tag, &numeric);
    if (numeric && txtCadTitulo->Tag != u"0")
        Funcoes::Abre_Visualizador(id, 0);
}
