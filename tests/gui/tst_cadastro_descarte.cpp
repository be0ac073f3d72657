// The registration form's unsaved changes: "Cadastro" (from another panel or while the form is
// shown) and a result row's right button or Delete ask before they discard them; "Novo", a save
// and the program's own loading of a song leave nothing to ask about.
#include "tst_cadastro_support.h"

#include "catalogue/tagged_list_box.h"

#include <QTreeView>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString discardQuestion = u"Deseja descartar as modificações na música?"_s;
const QString deleteQuestion = u"Deseja realmente excluir esta música?"_s;
const QString novoQuestion = u"Deseja limpar os campos para cadastrar uma nova música?"_s;
} // namespace

// Each test gets a fresh PanelFixture with one stored song, changes the form through simulated
// input and then compares the texts recorded by f->prompt. An answer has to be queued before the
// click or key that raises its question, since the question is answered inside that call. A
// question with no queued answer counts as Yes.
class tst_CadastroDescarte : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelFixture> f;
    // ID of the song that init() stores. It finds the result row and is the Tag expected once that
    // song is loaded.
    int brisa = 0;

    // Returns the index of the first visible frame of the three, or -1 when none is. The tests
    // expect 0 after "Pesquisa" and 2 after "Cadastro".
    int shownPanel(frmPrincipal* w) const {
        for (int i = 0; i < 3; ++i)
            if (w->pctFrame[std::size_t(i)]->isVisible())
                return i;
        return -1;
    }
    QTreeView* view() const { return f->list()->reportView(); }
    // Maps a song ID to its row through the list's tags, which are doubles, hence the cast. The
    // song must be listed: indexOf() gives -1 for a missing one, which is no row to click.
    QPoint rowCentre(int id) const {
        return f->rowRect(int(f->tags().indexOf(double(id)))).center();
    }
    // One change of the form, as the user makes it.
    void change(frmPrincipal* w, const QString& what) const {
        // An unknown name falls through every branch and changes nothing, so a misspelt data row
        // would show up as a question that was never asked.
        if (what == u"title") {
            typeText(w->txtCadTitulo, u"Aurora"_s);
        } else if (what == u"reference") {
            typeText(w->txtCadReferencia, u"Coral"_s);
        } else if (what == u"version 1") {
            typeText(w->txtCadLetra[0], u"Letra"_s);
        } else if (what == u"version 2") {
            // The second version's box has to be brought up by its label before it can be typed
            // into.
            f->click(w->lblMostraMusica[1]);
            typeText(w->txtCadLetra[1], u"Letra"_s);
        } else if (what == u"key") {
            // On a closed combo box the Down key selects the next entry at once, without opening
            // the list.
            QTest::keyClick(w->cmbCadTom, Qt::Key_Down);
        } else if (what == u"key from its list") {
            // With the list open, the keys go to its view: Down moves the highlight and Return
            // takes the highlighted entry. This reaches the form by another route than the key
            // press on the closed box.
            w->cmbCadTom->showPopup();
            QTest::keyClick(w->cmbCadTom->view(), Qt::Key_Down);
            QTest::keyClick(w->cmbCadTom->view(), Qt::Key_Return);
        } else if (what == u"theme") {
            f->tick(u"Natal"_s);
        }
    }
    QStringList asked() const { return f->prompt.messages(); }

