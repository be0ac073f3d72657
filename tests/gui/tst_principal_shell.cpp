// The main window's shell: frame, toolbar, flat menu, panels and their switching, the
// unsaved-set-list question, "Sobre", "Sair" and the close box.
#include "tst_principal_fixture.h"

#include "catalogue/main_window_geometry.h"
#include "catalogue/tagged_line_edit.h"
#include "catalogue/tagged_list_box.h"
#include "platform/units.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString question = u"Deseja descartar as modificações na lista?"_s;

// Returns the index of the panel in use, reading visibility and enabled state together. No panel
// gives -1, two or more give -2, and a panel whose two states disagree gives -3 at once, so a
// half-done switch can never pass as a valid index. With panels 0 and 2 both on, shown goes 0 and
// then -2. isVisibleTo asks whether the panel would show if the window did, so the result also
// holds for a window that is loaded but not yet shown.
int shownPanel(const frmPrincipal* w) {
    int shown = -1;
    for (int i = 0; i < 3; ++i) {
        const bool on = w->pctFrame[i]->isVisibleTo(w) && w->pctFrame[i]->isEnabled();
        const bool off = !w->pctFrame[i]->isVisibleTo(w) && !w->pctFrame[i]->isEnabled();
        if (on)
            shown = shown == -1 ? i : -2;
        else if (!off)
            return -3; // visible but disabled, or the other way round
    }
    return shown;
}

// Clicks the real button, so the path from mouse to handler is exercised and not just the handler.
// The key is the action's object name, not its caption, and must match exactly: findChild returns
// null for an unknown name and nothing would be left to click.
void clickButton(frmPrincipal* w, const QString& key) {
    QAction* action = w->Toolbar->findChild<QAction*>(key);
    QTest::mouseClick(w->Toolbar->widgetForAction(action), Qt::LeftButton);
}

} // namespace

// Drives the main window through its toolbar, menu entries and close box, and reads the outcome
// from the shown panel, the scripted prompt's record of calls, the database connection and the
// guarded window pointer. Tests that need only the loaded window call load(); those that need a
// shown window with results call loadAndSearch(), which returns null when the window never gets
// exposed and is therefore checked first.
class tst_PrincipalShell : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;

