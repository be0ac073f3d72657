// The hint lists under the registration panel's title and reference boxes, driven through the
// real main window with its focus, keys and mouse.
#include "tst_cadastro_support.h"
#include "tst_visualizar_support.h"

#include "catalogue/registration_panel.h"
#include "catalogue/tagged_list_box.h"
#include "platform/combo_box.h"
#include "platform/fonts.h"
#include "platform/list_box.h"
#include "platform/units.h"
#include "sheet/rich_text_box.h"
#include "viewer/frm_visualizar.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString placeholder = u"Não há dados a serem mostrados."_s;

QStringList rowTexts(const ListBox* list) {
    QStringList texts;
    for (int row = 0; row < list->ListCount(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

QList<int> selectedRows(const ListBox* list) {
    QList<int> rows;
    for (int row = 0; row < list->ListCount(); ++row)
        if (list->isSelected(row))
            rows.append(row);
    return rows;
}

// Where a hint list stands: under its box, 10 twips left of it, in the central widget.
QPoint expectedPlace(const QWidget* panel, const QWidget* box) {
    return {twipsToPixels(pixelsToTwips(panel->x()) + pixelsToTwips(box->x()) - 10),
            twipsToPixels(pixelsToTwips(panel->y()) + pixelsToTwips(box->y()) +
                          pixelsToTwips(box->height()))};
}

void clearBox(QLineEdit* box) {
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
}

void doubleClickRow(ListBox* list, int row) {
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// How many of the statements begin with the text.
qsizetype fills(const QStringList& statements, const QString& start) {
    return std::count_if(statements.begin(), statements.end(),
                         [&](const QString& statement) { return statement.startsWith(start); });
}

// One row for the title box and its list, one for the reference box and its list.
void titleAndReferenceRows() {
    QTest::addColumn<bool>("title");
    QTest::newRow("title") << true;
    QTest::newRow("reference") << false;
}

// Records the reasons of the focus-out events a widget receives.
class FocusReasons : public QObject {
public:
    explicit FocusReasons(QWidget* widget) { widget->installEventFilter(this); }
    QList<Qt::FocusReason> out;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut)
            out.append(static_cast<QFocusEvent*>(event)->reason());
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class tst_HintLists : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hiddenAtCreation();
    void titleListRows();
    void quoteInTitle();
    void referenceListRows();
    void nothingFoundGivesPlaceholder_data();
    void nothingFoundGivesPlaceholder();
    void listsStandUnderTheirBoxes();
    void placingAllowsForThePanelsOffset();
    void emptyingHidesAndFocusKeepsHidden_data();
    void emptyingHidesAndFocusKeepsHidden();
    void oneReferenceDownAndEnter_data();
    void oneReferenceDownAndEnter();
    void severalReferencesDownSelectsNone();
    void doubleClickTakesReference();
    void downWithListHiddenDoesNothing();
    void referenceListStaysWhileFocusMoves_data();
    void referenceListStaysWhileFocusMoves();
    void referenceListHidesOnItsLostFocus();
    void versionBoxFocusHidesBoth_data();
    void versionBoxFocusHidesBoth();
    void titleListStaysWhileFocusPassesIntoIt();
    void doubleClickOpensSimilarTitle();
    void viewerOpeningHidesNeither();
    void popupHidesNothing();
    void focusMovedWhileAwayCounts_data();
    void focusMovedWhileAwayCounts();
    void panelSwitchHidesBoth_data();
    void panelSwitchHidesBoth();
    void songEditedFromResultsLeavesResultsUncovered();
    void songLoadedBehindSearchPanelShowsNoList();
    void loadingSongShowsBoth();
    void loadingMissingSongKeepsLists();
    void emptyFormHidesBoth();
    void placeholderChoosesNothing_data();
    void placeholderChoosesNothing();

private:
    // The title box and its list, or the reference box and its list.
    std::pair<QLineEdit*, ListBox*> hinted(bool title) const {
        if (title)
            return {w->txtCadTitulo, w->lstMusicasSemelhantes};
        return {w->txtCadReferencia, w->lstReferenciasSemelhantes};
    }
    void typeInto(QLineEdit* box, const QString& text);

    std::unique_ptr<PanelFixture> f;
    frmPrincipal* w = nullptr;
    int aveGounod = 0;
    int aveBach = 0;
    int avenida = 0;
};

void tst_HintLists::init() {
    f = std::make_unique<PanelFixture>();
    aveGounod = f->db.addSong(u"Ave Maria"_s, u"Gounod"_s, u"Ave Maria\r\ngratia plena"_s);
    aveBach = f->db.addSong(u"ave Maria"_s, u"Bach"_s);
    avenida = f->db.addSong(u"Avenida"_s, u"Bacharel"_s);
    f->db.addSong(u"Salve Rainha"_s, u"Tradicional"_s);
    f->db.addSong(u"Ávila"_s, u"Bach"_s);
    f->db.addSong(u"D'Artagnan"_s, u"D'Ávila"_s);
    // "Cadastro": an empty form, the focus in the title box.
    w = f->openPanel();
    QVERIFY(w);
    QVERIFY(w->pctFrame[2]->isVisible());
    QVERIFY(w->txtCadTitulo->hasFocus());
}

void tst_HintLists::cleanup() {
    viewer_test::closeViewers();
    f.reset();
    w = nullptr;
}

void tst_HintLists::typeInto(QLineEdit* box, const QString& text) {
    if (!box->hasFocus()) {
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->hasFocus());
    }
    typeText(box, text);
    QCoreApplication::processEvents();
}

void tst_HintLists::hiddenAtCreation() {
    QVERIFY(w->lstMusicasSemelhantes->isHidden());
    QVERIFY(w->lstReferenciasSemelhantes->isHidden());
    // Above the panels, in the central widget; single selection; Tab never walks into them.
    for (ListBox* list : {w->lstMusicasSemelhantes, w->lstReferenciasSemelhantes}) {
        QCOMPARE(list->parentWidget(), w->centralWidget());
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(list->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(list->font().pointSizeF(), 9.75);
        QCOMPARE(list->font().families(), calibriFont(9.75).families());
        QCOMPARE(list->palette().color(QPalette::Text), QColor(0, 102, 204));
    }
    QCOMPARE(w->lstMusicasSemelhantes->size(), QSize(twipsToPixels(7635), twipsToPixels(1605)));
    QCOMPARE(w->lstReferenciasSemelhantes->size(), QSize(twipsToPixels(5955), twipsToPixels(1605)));
    // Both lists shown: the lists come last in the window's tab chain, so that Backtab from the
    // title box would reach them if Tab could.
    typeInto(w->txtCadReferencia, u"Bac"_s);
    typeInto(w->txtCadTitulo, u"Ave"_s);
    QVERIFY(w->lstMusicasSemelhantes->isVisible());
    QVERIFY(w->lstReferenciasSemelhantes->isVisible());
    QTest::keyClick(w->txtCadTitulo, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(!w->txtCadTitulo->hasFocus());
    QVERIFY(QApplication::focusWidget() != w->lstMusicasSemelhantes);
    QVERIFY(QApplication::focusWidget() != w->lstReferenciasSemelhantes);
}

void tst_HintLists::titleListRows() {
    typeInto(w->txtCadTitulo, u"ave"_s);
    ListBox* list = w->lstMusicasSemelhantes;
    QVERIFY(list->isVisible());
    // Letter case ignored in the match and the order; accents kept ("Ávila" is another word).
    QCOMPARE(rowTexts(list), QStringList({u"ave Maria - Bach"_s, u"Ave Maria - Gounod"_s,
                                          u"Avenida - Bacharel"_s}));
    QCOMPARE(list->itemId(0), double(aveBach));
    QCOMPARE(list->itemId(1), double(aveGounod));
    QCOMPARE(list->itemId(2), double(avenida));
    QVERIFY(selectedRows(list).isEmpty());
    // Every change refills: one more letter narrows the rows.
    typeText(w->txtCadTitulo, u"n"_s);
    QCOMPARE(rowTexts(list), QStringList({u"Avenida - Bacharel"_s}));
    QCOMPARE(selectedRows(list), QList<int>({0}));
}

void tst_HintLists::quoteInTitle() {
    typeText(w->txtCadTitulo, u"D"_s);
    {
        StatementLog log(Funcoes::Conexao->handle());
        typeText(w->txtCadTitulo, u"'"_s);
        // The quote doubled inside the literal; the concatenation sorted without letter case.
        QCOMPARE(log.statements,
                 QStringList({u"SELECT ID, JETCAT(TITULO, ' - ', REFERENCIA) FROM MUSICA WHERE "
                              u"TITULO LIKE 'D''%' ORDER BY JETCAT(TITULO, ' - ', REFERENCIA) "
                              u"COLLATE NOCASE"_s}));
    }
    typeText(w->txtCadTitulo, u"A"_s);
    QCOMPARE(rowTexts(w->lstMusicasSemelhantes), QStringList({u"D'Artagnan - D'Ávila"_s}));
    QCOMPARE(selectedRows(w->lstMusicasSemelhantes), QList<int>({0}));
    QTest::mouseClick(w->txtCadReferencia, Qt::LeftButton);
    typeText(w->txtCadReferencia, u"D"_s);
    {
        StatementLog log(Funcoes::Conexao->handle());
        typeText(w->txtCadReferencia, u"'"_s);
        QCOMPARE(log.statements, QStringList({u"SELECT DISTINCT 1, REFERENCIA FROM MUSICA WHERE "
                                              u"REFERENCIA LIKE 'D''%' ORDER BY REFERENCIA"_s}));
    }
    QCOMPARE(rowTexts(w->lstReferenciasSemelhantes), QStringList({u"D'Ávila"_s}));
}

void tst_HintLists::referenceListRows() {
    typeInto(w->txtCadReferencia, u"bac"_s);
    ListBox* list = w->lstReferenciasSemelhantes;
    QVERIFY(list->isVisible());
    // Distinct references (two songs of Bach give one row), each with item data 1.
    QCOMPARE(rowTexts(list), QStringList({u"Bach"_s, u"Bacharel"_s}));
    QCOMPARE(list->itemId(0), 1.0);
    QCOMPARE(list->itemId(1), 1.0);
    QVERIFY(selectedRows(list).isEmpty());
}

void tst_HintLists::nothingFoundGivesPlaceholder_data() {
    titleAndReferenceRows();
}

void tst_HintLists::nothingFoundGivesPlaceholder() {
    QFETCH(bool, title);
    const auto [box, list] = hinted(title);
    typeInto(box, u"xyz"_s);
    QVERIFY(list->isVisible());
    QCOMPARE(rowTexts(list), QStringList({placeholder}));
    QCOMPARE(list->itemId(0), 0.0);
    QVERIFY(selectedRows(list).isEmpty());
}

void tst_HintLists::listsStandUnderTheirBoxes() {
    // The reference list stays shown when the focus moves on to the title box.
    typeInto(w->txtCadReferencia, u"Bach"_s);
    typeInto(w->txtCadTitulo, u"Ave"_s);
    QVERIFY(w->lstMusicasSemelhantes->isVisible());
    QVERIFY(w->lstReferenciasSemelhantes->isVisible());
    QCOMPARE(w->lstMusicasSemelhantes->pos(), expectedPlace(w->pctFrame[2], w->txtCadTitulo));
    QCOMPARE(w->lstReferenciasSemelhantes->pos(),
             expectedPlace(w->pctFrame[2], w->txtCadReferencia));
    // At the panel's layout: title box (120, 960, 4935, 270), reference box (9000, 960, 5955,
    // 270), the panel at the central widget's origin.
    QCOMPARE(w->lstMusicasSemelhantes->pos(), QPoint(twipsToPixels(110), twipsToPixels(1230)));
    QCOMPARE(w->lstReferenciasSemelhantes->pos(), QPoint(twipsToPixels(8990), twipsToPixels(1230)));
    // Shown above the panel: the title list is what the point under the title box hits.
    const QPoint under = w->lstMusicasSemelhantes->geometry().center();
    QCOMPARE(w->centralWidget()->childAt(under)->parentWidget(), w->lstMusicasSemelhantes);
}

void tst_HintLists::placingAllowsForThePanelsOffset() {
    // The panels lie at the central widget's origin: moved, each list still lies under its box,
    // whose place is relative to the panel.
    w->pctFrame[2]->move(twipsToPixels(600), twipsToPixels(450));
    typeInto(w->txtCadReferencia, u"Bach"_s);
    typeInto(w->txtCadTitulo, u"Ave"_s);
    for (const auto& [box, list] : {hinted(true), hinted(false)}) {
        const QPoint bottomLeft = box->mapTo(w->centralWidget(), QPoint(0, box->height()));
        QCOMPARE(list->pos(),
                 QPoint(twipsToPixels(pixelsToTwips(bottomLeft.x()) - 10), bottomLeft.y()));
    }
}

void tst_HintLists::emptyingHidesAndFocusKeepsHidden_data() {
    titleAndReferenceRows();
}

void tst_HintLists::emptyingHidesAndFocusKeepsHidden() {
    QFETCH(bool, title);
    const auto [box, list] = hinted(title);
    QLineEdit* other = title ? w->txtCadReferencia : w->txtCadTitulo;
    typeInto(box, title ? u"Ave Maria"_s : u"Gounod"_s);
    QVERIFY(list->isVisible());
    const QStringList rows = rowTexts(list);
    StatementLog log(Funcoes::Conexao->handle());
    clearBox(box);
    QVERIFY(box->text().isEmpty());
    QVERIFY(list->isHidden());
    // The rows stay, and a later focus on the empty box does not show them.
    QCOMPARE(rowTexts(list), rows);
    QTest::mouseClick(other, Qt::LeftButton);
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->hasFocus());
    QVERIFY(list->isHidden());
    // Neither the empty text nor the focus ran a statement.
    QVERIFY(log.statements.isEmpty());
}

void tst_HintLists::oneReferenceDownAndEnter_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("version");
    QTest::newRow("Return, version 1") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 0;
    QTest::newRow("keypad Enter, version 1")
        << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0;
    QTest::newRow("Return, version 2") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 1;
}

void tst_HintLists::oneReferenceDownAndEnter() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, version);
    w->lblMostraMusica_Click(version);
    typeInto(w->txtCadReferencia, u"gou"_s);
    ListBox* list = w->lstReferenciasSemelhantes;
    QCOMPARE(rowTexts(list), QStringList({u"Gounod"_s}));
    QCOMPARE(selectedRows(list), QList<int>({0}));

    QTest::keyClick(w->txtCadReferencia, Qt::Key_Down);
    QVERIFY(list->hasFocus());
    QVERIFY(list->isVisible());
    QCOMPARE(selectedRows(list), QList<int>({0}));
    QCOMPARE(list->currentRow(), 0);

    QTest::keyClick(list, Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
    QCOMPARE(w->txtCadReferencia->text(), u"Gounod"_s);
    QVERIFY(w->txtCadLetra[std::size_t(version)]->hasFocus());
    QVERIFY(list->isHidden());
    QVERIFY(w->lstMusicasSemelhantes->isHidden());
    // The list was refilled for the reference taken.
    QCOMPARE(rowTexts(list), QStringList({u"Gounod"_s}));
}

void tst_HintLists::severalReferencesDownSelectsNone() {
    typeInto(w->txtCadReferencia, u"Bac"_s);
    ListBox* list = w->lstReferenciasSemelhantes;
    QCOMPARE(list->ListCount(), 2);
    QTest::keyClick(w->txtCadReferencia, Qt::Key_Down);
    QVERIFY(list->hasFocus());
    QVERIFY(selectedRows(list).isEmpty());
    // Enter with no row chosen takes nothing.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(w->txtCadReferencia->text(), u"Bac"_s);
    QVERIFY(list->hasFocus());
    QVERIFY(list->isVisible());
    // The next Down chooses the first row, the one after it the second.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(selectedRows(list), QList<int>({0}));
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(selectedRows(list), QList<int>({1}));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(w->txtCadReferencia->text(), u"Bacharel"_s);
    QVERIFY(w->txtCadLetra[0]->hasFocus());
    QVERIFY(list->isHidden());
}

void tst_HintLists::doubleClickTakesReference() {
    w->lblMostraMusica_Click(1);
    typeInto(w->txtCadReferencia, u"Bac"_s);
    doubleClickRow(w->lstReferenciasSemelhantes, 1);
    QCOMPARE(w->txtCadReferencia->text(), u"Bacharel"_s);
    QVERIFY(w->txtCadLetra[1]->hasFocus());
    QVERIFY(w->lstReferenciasSemelhantes->isHidden());
    // Taking it is a change of the box's text: the list holds the rows for the reference taken.
    QCOMPARE(rowTexts(w->lstReferenciasSemelhantes), QStringList({u"Bacharel"_s}));
}

void tst_HintLists::downWithListHiddenDoesNothing() {
    typeInto(w->txtCadReferencia, u"Gou"_s);
    // Into a version box and back: the list hid and the box's focus shows it again; after the
    // box is emptied it stays hidden and Down leaves the focus in the box.
    QTest::mouseClick(w->txtCadLetra[0]->viewport(), Qt::LeftButton);
    QVERIFY(w->lstReferenciasSemelhantes->isHidden());
    QTest::mouseClick(w->txtCadReferencia, Qt::LeftButton);
    QVERIFY(w->lstReferenciasSemelhantes->isVisible());
    clearBox(w->txtCadReferencia);
    QVERIFY(w->lstReferenciasSemelhantes->isHidden());
    QTest::keyClick(w->txtCadReferencia, Qt::Key_Down);
    QVERIFY(w->txtCadReferencia->hasFocus());
    QVERIFY(w->lstReferenciasSemelhantes->isHidden());
}

void tst_HintLists::referenceListStaysWhileFocusMoves_data() {
    QTest::addColumn<QString>("target");
    for (const char* name :
         {"txtCadTitulo", "cmbCadTom", "cmbCadVariacao", "cmbCadCategoria", "lstCadTema"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_HintLists::referenceListStaysWhileFocusMoves() {
    QFETCH(QString, target);
    typeInto(w->txtCadReferencia, u"Gou"_s);
    QVERIFY(w->lstReferenciasSemelhantes->isVisible());
    auto* widget = w->pctFrame[2]->findChild<QWidget*>(target);
    QVERIFY(widget);
    widget->setFocus(Qt::MouseFocusReason);
    QVERIFY(widget->hasFocus());
    QVERIFY(w->lstReferenciasSemelhantes->isVisible());
    // A version box getting the focus hides it.
    w->txtCadLetra[0]->setFocus(Qt::MouseFocusReason);
    QVERIFY(w->lstReferenciasSemelhantes->isHidden());
}

void tst_HintLists::referenceListHidesOnItsLostFocus() {
    typeInto(w->txtCadReferencia, u"Bac"_s);
    f->clickRow(w->lstReferenciasSemelhantes, 0);
    QVERIFY(w->lstReferenciasSemelhantes->hasFocus());
    QVERIFY(w->lstReferenciasSemelhantes->isVisible());
    QTest::mouseClick(w->txtCadTitulo, Qt::LeftButton);
    QVERIFY(w->txtCadTitulo->hasFocus());
    QVERIFY(w->lstReferenciasSemelhantes->isHidden());
    // Back in the reference box it shows again, with the rows it held.
    QTest::mouseClick(w->txtCadReferencia, Qt::LeftButton);
    QVERIFY(w->lstReferenciasSemelhantes->isVisible());
    QCOMPARE(rowTexts(w->lstReferenciasSemelhantes), QStringList({u"Bach"_s, u"Bacharel"_s}));
}

void tst_HintLists::versionBoxFocusHidesBoth_data() {
    QTest::addColumn<int>("version");
    QTest::newRow("version 1") << 0;
    QTest::newRow("version 2") << 1;
}

void tst_HintLists::versionBoxFocusHidesBoth() {
    QFETCH(int, version);
    w->lblMostraMusica_Click(version);
    typeInto(w->txtCadReferencia, u"Gou"_s);
    typeInto(w->txtCadTitulo, u"Ave"_s);
    QVERIFY(w->lstMusicasSemelhantes->isVisible());
    QVERIFY(w->lstReferenciasSemelhantes->isVisible());
    QTest::mouseClick(w->txtCadLetra[std::size_t(version)]->viewport(), Qt::LeftButton);
    QVERIFY(w->txtCadLetra[std::size_t(version)]->hasFocus());
    QVERIFY(w->lstMusicasSemelhantes->isHidden());
    QVERIFY(w->lstReferenciasSemelhantes->isHidden());
}

void tst_HintLists::titleListStaysWhileFocusPassesIntoIt() {
    typeInto(w->txtCadTitulo, u"ave"_s);
    ListBox* list = w->lstMusicasSemelhantes;
    f->clickRow(list, 2);
    QVERIFY(list->hasFocus());
    QVERIFY(list->isVisible());
    QCOMPARE(selectedRows(list), QList<int>({2}));
    // Back to the title box and into the list again: still shown.
    QTest::mouseClick(w->txtCadTitulo, Qt::LeftButton);
    QVERIFY(list->isVisible());
    f->clickRow(list, 0);
    QVERIFY(list->isVisible());
    // The focus leaving both hides it.
    QTest::mouseClick(w->txtCadReferencia, Qt::LeftButton);
    QVERIFY(list->isHidden());
    // And from the title box to elsewhere as well.
    QTest::mouseClick(w->txtCadTitulo, Qt::LeftButton);
    QVERIFY(list->isVisible());
    w->cmbCadTom->setFocus(Qt::TabFocusReason);
    QVERIFY(list->isHidden());
}

void tst_HintLists::doubleClickOpensSimilarTitle() {
    typeInto(w->txtCadTitulo, u"ave"_s);
    doubleClickRow(w->lstMusicasSemelhantes, 1);
    QCOMPARE(f->opened, QList<double>({double(aveGounod)}));
    QCOMPARE(f->openedLists, QList<double>({0.0}));
    QVERIFY(w->lstMusicasSemelhantes->isVisible());
    doubleClickRow(w->lstMusicasSemelhantes, 2);
    QCOMPARE(f->opened, QList<double>({double(aveGounod), double(avenida)}));
}

void tst_HintLists::viewerOpeningHidesNeither() {
    // A real viewer: it takes the activation away from the main window.
    Funcoes::viewerOpenHook = nullptr;
    typeInto(w->txtCadReferencia, u"Gou"_s);
    typeInto(w->txtCadTitulo, u"Ave M"_s);
    QVERIFY(w->lstReferenciasSemelhantes->isVisible());
    doubleClickRow(w->lstMusicasSemelhantes, 1);
    frmVisualizar* viewer = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<frmVisualizar*>(widget))
            viewer = found;
    QVERIFY(viewer);
    QCOMPARE(viewer->ID_Musica, double(aveGounod));
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QVERIFY(!w->isActiveWindow());
    QVERIFY(w->lstMusicasSemelhantes->isVisibleTo(w));
    QVERIFY(w->lstReferenciasSemelhantes->isVisibleTo(w));
    // Back in the main window, the focus returns to the list: both still shown.
    delete viewer;
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QVERIFY(w->lstMusicasSemelhantes->isVisible());
    QVERIFY(w->lstReferenciasSemelhantes->isVisible());
}

void tst_HintLists::popupHidesNothing() {
    typeInto(w->txtCadTitulo, u"Ave"_s);
    QVERIFY(w->lstMusicasSemelhantes->isVisible());
    FocusReasons reasons(w->txtCadTitulo);
    QMenu menu(w);
    menu.addAction(u"Copiar"_s);
    menu.popup(w->txtCadTitulo->mapToGlobal(QPoint(4, 4)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(QApplication::activePopupWidget(), &menu);
    // The box was told it lost the focus to the popup; the list stays.
    QVERIFY(reasons.out.contains(Qt::PopupFocusReason));
    QVERIFY(w->lstMusicasSemelhantes->isVisible());
    menu.close();
    QCoreApplication::processEvents();
    QVERIFY(w->txtCadTitulo->hasFocus());
    QVERIFY(w->lstMusicasSemelhantes->isVisible());
}

void tst_HintLists::focusMovedWhileAwayCounts_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("titleShown");
    QTest::addColumn<bool>("referenceShown");
    QTest::newRow("back to the title box") << u"txtCadTitulo"_s << true << true;
    QTest::newRow("reference box") << u"txtCadReferencia"_s << false << true;
    QTest::newRow("theme list") << u"lstCadTema"_s << false << true;
    QTest::newRow("version box") << u"txtCadLetra0"_s << false << false;
}

void tst_HintLists::focusMovedWhileAwayCounts() {
    // As after a message box: while another window is active the program moves the focus (the
    // save's validation does); the main window gives it back with the activation's reason, and
    // the move counts as one.
    QFETCH(QString, target);
    QFETCH(bool, titleShown);
    QFETCH(bool, referenceShown);
    typeInto(w->txtCadReferencia, u"Gou"_s);
    typeInto(w->txtCadTitulo, u"Ave"_s);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(w->lstMusicasSemelhantes->isVisibleTo(w));
    QVERIFY(w->lstReferenciasSemelhantes->isVisibleTo(w));
    QWidget* widget =
        target == u"txtCadLetra0" ? w->txtCadLetra[0] : w->pctFrame[2]->findChild<QWidget*>(target);
    QVERIFY(widget);
    widget->setFocus();
    other.hide();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QVERIFY(widget->hasFocus());
    QCOMPARE(w->lstMusicasSemelhantes->isVisible(), titleShown);
    QCOMPARE(w->lstReferenciasSemelhantes->isVisible(), referenceShown);
}

void tst_HintLists::panelSwitchHidesBoth_data() {
    QTest::addColumn<QString>("panel"); // the toolbar key of the panel brought up
    QTest::newRow("search") << u"pesquisa"_s;
    QTest::newRow("set lists") << u"lista"_s;
}

void tst_HintLists::panelSwitchHidesBoth() {
    QFETCH(QString, panel);
    typeInto(w->txtCadTitulo, u"Ave"_s);
    typeInto(w->txtCadReferencia, u"Gou"_s);
    // The focus in the reference box, whose losing the focus hides nothing.
    QVERIFY(w->lstReferenciasSemelhantes->isVisible());
    const QStringList references = rowTexts(w->lstReferenciasSemelhantes);
    f->toolbar(panel);
    QVERIFY(w->pctFrame[2]->isHidden());
    QVERIFY(w->lstMusicasSemelhantes->isHidden());
    QVERIFY(w->lstReferenciasSemelhantes->isHidden());
    QCOMPARE(rowTexts(w->lstReferenciasSemelhantes), references);
    // Back on the panel, a list shows by its own rules again: a change of its box's text.
    f->toolbar(u"cadastro"_s);
    QVERIFY(w->lstReferenciasSemelhantes->isHidden());
    typeInto(w->txtCadReferencia, u"Ba"_s);
    QVERIFY(w->lstReferenciasSemelhantes->isVisible());
    QCOMPARE(rowTexts(w->lstReferenciasSemelhantes), QStringList({u"Bach"_s, u"Bacharel"_s}));
}

void tst_HintLists::songEditedFromResultsLeavesResultsUncovered() {
    f->toolbar(u"pesquisa"_s);
    const int row = int(f->tags().indexOf(double(aveGounod)));
    QVERIFY(row >= 0);
    QWidget* results = f->list()->reportView()->viewport();
    QTest::mouseClick(results, Qt::RightButton, {}, f->rowRect(row).center());
    QVERIFY(w->lstMusicasSemelhantes->isVisible());
    QVERIFY(w->lstReferenciasSemelhantes->isVisible());
    f->toolbar(u"pesquisa"_s);
    QVERIFY(w->pctFrame[0]->isVisible());
    QVERIFY(w->lstMusicasSemelhantes->isHidden());
    QVERIFY(w->lstReferenciasSemelhantes->isHidden());
    // What lies under the reference list's place, the "Temas" column, is the result list's.
    const QHeaderView* header = f->list()->reportView()->header();
    const QPoint temas(header->sectionViewportPosition(2) + 10, f->rowRect(row).center().y());
    QWidget* central = w->centralWidget();
    QCOMPARE(central->childAt(results->mapTo(central, temas)), results);
}

void tst_HintLists::songLoadedBehindSearchPanelShowsNoList() {
    // Delete on a result while the set-list editor holds changes the user keeps: the song is
    // loaded into the registration panel, which stays hidden behind the search panel.
    f->toolbar(u"pesquisa"_s);
    w->lstMusicasSelecionadas->Tag = u"1"_s;
    f->prompt.answerMessage(MsgResult::No); // keep the set list's changes
    f->prompt.answerMessage(MsgResult::No); // and the deletion that follows
    const int row = int(f->tags().indexOf(double(aveGounod)));
    QVERIFY(row >= 0);
    QTreeView* results = f->list()->reportView();
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, f->rowRect(row).center());
    QTest::keyClick(results, Qt::Key_Delete);
    QVERIFY(f->prompt.messages().contains(u"Deseja realmente excluir esta música?"_s));
    QVERIFY(w->pctFrame[0]->isVisible());
    QCOMPARE(w->txtCadTitulo->Tag, QString::number(aveGounod));
    QVERIFY(w->lstMusicasSemelhantes->isHidden());
    QVERIFY(w->lstReferenciasSemelhantes->isHidden());
}

void tst_HintLists::loadingSongShowsBoth() {
    // From the search panel, the result list's right button loads the song into the panel.
    f->toolbar(u"pesquisa"_s);
    QVERIFY(w->pctFrame[0]->isVisible());
    const int row = int(f->tags().indexOf(double(aveGounod)));
    QVERIFY(row >= 0);
    StatementLog log(Funcoes::Conexao->handle());
    QTest::mouseClick(f->list()->reportView()->viewport(), Qt::RightButton, {},
                      f->rowRect(row).center());
    QCOMPARE(fills(log.statements, u"SELECT ID, JETCAT("_s), 1);
    QCOMPARE(fills(log.statements, u"SELECT DISTINCT 1, REFERENCIA"_s), 1);
    QVERIFY(w->pctFrame[2]->isVisible());
    QCOMPARE(w->txtCadTitulo->Tag, QString::number(aveGounod));
    QVERIFY(w->lstMusicasSemelhantes->isVisible());
    QVERIFY(w->lstReferenciasSemelhantes->isVisible());
    // The title list holds the song itself.
    QCOMPARE(rowTexts(w->lstMusicasSemelhantes),
             QStringList({u"ave Maria - Bach"_s, u"Ave Maria - Gounod"_s}));
    QCOMPARE(rowTexts(w->lstReferenciasSemelhantes), QStringList({u"Gounod"_s}));
    QCOMPARE(w->lstMusicasSemelhantes->pos(), expectedPlace(w->pctFrame[2], w->txtCadTitulo));
    QCOMPARE(w->lstReferenciasSemelhantes->pos(),
             expectedPlace(w->pctFrame[2], w->txtCadReferencia));

    // Hidden by a version box's focus, then the same song again: the boxes' texts do not
    // change, and both lists are refilled and shown all the same.
    QTest::mouseClick(w->txtCadLetra[0]->viewport(), Qt::LeftButton);
    QVERIFY(w->lstMusicasSemelhantes->isHidden());
    QVERIFY(w->lstReferenciasSemelhantes->isHidden());
    f->db.addSong(u"Ave Maria de Fátima"_s, u"Gounod e outros"_s);
    log.statements.clear();
    w->Inicializa_Cadastro(aveGounod);
    // Each list filled once.
    QCOMPARE(fills(log.statements, u"SELECT ID, JETCAT("_s), 1);
    QCOMPARE(fills(log.statements, u"SELECT DISTINCT 1, REFERENCIA"_s), 1);
    QVERIFY(w->lstMusicasSemelhantes->isVisible());
    QVERIFY(w->lstReferenciasSemelhantes->isVisible());
    QCOMPARE(rowTexts(w->lstMusicasSemelhantes),
             QStringList({u"ave Maria - Bach"_s, u"Ave Maria - Gounod"_s,
                          u"Ave Maria de Fátima - Gounod e outros"_s}));
    QCOMPARE(rowTexts(w->lstReferenciasSemelhantes),
             QStringList({u"Gounod"_s, u"Gounod e outros"_s}));
}

void tst_HintLists::loadingMissingSongKeepsLists() {
    w->Inicializa_Cadastro(aveBach);
    QVERIFY(w->lstMusicasSemelhantes->isVisible());
    QTest::mouseClick(w->txtCadLetra[0]->viewport(), Qt::LeftButton);
    QVERIFY(w->lstMusicasSemelhantes->isHidden());
    const QStringList titles = rowTexts(w->lstMusicasSemelhantes);
    // An id with no row changes nothing of the panel, the lists included.
    w->Inicializa_Cadastro(9999);
    QCOMPARE(w->txtCadTitulo->Tag, QString::number(aveBach));
    QVERIFY(w->lstMusicasSemelhantes->isHidden());
    QVERIFY(w->lstReferenciasSemelhantes->isHidden());
    QCOMPARE(rowTexts(w->lstMusicasSemelhantes), titles);
}

void tst_HintLists::emptyFormHidesBoth() {
    w->Inicializa_Cadastro(aveGounod);
    QVERIFY(w->lstMusicasSemelhantes->isVisible());
    QVERIFY(w->lstReferenciasSemelhantes->isVisible());
    // "Cadastro" again: an empty form, the focus in the empty title box.
    w->mnuCadastro_Click();
    QVERIFY(w->txtCadTitulo->text().isEmpty());
    QVERIFY(w->txtCadTitulo->hasFocus());
    QVERIFY(w->lstMusicasSemelhantes->isHidden());
    QVERIFY(w->lstReferenciasSemelhantes->isHidden());
}

void tst_HintLists::placeholderChoosesNothing_data() {
    titleAndReferenceRows();
}

void tst_HintLists::placeholderChoosesNothing() {
    QFETCH(bool, title);
    const auto [box, list] = hinted(title);
    typeInto(box, u"xyz"_s);
    QCOMPARE(rowTexts(list), QStringList({placeholder}));
    doubleClickRow(list, 0);
    QCOMPARE(selectedRows(list), QList<int>({0}));
    QVERIFY(f->opened.isEmpty());
    QCOMPARE(box->text(), u"xyz"_s);
    QVERIFY(list->hasFocus());
    QVERIFY(list->isVisible());
    if (!title) {
        // Down into the list, Down onto the placeholder, Enter: still nothing taken.
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(box->text(), u"xyz"_s);
        QVERIFY(list->isVisible());
    }
}

QTEST_MAIN(tst_HintLists)
#include "tst_hint_lists.moc"