private slots:
    void init() {
        f = std::make_unique<PanelFixture>();
        brisa = f->db.addSong(u"Brisa"_s, u"Banda"_s, u"Dois"_s, QString(), u"E"_s);
    }
    // Runs after a failed test too, so no window or database is carried into the next one.
    void cleanup() { f.reset(); }

    void cadastroAsks_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("viaPesquisa"); // "Pesquisa" first, else "Cadastro" while shown
        QTest::addColumn<bool>("discard");
        QTest::newRow("title typed, back from Pesquisa, No") << u"title"_s << true << false;
        QTest::newRow("title typed, back from Pesquisa, Yes") << u"title"_s << true << true;
        QTest::newRow("reference typed, Cadastro again, No") << u"reference"_s << false << false;
        QTest::newRow("version 1 typed, Cadastro again, Yes") << u"version 1"_s << false << true;
        QTest::newRow("version 2 typed, back from Pesquisa, No") << u"version 2"_s << true << false;
        QTest::newRow("key chosen, Cadastro again, No") << u"key"_s << false << false;
        QTest::newRow("key chosen from its list, back from Pesquisa, No")
            << u"key from its list"_s << true << false;
        QTest::newRow("theme ticked, back from Pesquisa, No") << u"theme"_s << true << false;
    }
    void cadastroAsks() {
        QFETCH(QString, what);
        QFETCH(bool, viaPesquisa);
        QFETCH(bool, discard);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        change(w, what);
        // The state is read back from the form instead of being written out per row, so the same
        // comparisons serve whichever field was changed.
        const QString title = w->txtCadTitulo->text();
        const QString version1 = w->txtCadLetra[0]->Text();
        const QString version2 = w->txtCadLetra[1]->Text();
        const QString key = w->cmbCadTom->currentText();
        const QStringList ticked = f->ticked();
        if (viaPesquisa) {
            // Leaving for the search panel must not ask. The question belongs to the return, so an
            // empty list here shows that the later one comes from "Cadastro".
            f->toolbar(u"pesquisa"_s);
            QCOMPARE(shownPanel(w), 0);
            QVERIFY(asked().isEmpty());
        }
        f->prompt.answerMessage(discard ? MsgResult::Yes : MsgResult::No);
        f->toolbar(u"cadastro"_s);
        // Comparing the whole list also proves that the question came once and that nothing else
        // was asked.
        QCOMPARE(asked(), QStringList{discardQuestion});
        const PromptCall& question = f->prompt.calls().first();
        QCOMPARE(question.title, u"Melvora"_s);
        QCOMPARE(question.buttons, MsgButtons::YesNo);
        QCOMPARE(question.icon, MsgIcon::Question);
        QCOMPARE(shownPanel(w), 2);
        QCOMPARE(w->focusWidget(), w->txtCadTitulo);
        if (discard) {
            QCOMPARE(w->txtCadTitulo->text(), QString());
            QCOMPARE(w->txtCadLetra[0]->Text(), QString());
            QCOMPARE(w->txtCadLetra[1]->Text(), QString());
        } else {
            QCOMPARE(w->txtCadTitulo->text(), title);
            QCOMPARE(w->txtCadLetra[0]->Text(), version1);
            QCOMPARE(w->txtCadLetra[1]->Text(), version2);
            QCOMPARE(w->cmbCadTom->currentText(), key);
            QCOMPARE(f->ticked(), ticked);
        }
        // Kept changes are asked about again; an emptied form asks nothing.
        f->prompt.clear();
        // No answer is queued this time. After No the changes are still there and the question
        // returns; after Yes the form is empty and the expected list is too.
        f->toolbar(u"cadastro"_s);
        QCOMPARE(asked(), discard ? QStringList{} : QStringList{discardQuestion});
    }

    void setListQuestionComesFirst() {
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        change(w, u"title"_s);
        // Tag "1" marks the set list as changed, which saves the test from editing the list
        // itself.
        w->lstMusicasSelecionadas->Tag = u"1"_s;
        // No to the set list's question: nothing happens, the song's question is not asked.
        f->prompt.answerMessage(MsgResult::No);
        f->toolbar(u"cadastro"_s);
        QCOMPARE(asked(), QStringList{u"Deseja descartar as modificações na lista?"_s});
        QCOMPARE(w->txtCadTitulo->text(), u"Aurora"_s);
        f->prompt.clear();
        // Neither question has a queued answer now, so both count as Yes: the set list's comes
        // first, then the song's, and the title is emptied.
        f->toolbar(u"cadastro"_s);
        QCOMPARE(asked(),
                 (QStringList{u"Deseja descartar as modificações na lista?"_s, discardQuestion}));
        QCOMPARE(w->txtCadTitulo->text(), QString());
    }

    void nothingToAsk_data() {
        QTest::addColumn<QString>("before");
        QTest::newRow("the empty form untouched") << u"nothing"_s;
        QTest::newRow("a song loaded by its right button") << u"loaded"_s;
        QTest::newRow("a typed song saved") << u"saved"_s;
        QTest::newRow("a loaded song changed and saved") << u"loaded and saved"_s;
        QTest::newRow("a loaded song's key picked again") << u"loaded, key picked again"_s;
        QTest::newRow("a typed song emptied by Novo") << u"novo"_s;
    }
    void nothingToAsk() {
        QFETCH(QString, before);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        // Matches three rows: "loaded", "loaded and saved" and "loaded, key picked again". They
        // share the loading, and the last two add a step.
        if (before.startsWith(u"loaded")) {
            f->toolbar(u"pesquisa"_s);
            // The right button loads the row's song without any typing. The Tag check that follows
            // proves it was loaded, otherwise the missing question would prove nothing.
            QTest::mouseClick(view()->viewport(), Qt::RightButton, {}, rowCentre(brisa));
            QCOMPARE(w->txtCadTitulo->Tag, QString::number(brisa));
            if (before == u"loaded and saved") {
                typeText(w->txtCadTitulo, u" nova"_s);
                f->click(w->cmdCadSalvar);
            } else if (before == u"loaded, key picked again") {
                // The shown key chosen again from the open list changes nothing.
                const QString key = w->cmbCadTom->currentText();
                // The open list starts on the current entry, so Return alone picks it again. The
                // closed list then shows that the key press did arrive.
                w->cmbCadTom->showPopup();
                QTest::keyClick(w->cmbCadTom->view(), Qt::Key_Return);
                QVERIFY(!w->cmbCadTom->view()->isVisible());
                QCOMPARE(w->cmbCadTom->currentText(), key);
            }
        } else if (before == u"saved") {
            // These four are what a save demands: title, reference, first version and a theme.
            // With one missing the save would be refused and the changes would remain unsaved.
            for (const QString& what : {u"title"_s, u"reference"_s, u"version 1"_s, u"theme"_s})
                change(w, what);
            f->click(w->cmdCadSalvar);
            QCOMPARE(asked(), QStringList{u"Música Cadastrada com Sucesso!"_s});
        } else if (before == u"novo") {
            change(w, u"title"_s);
            f->click(w->cmdCadLimpar);
            // "Novo" asks its own question only.
            QCOMPARE(asked(), QStringList{novoQuestion});
        }
        // Drops the messages of the preparation, such as the save's own, so that what follows is
        // judged alone.
        f->prompt.clear();
        f->toolbar(u"pesquisa"_s);
        f->toolbar(u"cadastro"_s);
        // Looks for the one question instead of demanding an empty list, and prints the recorded
        // texts joined by " | " on failure.
        QVERIFY2(!asked().contains(discardQuestion), qPrintable(asked().join(u" | "_s)));
        // "Cadastro" ends on an empty form for a new song, Tag "0", even where a stored song was
        // loaded before.
        QCOMPARE(w->txtCadTitulo->text(), QString());
        QCOMPARE(w->txtCadTitulo->Tag, u"0"_s);
    }

    void refusedSaveKeepsTheChanges() {
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        change(w, u"title"_s);
        // Just the title is filled in, so validation stops at the reference. A refused save must
        // not mark the form as saved.
        f->click(w->cmdCadSalvar);
        QCOMPARE(asked(), QStringList{u"Preencha a Refrência da música."_s});
        f->prompt.clear();
        f->prompt.answerMessage(MsgResult::No);
        f->toolbar(u"cadastro"_s);
        QCOMPARE(asked(), QStringList{discardQuestion});
        QCOMPARE(w->txtCadTitulo->text(), u"Aurora"_s);
    }

    void resultRowAsks_data() {
        QTest::addColumn<bool>("deleteKey"); // Delete, else the right button
        QTest::addColumn<bool>("discard");
        QTest::newRow("right button, No") << false << false;
        QTest::newRow("right button, Yes") << false << true;
        QTest::newRow("Delete, No") << true << false;
        QTest::newRow("Delete, Yes") << true << true;
    }
    void resultRowAsks() {
        QFETCH(bool, deleteKey);
        QFETCH(bool, discard);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        change(w, u"title"_s);
        change(w, u"version 1"_s);
        f->toolbar(u"pesquisa"_s);
        // Answers are used in the order they are queued: the first goes to the discard question,
        // the second to the deletion. Where no deletion is offered the second stays unused.
        f->prompt.answerMessage(discard ? MsgResult::Yes : MsgResult::No);
        f->prompt.answerMessage(MsgResult::No); // the deletion, when asked
        if (deleteKey) {
            // The left click chooses the row, because Delete acts on the chosen row.
            QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, rowCentre(brisa));
            QTest::keyClick(view(), Qt::Key_Delete);
        } else {
            QTest::mouseClick(view()->viewport(), Qt::RightButton, {}, rowCentre(brisa));
        }
        QStringList expected{discardQuestion};
        // With Delete and Yes two questions are expected, discard and then deletion. In the other
        // three cases the discard question stands alone.
        if (discard && deleteKey)
            expected.append(deleteQuestion);
        QCOMPARE(asked(), expected);
        // The song survives in each case: the deletion is either not offered or answered No.
        QCOMPARE(f->count(u"MUSICA"_s), u"1"_s);
        if (discard) {
            // This holds for Delete as well, since the song is loaded into the form before its
            // deletion is offered.
            QCOMPARE(shownPanel(w), 2);
            QCOMPARE(w->txtCadTitulo->Tag, QString::number(brisa));
            QCOMPARE(w->txtCadTitulo->text(), u"Brisa"_s);
        } else {
            // Nothing loaded: the search panel stays, and "Cadastro" shows the kept song.
            QCOMPARE(shownPanel(w), 0);
            QCOMPARE(w->txtCadTitulo->Tag, u"0"_s);
            QCOMPARE(w->txtCadTitulo->text(), u"Aurora"_s);
            QCOMPARE(w->txtCadLetra[0]->Text(), u"Letra"_s);
            f->prompt.clear();
            f->prompt.answerMessage(MsgResult::No);
            f->toolbar(u"cadastro"_s);
            QCOMPARE(asked(), QStringList{discardQuestion});
            QCOMPARE(shownPanel(w), 2);
            QCOMPARE(w->txtCadTitulo->text(), u"Aurora"_s);
        }
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The .moc include has to
// follow because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_CadastroDescarte)
#include "tst_cadastro_descarte.moc"
