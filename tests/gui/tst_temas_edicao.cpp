// Theme editing in the registration panel's theme list: "Adicionar Tema", a new name with the
// right button, Delete; the duplicate test, the messages and what the list keeps ticked.
#include "tst_cadastro_support.h"

#include "platform/clickable_label.h"

#include <QGuiApplication>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace {

// The answers test also uses this text to sort its rows: a message equal to it means the list and
// the table must be unchanged and the icon must be Exclamation.
const QString duplicate = u"Já existe um Tema com essa descrição."_s;
const QString renamed = u"Tema Alterado com Sucesso!\r\n"
                        u"Para excluir um tema, selecione na lista e pressione Delete."_s;
// Takes the name as it is stored, trimmed and with a single quote left single: the answer "
// Páscoa " is announced as 'Páscoa'.
QString added(const QString& name) {
    return u"Tema '"_s + name +
           u"' Cadastrado com Sucesso!\r\nPara alterar um tema, selecione na lista e clique com o "
           u"botão direito do mouse sobre ele.\r\nPara excluir um tema, selecione na lista e "
           u"pressione Delete."_s;
}
// In list order, which is not ID order: Comunhão has ID 4 and stands before Natal, which has ID 3.
// Tests that look into the table by ID depend on these numbers.
const QStringList seeded{u"Adoração"_s, u"Louvor"_s, u"Comunhão"_s, u"Natal"_s, u"Sem Tema"_s};

// Halves the width and height instead of calling QRect::center(), which works from the inclusive
// right and bottom edges: for a width of 1920 from 0 this gives 960, center() gives 959, and the
// position is compared exactly.
QPoint screenCentre() {
    const QRect area = QGuiApplication::primaryScreen()->geometry();
    return area.topLeft() + QPoint(area.width() / 2, area.height() / 2);
}

} // namespace

// Each test prepares the database first, then opens the panel, queues the prompt answers and acts.
// Clicks and keys are delivered synchronously, so an answer has to be queued before the action
// that asks for it.
class tst_TemasEdicao : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelFixture> f;

    // The rectangle is in viewport coordinates, so points taken from it must be sent to
    // viewport(), not to the list widget itself.
    QRect rowRect(int row) const {
        return f->window->lstCadTema->visualItemRect(f->window->lstCadTema->item(row));
    }
    void rightClick(int row) const {
        QTest::mouseClick(f->window->lstCadTema->viewport(), Qt::RightButton, {},
                          rowRect(row).center());
    }
    // Makes the row current without changing its tick: two clicks tick and untick it.
    void makeCurrent(int row) const {
        // The tick is compared after the first click, so the second click comes only if the first
        // one changed it. For an unticked Louvor the first click ticks it, the second unticks it,
        // and the row stays current.
        const bool was = f->window->lstCadTema->isSelected(row);
        f->clickRow(f->window->lstCadTema, row);
        if (f->window->lstCadTema->isSelected(row) != was)
            f->clickRow(f->window->lstCadTema, row);
    }
    // Keys go to the list itself, while mouse clicks go to its viewport.
    void pressDelete(Qt::KeyboardModifiers modifiers = {}) const {
        QTest::keyClick(f->window->lstCadTema, Qt::Key_Delete, modifiers);
    }
    // Doubles the quotes for the SQL literal, so Mãe d'água is looked up as 'Mãe d''água'. The
    // replacement works on a copy because replace() changes the string in place.
    QString ordemOf(const QString& name) const {
        return f->db.scalar(u"SELECT ORDEM FROM TEMA WHERE DESCRICAO = '%1'"_s.arg(
            QString(name).replace(u"'"_s, u"''"_s)));
    }