private slots:
    // Qt Test runs this before each test function and each data row, so no panel, flag or recorded
    // prompt carries over. The song goes in before the window loads, which gives the first search
    // exactly one row to find.
    void init() {
        f = std::make_unique<MainWindowFixture>();
        f->db.addSong(u"Alfa"_s);
    }
    // Runs after a failed test too. The fixture's destructor deletes the window while the prompt
    // and database members still exist; if the window has already closed and deleted itself, the
    // guarded pointer is null and the delete does nothing.
    void cleanup() { f.reset(); }

    void frame() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), u"Melvora v.2.1.0"_s);
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->width(), 1024);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The computed position is relative to the screen, so the screen's own origin is added; it
        // need not be (0, 0) on a desktop with several screens.
        QCOMPARE(w->pos(), screen.topLeft() + mainWindowPosition(pixelsToTwips(screen.width()),
                                                                 pixelsToTwips(screen.height())));
        QVERIFY(!w->pctTeclado->isVisibleTo(w));
        QCOMPARE(shownPanel(w), 0);
    }

    // The expected points centre a 1024 x 768 area on the screen: for 1920 x 1080, (1920 - 1024) /
    // 2 = 448 and (1080 - 768) / 2 = 156. A screen of 600 lines gives (600 - 768) / 2 = -84, and
    // this negative top is kept, not clamped to 0.
    void position_data() {
        QTest::addColumn<QSize>("screenPixels");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("1024 x 768: top 0") << QSize(1024, 768) << QPoint(0, 0);
        QTest::newRow("lower screen: negative top") << QSize(1024, 600) << QPoint(0, -84);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QPoint(448, 156);
    }
    void position() {
        QFETCH(QSize, screenPixels);
        QFETCH(QPoint, position);
        QCOMPARE(mainWindowPosition(pixelsToTwips(screenPixels.width()),
                                    pixelsToTwips(screenPixels.height())),
                 position);
    }

    void titleBarFitsInTheFrameHeight() {
        // The client area leaves at least 30 pixels of the 11100-twip frame to a title bar.
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        // height() leaves out the window frame, so the title bar's 30 pixels are added before
        // comparing with the full frame height.
        QVERIFY(w->height() + 30 <= twipsToPixels(mainWindowHeightTwips));
        for (QAction* action : w->Toolbar->actions())
            if (QWidget* button = w->Toolbar->widgetForAction(action);
                button && !action->isSeparator())
                QVERIFY2(button->sizeHint().height() <= w->Toolbar->height(),
                         qPrintable(action->text()));
    }

    void wholePanelUnderTheToolbar() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        const QRect toolbar(w->Toolbar->mapTo(w, QPoint()), w->Toolbar->size());
        // Hidden panels are measured as well, since a widget keeps its geometry while hidden.
        // mapTo brings each panel into window coordinates, the only ones in which it can be
        // compared with the toolbar and the window's rectangle.
        for (QWidget* panel : w->pctFrame) {
            const QRect area(panel->mapTo(w, QPoint()), panel->size());
            QCOMPARE(area.size(), QSize(1009, 665));
            QVERIFY2(area.top() >= toolbar.bottom(), "panel under the toolbar");
            QVERIFY2(w->rect().contains(area), "whole panel inside the window");
        }
        // The panel's last widget, the hint under the result list, is inside the window too.
        const QRect hint(w->Label3->mapTo(w, QPoint()), w->Label3->size());
        QVERIFY(w->rect().contains(hint));
    }

    void toolbar() {
        frmPrincipal* w = f->load();
        const QList<QAction*> actions = w->Toolbar->actions();
        // The three lists run parallel to the toolbar's actions, and an empty key marks a
        // separator. Adding or moving a button means changing the same position in each list.
        const QStringList keys{u"pesquisa"_s, u"cadastro"_s, u"lista"_s, QString(), u"exportar"_s,
                               u"importar"_s, QString(),     u"sobre"_s, QString(), u"sair"_s};
        const QStringList captions{u"Pesquisa"_s, u"Cadastro"_s, u"Lista"_s, QString(),
                                   u"Exportar"_s, u"Importar"_s, QString(),  u"Sobre"_s,
                                   QString(),     u"Sair"_s};
        const QStringList tooltips{u"Pesquisar Música"_s,
                                   u"Cadastrar Música"_s,
                                   u"Gerenciar Listas"_s,
                                   QString(),
                                   u"Exporta as músicas listadas"_s,
                                   u"Importar Músicas de Arquivo"_s,
                                   QString(),
                                   u"Sobre o Melvora"_s,
                                   QString(),
                                   u"Sair do Melvora"_s};
        // Checked before the loop because the loop indexes the lists by the action's position.
        QCOMPARE(actions.size(), keys.size());
        for (int i = 0; i < actions.size(); ++i) {
            QAction* action = actions[i];
            if (keys[i].isEmpty()) {
                QVERIFY(action->isSeparator());
                continue;
            }
            QCOMPARE(action->objectName(), keys[i]);
            QCOMPARE(action->text(), captions[i]);
            QCOMPARE(action->toolTip(), tooltips[i]);
            QVERIFY(!action->icon().pixmap(16, 16).isNull());
            // value(0) yields an invalid size for an icon without any sizes, so the comparison
            // fails where indexing would be out of range.
            QCOMPARE(action->icon().availableSizes().value(0), QSize(16, 16));
        }
        QCOMPARE(w->Toolbar->iconSize(), QSize(16, 16));
        // The window's context menu offers no way to hide the toolbar.
        const std::unique_ptr<QMenu> popup(w->createPopupMenu());
        QVERIFY(!popup || popup->isEmpty());
    }

    void flatMenu() {
        frmPrincipal* w = f->load();
        const QList<QAction*> entries{w->mnuPesquisa, w->mnuCadastro, w->mnuLista, w->mnuExportar,
                                      w->mnuImportar, w->mnuSobre,    w->mnuSair};
        const QStringList names{u"mnuPesquisa"_s, u"mnuCadastro"_s, u"mnuLista"_s, u"mnuExportar"_s,
                                u"mnuImportar"_s, u"mnuSobre"_s,    u"mnuSair"_s};
        const QStringList texts{u"&Pesquisa"_s, u"&Cadastro"_s, u"&Lista"_s, u"&Exportar"_s,
                                u"&Importar"_s, u"&Sobre"_s,    u"Sai&r"_s};
        // The whole list is compared, so an extra, missing or reordered entry fails, as does a
        // separator between them.
        QCOMPARE(w->actions(), entries);
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(entries[i]->objectName(), names[i]);
            QCOMPARE(entries[i]->text(), texts[i]);
            QVERIFY(entries[i]->shortcut().isEmpty());
        }
        // An entry does what its toolbar button does.
        w->mnuSobre->trigger();
        QCOMPARE(f->prompt.messages(), QStringList{u"Melvora Versão 2.1.0"_s});
    }

    // Each menu entry runs its own handler: from the set-list panel, each leaves its own trace
    // and none of another's (the exchange entries show no other panel, no About box, and leave
    // the window open).
    void menuEntriesRunTheirOwnHandler_data() {
        // Starting from panel 1 makes the moves to panels 0 and 2 visible. The "Lista" row ends
        // where it starts; its switch is proved by the trigger that brings the window to panel 1
        // in the first place.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("panel"); // shown afterwards; -1: the window closed
        QTest::addColumn<bool>("about");
        QTest::newRow("Pesquisa") << u"mnuPesquisa"_s << 0 << false;
        QTest::newRow("Cadastro") << u"mnuCadastro"_s << 2 << false;
        QTest::newRow("Lista") << u"mnuLista"_s << 1 << false;
        QTest::newRow("Exportar") << u"mnuExportar"_s << 1 << false;
        QTest::newRow("Importar") << u"mnuImportar"_s << 1 << false;
        QTest::newRow("Sobre") << u"mnuSobre"_s << 1 << true;
        QTest::newRow("Sair") << u"mnuSair"_s << -1 << false;
    }
    void menuEntriesRunTheirOwnHandler() {
        QFETCH(QString, entry);
        QFETCH(int, panel);
        QFETCH(bool, about);
        frmPrincipal* w = f->load();
        w->show();
        w->mnuLista->trigger();
        QCOMPARE(shownPanel(w), 1);
        QAction* action = w->findChild<QAction*>(entry);
        QVERIFY(action);
        QVERIFY(action->parent() == w);
        action->trigger();
        if (panel < 0) {
            // Closing may finish only once events are processed, so the check retries. It reads
            // the guarded pointer, not w, which may be dangling by then; the early return keeps
            // the checks below from using w.
            QTRY_VERIFY(f->window.isNull() || !f->window->isVisible());
            return;
        }
        QVERIFY(!f->window.isNull());
        QVERIFY(w->isVisible());
        QCOMPARE(shownPanel(w), panel);
        if (entry == u"mnuPesquisa"_s)
            QCOMPARE(w->focusWidget(), w->txtTitulo);
        QCOMPARE(f->prompt.messages().contains(u"Melvora Versão 2.1.0"_s), about);
    }

    void sobre() {
        frmPrincipal* w = f->load();
        clickButton(w, u"sobre"_s);
        QCOMPARE(f->prompt.calls().size(), 1);
        const PromptCall& call = f->prompt.calls().first();
        QCOMPARE(call.text, u"Melvora Versão 2.1.0"_s);
        QCOMPARE(call.title, u"Melvora"_s);
        QCOMPARE(call.buttons, MsgButtons::Ok);
        QCOMPARE(call.icon, MsgIcon::None);
    }

    // The handler is called directly with an action that is not on the toolbar. "Sobre" differs
    // from the real key "sobre" only in case, and the empty name is the one separators have;
    // neither may open a prompt or close the window.
    void keysAreExact() {
        frmPrincipal* w = f->load();
        QAction other(u"Sobre"_s);
        other.setObjectName(u"Sobre"_s);
        w->Toolbar_ButtonClick(&other);
        other.setObjectName(QString());
        w->Toolbar_ButtonClick(&other);
        QVERIFY(f->prompt.calls().isEmpty());
        QVERIFY(!f->window.isNull());
    }

    void exchangeEntriesReachTheirHandlers() {
        // With nothing selected the export refuses; the import asks for a file (cancelled here).
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        const QString label = w->lblResultado->text();
        clickButton(w, u"exportar"_s);
        clickButton(w, u"importar"_s);
        w->mnuExportar->trigger();
        w->mnuImportar->trigger();
        const QList<PromptCall>& calls = f->prompt.calls();
        QCOMPARE(calls.size(), 4);
        // Calls are recorded in the order of the four actions above: 0 and 2 are the exports by
        // button and menu, 1 and 3 the imports.
        for (int i : {0, 2}) {
            QCOMPARE(calls[i].kind, PromptCall::Message);
            QCOMPARE(calls[i].text, u"Marque as músicas da lista que você deseja exportar."_s);
        }
        for (int i : {1, 3})
            QCOMPARE(calls[i].kind, PromptCall::OpenFile);
        QCOMPARE(shownPanel(w), 0);
        QCOMPARE(w->lblResultado->text(), label);
    }

    void panelSwitching() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        const QString label = w->lblResultado->text();
        clickButton(w, u"lista"_s);
        QCOMPARE(shownPanel(w), 1);
        clickButton(w, u"cadastro"_s);
        QCOMPARE(shownPanel(w), 2);
        clickButton(w, u"pesquisa"_s);
        QCOMPARE(shownPanel(w), 0);
        QCOMPARE(w->focusWidget(), w->txtTitulo);
        // "Pesquisa" shows the panel as it was, without searching.
        QCOMPARE(w->lblResultado->text(), label);
        QCOMPARE(f->list()->rowCount(), 1);
        QVERIFY(f->prompt.calls().isEmpty());
    }

    // Each row starts on a panel other than its target, so that refusing and accepting give
    // different results: "pesquisa" stays on 1 after No and reaches 0 after Yes.
    void unsavedSetListQuestion_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("panel"); // after Yes; -1: the window closes
        QTest::newRow("pesquisa") << u"pesquisa"_s << 1 << 0;
        QTest::newRow("cadastro") << u"cadastro"_s << 0 << 2;
        QTest::newRow("sair") << u"sair"_s << 0 << -1;
    }
    void unsavedSetListQuestion() {
        QFETCH(QString, key);
        QFETCH(int, from);
        QFETCH(int, panel);
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        if (from == 1)
            clickButton(w, u"lista"_s);
        // A Tag of "1" marks the set list as modified. It is set after the panel is opened,
        // because "lista" asks the question too and would add a prompt to the counts below.
        w->lstMusicasSelecionadas->Tag = u"1"_s;

        // No keeps everything; the question is asked again next time.
        for (int round = 0; round < 2; ++round) {
            // The answer has to be queued before the click, since the prompt is answered while the
            // click is being handled.
            f->prompt.answerMessage(MsgResult::No);
            clickButton(w, key);
            QCOMPARE(f->prompt.calls().size(), round + 1);
            const PromptCall& call = f->prompt.calls().last();
            QCOMPARE(call.text, question);
            QCOMPARE(call.buttons, MsgButtons::YesNo);
            QCOMPARE(call.icon, MsgIcon::Question);
            QCOMPARE(shownPanel(w), from);
            QVERIFY(w->isVisible());
            QVERIFY(Funcoes::Conexao);
        }
        f->prompt.answerMessage(MsgResult::Yes);
        clickButton(w, key);
        // Two refusals and one acceptance make three calls.
        QCOMPARE(f->prompt.calls().size(), 3);
        // Yes goes on and leaves the flag as it was.
        if (panel >= 0) {
            QCOMPARE(shownPanel(w), panel);
            QCOMPARE(w->lstMusicasSelecionadas->Tag, u"1"_s);
        } else {
            // The connection is already gone when the click returns, while the window is deleted
            // later from the event loop, hence the retry on the next check. w is not touched in
            // this branch.
            QVERIFY(!Funcoes::Conexao);
            QTRY_VERIFY(f->window.isNull());
        }
    }

    void cleanSetListAsksNothing_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("pesquisa") << u"pesquisa"_s;
        QTest::newRow("cadastro") << u"cadastro"_s;
        QTest::newRow("lista") << u"lista"_s;
        QTest::newRow("sair") << u"sair"_s;
    }
    void cleanSetListAsksNothing() {
        QFETCH(QString, key);
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        // Guards the premise: loading and the first search must themselves leave the list
        // unmodified, or the test would show nothing.
        QCOMPARE(w->lstMusicasSelecionadas->Tag, u"0"_s);
        clickButton(w, key);
        QVERIFY(f->prompt.calls().isEmpty());
        if (key == u"sair")
            QTRY_VERIFY(f->window.isNull());
    }

    // "lista" has its own test because No does not stop it, unlike the other keys that ask.
    void listaAsksOnceAndShowsThePanel() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->lstMusicasSelecionadas->Tag = u"1"_s;
        w->txtNome->setText(u"Culto"_s);
        // No keeps the list, and the panel is shown all the same.
        f->prompt.answerMessage(MsgResult::No);
        clickButton(w, u"lista"_s);
        QCOMPARE(f->prompt.messages(), QStringList{question});
        QCOMPARE(f->prompt.calls().first().icon, MsgIcon::Question);
        QCOMPARE(shownPanel(w), 1);
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->txtNome));
        QCOMPARE(w->lstMusicasSelecionadas->Tag, u"1"_s);
        QCOMPARE(w->txtNome->text(), u"Culto"_s);
    }

    // The flag is set just as for the "sair" button, which asks first; close() goes straight
    // through and still releases the connection.
    void closeBoxUnloadsWithoutAsking() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        w->lstMusicasSelecionadas->Tag = u"1"_s;
        QVERIFY(Funcoes::Conexao);
        QVERIFY(w->close());
        QVERIFY(f->prompt.calls().isEmpty());
        QVERIFY(!Funcoes::Conexao);
        QTRY_VERIFY(f->window.isNull());
    }

    // load() leaves the first search waiting on the timer, and closing must stop it, or it would
    // fire on a window whose connection is closed.
    void closedWindowRunsNoPendingSearch() {
        frmPrincipal* w = f->load();
        QVERIFY(w->Timer1->isActive());
        w->close();
        // Reading through w is still valid here because close() defers the deletion to the event
        // loop, which first runs in the retry below.
        QVERIFY(!w->Timer1->isActive());
        QTRY_VERIFY(f->window.isNull());
        QVERIFY(f->prompt.calls().isEmpty());
    }
};

// Supplies main() with an application object, which the widgets and the screen query need. The moc
// include has to follow because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(tst_PrincipalShell)
#include "tst_principal_shell.moc"
