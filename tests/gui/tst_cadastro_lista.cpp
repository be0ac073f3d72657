// The search result list hands a song to the registration panel: the right button edits it,
// Delete edits it and then asks to delete it, the set-list question answered either way.
#include "tst_cadastro_support.h"

#include "catalogue/tagged_list_box.h"

#include <QTreeView>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString setListQuestion = u"Deseja descartar as modificações na lista?"_s;
const QString deleteQuestion = u"Deseja realmente excluir esta música?"_s;
} // namespace

// Three songs are stored per test and listed by a search; rows are then worked with the mouse and
// the Delete key. The tests check which questions came and in what order, which panel shows, what
// the form's Tag holds and what is left in the database.
class tst_CadastroLista : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelFixture> f;
    int aurora = 0;
    int brisa = 0;
    int cedro = 0;

    // Opens the window with the results listed and waits until it is active, as focus checks
    // depend on that. Returns null on failure instead of using QVERIFY, which needs a void
    // function, so each caller verifies the pointer.
    frmPrincipal* showResults() {
        frmPrincipal* w = f->loadAndSearch();
        if (!w)
            return nullptr;
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        return w;
    }
    QTreeView* view() const { return f->list()->reportView(); }
    // Gives -1 for an ID that is not listed, so callers pass songs that the list still shows.
    int rowOf(int id) const { return int(f->tags().indexOf(double(id))); }
    void rightClick(int id) const {
        QTest::mouseClick(view()->viewport(), Qt::RightButton, {}, f->rowRect(rowOf(id)).center());
    }
    // Clicks the row first, because Delete ignores a row that is merely current; see
    // nothingOnTheRowQtMakesCurrent().
    void pressDelete(int id) const {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, f->rowRect(rowOf(id)).center());
        QTest::keyClick(view(), Qt::Key_Delete);
    }
    int shownPanel(frmPrincipal* w) const {
        for (int i = 0; i < 3; ++i)
            if (w->pctFrame[std::size_t(i)]->isVisible())
                return i;
        return -1;
    }