private slots:
    // Runs before every data row too, so a theme added or renamed by one row can't turn the next
    // one into a duplicate. The panel is left closed here because some tests change the TEMA table
    // before it loads.
    void init() { f = std::make_unique<PanelFixture>(); }
    // Qt Test calls this after a failed test as well, so the window and database of that test
    // don't outlive it.
    void cleanup() { f.reset(); }

    // A null answer plays Cancel, while a string of blanks plays OK with nothing useful typed;
    // both must end without a message. The last column is the whole list in its expected order, so
    // it checks sorting as well as content.
    void answers_data() {
        QTest::addColumn<bool>("rename"); // a new name for "Natal", else "Adicionar Tema"
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message"); // "" for none
        QTest::addColumn<QStringList>("themes");
        QTest::newRow("add: Cancel") << false << QString() << QString() << seeded;
        QTest::newRow("add: blanks only") << false << u"   "_s << QString() << seeded;
        // Páscoa lands after Natal and before Sem Tema: the new theme is sorted by name inside its
        // group, not appended to the end of the list.
        QTest::newRow("add: trimmed name, group 2")
            << false << u"  Páscoa "_s << added(u"Páscoa"_s)
            << QStringList{u"Adoração"_s, u"Louvor"_s, u"Comunhão"_s,
                           u"Natal"_s,    u"Páscoa"_s, u"Sem Tema"_s};
        // The quote must reach the table and the message unchanged. The name sorts between
        // Comunhão and Natal.
        QTest::newRow("add: a quote as typed")
            << false << u"Mãe d'água"_s << added(u"Mãe d'água"_s)
            << QStringList{u"Adoração"_s,   u"Louvor"_s, u"Comunhão"_s,
                           u"Mãe d'água"_s, u"Natal"_s,  u"Sem Tema"_s};
        QTest::newRow("add: duplicate by letter case")
            << false << u"LOUVOR"_s << duplicate << seeded;
        // Needs both the trimming and a comparison that folds Ç and Ã; one that folds ASCII
        // letters alone would take this for a new name.
        QTest::newRow("add: duplicate with accented capitals")
            << false << u" ADORAÇÃO"_s << duplicate << seeded;
        QTest::newRow("rename: Cancel") << true << QString() << QString() << seeded;
        QTest::newRow("rename: blanks only") << true << u"  "_s << QString() << seeded;
        QTest::newRow("rename: unchanged") << true << u"Natal"_s << QString() << seeded;
        // The comparison with the old name must come after trimming, or " Natal  " would go on to
        // the duplicate test and show a message.
        QTest::newRow("rename: unchanged once trimmed")
            << true << u" Natal  "_s << QString() << seeded;
        // NATAL is not the same text as the old name, so it isn't passed over as unchanged; the
        // duplicate test then matches it with the very theme being renamed.
        QTest::newRow("rename: letter case alone is a duplicate")
            << true << u"NATAL"_s << duplicate << seeded;
        QTest::newRow("rename: another theme's name") << true << u"louvor"_s << duplicate << seeded;
        // Advento moves ahead of Comunhão but stays behind Louvor: a rename sorts the theme again
        // within its group and leaves the group alone.
        QTest::newRow("rename: a real new name")
            << true << u" Advento "_s << renamed
            << QStringList{u"Adoração"_s, u"Louvor"_s, u"Advento"_s, u"Comunhão"_s, u"Sem Tema"_s};
        QTest::newRow("rename: a quote as typed")
            << true << u"Natal d'ouro"_s << renamed
            << QStringList{u"Adoração"_s, u"Louvor"_s, u"Comunhão"_s, u"Natal d'ouro"_s,
                           u"Sem Tema"_s};
    }
    void answers() {
        QFETCH(bool, rename);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(QStringList, themes);
        // The song is tied to theme 3, Natal, the one the rename rows change, so its link can be
        // checked afterwards.
        const int song = f->db.addSong(u"Aurora"_s, u"Coral"_s, u"Letra"_s, QString(), u"C"_s,
                                       QString(), 1, {3});
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        // A tick set beforehand shows whether the list was refilled: it survives a cancelled or
        // refused answer and is lost when the list is loaded again.
        f->tick(u"Louvor"_s);
        f->prompt.answerText(answer);
        if (rename)
            rightClick(f->themeRow(u"Natal"_s));
        else
            f->click(w->cmdCadTema);

        // Checked first because the next line takes the first call by reference, which an empty
        // list doesn't have.
        QVERIFY(!f->prompt.calls().isEmpty());
        const PromptCall& input = f->prompt.calls().first();
        QCOMPARE(input.kind, PromptCall::Input);
        QCOMPARE(input.text, rename ? u"Digite o novo nome do Tema"_s : u"Digite o nome do Tema"_s);
        QCOMPARE(input.title,
                 rename ? u"Melvora - Alteração de Tema"_s : u"Melvora - Cadastro de Tema"_s);
        QCOMPARE(input.defaultAnswer, rename ? u"Natal"_s : QString());
        QVERIFY(input.position.has_value());
        QCOMPARE(*input.position, screenCentre());
        // messages() leaves out the name question, so a cancelled answer gives an empty list here
        // although calls() holds one entry.
        QCOMPARE(f->prompt.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (!message.isEmpty()) {
            const PromptCall& shown = f->prompt.calls().last();
            QCOMPARE(shown.title, u"Melvora"_s);
            QCOMPARE(shown.buttons, MsgButtons::Ok);
            QCOMPARE(shown.icon,
                     message == duplicate ? MsgIcon::Exclamation : MsgIcon::Information);
        }
        QCOMPARE(f->themes(), themes);
        QCOMPARE(f->count(u"TEMA"_s), QString::number(themes.size()));
        // True for rows that end in a success message. " Advento " gives true; Cancel, with no
        // message, and "LOUVOR", refused as a duplicate, give false.
        const bool changed = !message.isEmpty() && message != duplicate;
        // A refill leaves nothing ticked; otherwise the ticks stay.
        QCOMPARE(f->ticked(), changed ? QStringList{} : QStringList{u"Louvor"_s});
        if (changed && !rename)
            QCOMPARE(ordemOf(answer.trimmed()), u"2"_s);
        // The song keeps its theme through a new name.
        QCOMPARE(f->storedThemes(song), u"3"_s);
        // The search panel's theme list is not refreshed.
        QCOMPARE(w->lstTema->ListCount(), 5);
        // Row 3 keeps the old name even after Natal became Advento, and the count above stays 5
        // even when the registration list has grown to 6.
        QCOMPARE(w->lstTema->item(3)->text(), u"Natal"_s);
    }

    // The current row and the pressed row differ on purpose: Louvor, ID 2, is current, but the
    // press on Comunhão, ID 4, must offer and change Comunhão. "Louvores" also shows that a name
    // merely beginning like another is no duplicate.
    void renameActsOnThePressedRow() {
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        makeCurrent(f->themeRow(u"Louvor"_s));
        f->prompt.answerText(u"Louvores"_s);
        rightClick(f->themeRow(u"Comunhão"_s));
        QCOMPARE(f->prompt.calls().first().defaultAnswer, u"Comunhão"_s);
        QCOMPARE(f->db.scalar(u"SELECT DESCRICAO FROM TEMA WHERE ID = 4"_s), u"Louvores"_s);
        QCOMPARE(f->db.scalar(u"SELECT DESCRICAO FROM TEMA WHERE ID = 2"_s), u"Louvor"_s);
        // Other buttons do nothing.
        f->prompt.clear();
        QTest::mouseClick(w->lstCadTema->viewport(), Qt::MiddleButton, {}, rowRect(0).center());
        QVERIFY(f->prompt.calls().isEmpty());
    }

    // The exception to the rule that a refill leaves nothing ticked: with a single theme in the
    // table the panel ticks it by itself, on opening and again after the rename.
    void renameTheOnlyThemeKeepsItTicked() {
        f->db.exec(u"DELETE FROM TEMA WHERE ID > 1"_s);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        QCOMPARE(f->ticked(), QStringList{u"Adoração"_s});
        f->prompt.answerText(u"Louvor e Adoração"_s);
        rightClick(0);
        QCOMPARE(f->prompt.messages(), QStringList{renamed});
        QCOMPARE(f->ticked(), QStringList{u"Louvor e Adoração"_s});
    }

    void deleteAThemeInUse() {
        // Each song has themes 3 and 1, which makes six links in all; the message must count the
        // three that belong to Natal.
        for (const QString& title : {u"Um"_s, u"Dois"_s, u"Três"_s})
            f->db.addSong(title, u"Coral"_s, u"Letra"_s, QString(), u"C"_s, QString(), 1, {3, 1});
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        makeCurrent(f->themeRow(u"Natal"_s));
        pressDelete();
        // One call means the refusal comes in place of the confirmation question, not after it.
        QCOMPARE(f->prompt.calls().size(), 1);
        const PromptCall& call = f->prompt.calls().first();
        QCOMPARE(call.text,
                 u"Não é possível excluir porque existe(m) 3 música(s) cadastradas neste tema."_s);
        QCOMPARE(call.icon, MsgIcon::Exclamation);
        QCOMPARE(call.buttons, MsgButtons::Ok);
        QCOMPARE(f->themes(), seeded);
        QCOMPARE(f->count(u"TEMA"_s), u"5"_s);
    }

    void deleteAnUnusedTheme_data() {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Delete") << int(Qt::NoModifier);
        QTest::newRow("Shift+Delete") << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Delete") << int(Qt::ControlModifier);
    }
    void deleteAnUnusedTheme() {
        QFETCH(int, modifiers);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        f->tick(u"Adoração"_s);
        f->tick(u"Natal"_s);
        makeCurrent(f->themeRow(u"Comunhão"_s));
        // Started after the ticks and the choice of row, so the log holds just what the two Delete
        // presses run.
        StatementLog log(Funcoes::Conexao->handle());
        // Covers the first press alone. No answer is queued for the second, and there the deletion
        // goes ahead.
        f->prompt.answerMessage(MsgResult::No);
        pressDelete(Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f->prompt.calls().size(), 1);
        QCOMPARE(f->prompt.calls().first().text, u"Deseja realmente excluir este Tema?"_s);
        QCOMPARE(f->prompt.calls().first().buttons, MsgButtons::YesNo);
        QCOMPARE(f->prompt.calls().first().icon, MsgIcon::Question);
        QCOMPARE(f->themes(), seeded);
        QVERIFY(log.writes().isEmpty());

        pressDelete(Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f->prompt.calls().size(), 2);
        // The log still holds what the first press ran, so the last two entries are compared. The
        // search for songs using the theme must come before the DELETE, and the ID is written with
        // two digits, 04.
        QCOMPARE(log.statements.mid(log.statements.size() - 2),
                 (QStringList{u"SELECT * FROM TEMA_MUSICA WHERE ID_TEMA = 04"_s,
                              u"DELETE FROM TEMA WHERE ID = 04"_s}));
        QCOMPARE(f->themes(), (QStringList{u"Adoração"_s, u"Louvor"_s, u"Natal"_s, u"Sem Tema"_s}));
        QCOMPARE(f->count(u"TEMA"_s, u"ID = 4"_s), u"0"_s);
        // The other rows keep their ticks.
        QCOMPARE(f->ticked(), (QStringList{u"Adoração"_s, u"Natal"_s}));
    }

    void noRowChosenAfterADeletion() {
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        f->tick(u"Adoração"_s);
        // Natal is unticked but current, while Adoração is ticked: the deletion follows the
        // current row, not the ticks.
        makeCurrent(f->themeRow(u"Natal"_s));
        pressDelete();
        QCOMPARE(f->prompt.messages(), QStringList{u"Deseja realmente excluir este Tema?"_s});
        const QStringList left{u"Adoração"_s, u"Louvor"_s, u"Comunhão"_s, u"Sem Tema"_s};
        QCOMPARE(f->themes(), left);
        // The deleted row's neighbour is no one's choice: Delete and the right button leave it.
        f->prompt.clear();
        pressDelete();
        // Row 3 is the last one left, so four row heights below its centre is empty space: with
        // rows of 16 pixels the list ends at 64 and the click falls at about 120.
        const QPoint below = rowRect(3).center() + QPoint(0, 4 * rowRect(3).height());
        QTest::mouseClick(w->lstCadTema->viewport(), Qt::RightButton, {}, below);
        QVERIFY(f->prompt.calls().isEmpty());
        QCOMPARE(f->themes(), left);
        QCOMPARE(f->count(u"TEMA"_s), u"4"_s);
        QCOMPARE(f->ticked(), QStringList{u"Adoração"_s});
        // The right click in the empty space must not have made a row current either.
        QCOMPARE(w->lstCadTema->ListIndex(), -1);
    }

    void otherKeysDoNothing() {
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        // With a deletable theme current, the silence that follows is due to the keys and not to a
        // missing row.
        makeCurrent(f->themeRow(u"Comunhão"_s));
        QTest::keyClick(w->lstCadTema, Qt::Key_Backspace);
        QTest::keyClick(w->lstCadTema, Qt::Key_Insert);
        QVERIFY(f->prompt.calls().isEmpty());
        QCOMPARE(f->themes(), seeded);
    }

    void noCurrentRowDoesNothing() {
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        // A freshly opened panel has no current row, the state this test depends on; no row is
        // clicked before Delete is pressed.
        QCOMPARE(w->lstCadTema->ListIndex(), -1);
        pressDelete();
        const QPoint below = rowRect(4).center() + QPoint(0, 4 * rowRect(4).height());
        QTest::mouseClick(w->lstCadTema->viewport(), Qt::RightButton, {}, below);
        QCOMPARE(w->lstCadTema->ListIndex(), -1);
        QVERIFY(f->prompt.calls().isEmpty());
    }

    // A refill leaves no row current, but Qt's item views can make one current by themselves when
    // they take the focus. A Delete would then hit a theme nobody chose, so the rows bring the
    // focus back in different ways.
    void noRowChosenAfterARefill_data() {
        QTest::addColumn<bool>("rename");      // a new name for "Natal", else "Adicionar Tema"
        QTest::addColumn<bool>("saveRefused"); // the focus comes back through the save's refusal
        QTest::newRow("rename, then back from its message") << true << false;
        QTest::newRow("add, then back from its message") << false << false;
        QTest::newRow("rename, then the save's theme refusal") << true << true;
    }
    void noRowChosenAfterARefill() {
        QFETCH(bool, rename);
        QFETCH(bool, saveRefused);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        f->prompt.answerText(u"Páscoa"_s);
        if (rename)
            rightClick(f->themeRow(u"Natal"_s));
        else
            f->click(w->cmdCadTema);
        // Taken after the refill, so it holds five names for a rename and six for an addition;
        // Delete must leave exactly these.
        const QStringList themes = f->themes();
        QCOMPARE(w->lstCadTema->ListIndex(), -1);
        if (saveRefused) {
            // The save moves the focus into the list when no theme is ticked.
            typeText(w->txtCadTitulo, u"Aurora"_s);
            // Title, reference and lyrics are all filled in so that the missing theme is what the
            // save refuses. Nothing is ticked because the refill cleared the ticks.
            typeText(w->txtCadReferencia, u"Coral"_s);
            typeText(w->txtCadLetra[0], u"Letra"_s);
            f->click(w->cmdCadSalvar);
            QCOMPARE(f->prompt.messages().last(), u"Selecione pelo menos um Tema para a música."_s);
            QVERIFY(w->lstCadTema->hasFocus());
        } else {
            // The message box took the focus and gives it back as it closes.
            w->txtCadTitulo->setFocus();
            // The title field takes the focus first because setting it on a list that already has
            // it would send no focus event.
            w->lstCadTema->setFocus(Qt::ActiveWindowFocusReason);
        }
        f->prompt.clear();
        pressDelete();
        QVERIFY(f->prompt.calls().isEmpty());
        QCOMPARE(f->themes(), themes);
        QCOMPARE(f->count(u"TEMA"_s), QString::number(themes.size()));
        QCOMPARE(w->lstCadTema->ListIndex(), -1);
    }

    // Index 0 must count as a real choice once clicked, unlike the -1 of a list without a current
    // row.
    void firstRowOnceSelectedIsRenamedAndDeleted() {
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        f->clickRow(w->lstCadTema, 0);
        f->prompt.answerText(u"Adoração e Louvor"_s);
        rightClick(0);
        QCOMPARE(f->prompt.calls().first().defaultAnswer, u"Adoração"_s);
        QCOMPARE(f->prompt.messages(), QStringList{renamed});
        QCOMPARE(f->db.scalar(u"SELECT DESCRICAO FROM TEMA WHERE ID = 1"_s),
                 u"Adoração e Louvor"_s);
        QCOMPARE(f->themes().first(), u"Adoração e Louvor"_s);

        // The rename refilled the list and left no row current, so the row has to be clicked again
        // or Delete would do nothing.
        f->clickRow(w->lstCadTema, 0);
        f->prompt.clear();
        pressDelete();
        QCOMPARE(f->prompt.messages(), QStringList{u"Deseja realmente excluir este Tema?"_s});
        QCOMPARE(f->count(u"TEMA"_s, u"ID = 1"_s), u"0"_s);
        QCOMPARE(f->themes(), (QStringList{u"Louvor"_s, u"Comunhão"_s, u"Natal"_s, u"Sem Tema"_s}));
    }

    void placeholderRowIsNoTheme() {
        // Must run before the panel opens: the list then loads from an empty table and shows a
        // single row that stands for no theme.
        f->db.exec(u"DELETE FROM TEMA"_s);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        makeCurrent(0);
        // Confirms that the placeholder really is current, so the silence after Delete and the
        // right click comes from the kind of row it is.
        QCOMPARE(w->lstCadTema->ListIndex(), 0);
        pressDelete();
        rightClick(0);
        QVERIFY(f->prompt.calls().isEmpty());
        // Adding the first theme replaces it.
        f->prompt.answerText(u"Louvor"_s);
        f->click(w->cmdCadTema);
        QCOMPARE(f->themes(), QStringList{u"Louvor"_s});
        // As the only theme in the table, the new one is ticked at once, although an addition to a
        // longer list leaves nothing ticked.
        QCOMPARE(f->ticked(), QStringList{u"Louvor"_s});
    }
};

// The test class is declared in this source file, so the moc output has to be included after it
// for its slots to be found and run.
QTEST_MAIN(tst_TemasEdicao)
#include "tst_temas_edicao.moc"