private slots:
    void init() {
        f = std::make_unique<PanelFixture>();
        // The titles run in alphabetical order, so the songs fill rows 0, 1 and 2 of the results.
        aurora = f->db.addSong(u"Aurora"_s, u"Coral"_s, u"Um"_s, QString(), u"D"_s);
        brisa = f->db.addSong(u"Brisa"_s, u"Banda"_s, u"Dois"_s, QString(), u"E"_s);
        cedro = f->db.addSong(u"Cedro"_s, u"Trio"_s, u"Três"_s, QString(), u"F"_s);
    }
    void cleanup() { f.reset(); }

    void rightButton_data() {
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<bool>("discard");
        QTest::addColumn<int>("panel");
        QTest::newRow("no set-list changes") << false << true << 2;
        QTest::newRow("set-list question answered Yes") << true << true << 2;
        QTest::newRow("set-list question answered No") << true << false << 0;
    }
    void rightButton() {
        QFETCH(bool, unsaved);
        QFETCH(bool, discard);
        QFETCH(int, panel);
        frmPrincipal* w = showResults();
        QVERIFY(w);
        // The Tag stands in for edits to the set list: "1" has unsaved changes, "0" has none.
        w->lstMusicasSelecionadas->Tag = unsaved ? u"1"_s : u"0"_s;
        f->prompt.answerMessage(discard ? MsgResult::Yes : MsgResult::No);
        rightClick(brisa);
        QCOMPARE(f->prompt.messages(), unsaved ? QStringList{setListQuestion} : QStringList{});
        // No keeps the search panel, index 0, although the song is loaded behind it. Otherwise
        // panel 2 comes up.
        QCOMPARE(shownPanel(w), panel);
        if (panel == 2)
            QCOMPARE(w->focusWidget(), w->txtCadTitulo);
        // The row's song is loaded whatever the answer.
        QCOMPARE(w->txtCadTitulo->Tag, QString::number(brisa));
        QCOMPARE(w->txtCadTitulo->text(), u"Brisa"_s);
        QCOMPARE(w->cmbCadTom->currentText(), u"E"_s);
        QCOMPARE(f->count(u"MUSICA"_s), u"3"_s);
        // Other buttons do nothing.
        QTest::mouseClick(view()->viewport(), Qt::MiddleButton, {},
                          f->rowRect(rowOf(cedro)).center());
        // The middle click landed on another song's row, so an unchanged Tag shows that nothing
        // was loaded.
        QCOMPARE(w->txtCadTitulo->Tag, QString::number(brisa));
    }

    void deleteKey_data() {
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<bool>("discard");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("panel");
        QTest::newRow("no set-list changes, Yes") << false << true << true << 2;
        QTest::newRow("no set-list changes, No") << false << true << false << 2;
        QTest::newRow("set-list question Yes, then Yes") << true << true << true << 2;
        QTest::newRow("set-list question No, then Yes") << true << false << true << 0;
    }
    void deleteKey() {
        QFETCH(bool, unsaved);
        QFETCH(bool, discard);
        QFETCH(bool, confirm);
        QFETCH(int, panel);
        frmPrincipal* w = showResults();
        QVERIFY(w);
        w->lstMusicasSelecionadas->Tag = unsaved ? u"1"_s : u"0"_s;
        // Queued just when the set-list question will come. Otherwise the deletion question would
        // take this answer and the one meant for it would be left over.
        if (unsaved)
            f->prompt.answerMessage(discard ? MsgResult::Yes : MsgResult::No);
        f->prompt.answerMessage(confirm ? MsgResult::Yes : MsgResult::No);
        // Stored after the search, so the list does not hold it yet. Finding it later proves that
        // the search ran again.
        const int later = f->db.addSong(u"Duna"_s, u"Coro"_s, u"Quatro"_s);
        pressDelete(brisa);
        QStringList expected{deleteQuestion};
        if (unsaved)
            expected.prepend(setListQuestion);
        QCOMPARE(f->prompt.messages(), expected);
        QCOMPARE(shownPanel(w), panel);
        QCOMPARE(f->count(u"MUSICA"_s, u"ID = %1"_s.arg(brisa)), confirm ? u"0"_s : u"1"_s);
        // Four songs exist with the late one, so a confirmed deletion leaves three.
        QCOMPARE(f->count(u"MUSICA"_s), confirm ? u"3"_s : u"4"_s);
        // A deleted song leaves an empty form with Tag "0"; a refused deletion leaves the song
        // loaded.
        QCOMPARE(w->txtCadTitulo->Tag, confirm ? u"0"_s : QString::number(brisa));
        // The search ran again either way (it lists the song added after the first one).
        QVERIFY(f->tags().contains(double(later)));
        QCOMPARE(f->tags().contains(double(brisa)), !confirm);
    }

    void rowWhoseSongHasGone_data() {
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<bool>("discard");
        QTest::newRow("empty form") << false << true;
        QTest::newRow("set-list question No: the panel keeps its song") << true << false;
    }
    void rowWhoseSongHasGone() {
        QFETCH(bool, unsaved);
        QFETCH(bool, discard);
        frmPrincipal* w = showResults();
        QVERIFY(w);
        // Loads a different song first. If the vanished row led to a deletion anyway, this is the
        // song that would be lost.
        rightClick(aurora);
        QCOMPARE(w->txtCadTitulo->Tag, QString::number(aurora));
        f->toolbar(u"pesquisa"_s);
        // Gone from the database, still listed.
        f->db.exec(
            u"DELETE FROM TEMA_MUSICA WHERE ID_MUSICA = %1; DELETE FROM MUSICA WHERE ID = %1"_s.arg(
                cedro));
        // The list is not refreshed by the change in the database, so the row can still be chosen.
        QVERIFY(f->tags().contains(double(cedro)));
        w->lstMusicasSelecionadas->Tag = unsaved ? u"1"_s : u"0"_s;
        if (unsaved)
            f->prompt.answerMessage(discard ? MsgResult::Yes : MsgResult::No);
        pressDelete(cedro);
        // No deletion is offered, least of all of the song loaded before.
        QVERIFY(!f->prompt.messages().contains(deleteQuestion));
        // Aurora and Brisa remain of the three.
        QCOMPARE(f->count(u"MUSICA"_s), u"2"_s);
        // With the question answered No the form keeps Aurora. Without a question the failed load
        // leaves the form empty, Tag "0".
        QCOMPARE(w->txtCadTitulo->Tag, unsaved ? QString::number(aurora) : u"0"_s);
    }

    void rowReadBeforeTheSetListQuestion() {
        frmPrincipal* w = showResults();
        QVERIFY(w);
        w->lstMusicasSelecionadas->Tag = u"1"_s;
        // While the question waits, a search refills the list with a new first row.
        f->prompt.onCall = [&](const PromptCall& call) {
            // The hook runs for each prompt, so it has to let the deletion question pass or it
            // would add a second song.
            if (call.text != setListQuestion)
                return;
            // The new title sorts first and pushes Brisa from row 1 to row 2, leaving Aurora in
            // row 1. Code that looked the row up after the question would delete Aurora.
            f->db.addSong(u"Abacate"_s, u"Coro"_s, u"Cinco"_s);
            w->Timer1_Timer();
        };
        pressDelete(brisa);
        QCOMPARE(f->prompt.messages(), (QStringList{setListQuestion, deleteQuestion}));
        QCOMPARE(f->count(u"MUSICA"_s, u"ID = %1"_s.arg(brisa)), u"0"_s);
        // Three songs, one added by the hook and one deleted make three again, so the ID check
        // above is needed to tell which one went.
        QCOMPARE(f->count(u"MUSICA"_s), u"3"_s);

        // The right button likewise.
        f->toolbar(u"pesquisa"_s);
        f->prompt.clear();
        rightClick(cedro);
        QCOMPARE(f->prompt.messages(), QStringList{setListQuestion});
        QCOMPARE(w->txtCadTitulo->Tag, QString::number(cedro));
    }

    void nothingWithoutACurrentRow() {
        frmPrincipal* w = showResults();
        QVERIFY(w);
        QCOMPARE(f->list()->currentRow(), -1);
        QTest::keyClick(view(), Qt::Key_Delete);
        // A point in the empty area under the last row. With rows 20 pixels high, row 2 has its
        // centre at 50 and the click lands at 150.
        const QPoint below = f->rowRect(2).center() + QPoint(0, 5 * f->rowRect(2).height());
        QTest::mouseClick(view()->viewport(), Qt::RightButton, {}, below);
        QCOMPARE(f->list()->currentRow(), -1);
        QVERIFY(f->prompt.calls().isEmpty());
        QCOMPARE(shownPanel(w), 0);
        QCOMPARE(w->txtCadTitulo->Tag, u"0"_s);
        QCOMPARE(f->count(u"MUSICA"_s), u"3"_s);
    }

    void nothingOnTheRowQtMakesCurrent() {
        frmPrincipal* w = showResults();
        QVERIFY(w);
        // Reached by Tab, the list makes its first row current without selecting it.
        w->txtTitulo->setFocus();
        // The focus has to come from another widget, or no focus event would reach the list and no
        // row would become current.
        view()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view(), Qt::Key_Delete);
        const QPoint below = f->rowRect(2).center() + QPoint(0, 5 * f->rowRect(2).height());
        QTest::mouseClick(view()->viewport(), Qt::RightButton, {}, below);
        QVERIFY(f->prompt.calls().isEmpty());
        QCOMPARE(shownPanel(w), 0);
        QCOMPARE(w->txtCadTitulo->Tag, u"0"_s);
        QCOMPARE(f->count(u"MUSICA"_s), u"3"_s);
        // Once chosen, the same row is deleted.
        pressDelete(int(f->tags().first()));
        // The click inside pressDelete() selects the row, and the unanswered question counts as
        // Yes, so one of the three songs goes.
        QCOMPARE(f->prompt.messages(), QStringList{deleteQuestion});
        QCOMPARE(f->count(u"MUSICA"_s), u"2"_s);
    }
};

QTEST_MAIN(tst_CadastroLista)
#include "tst_cadastro_lista.moc"
