// The saved set lists on the real panel: their view (texts, tooltips, tags, count, newest first,
// sorting), Enter and the double click with each answer of the action dialog, and lists whose
// songs or dates are gone.
#include "tst_lista_fixture.h"

#include "catalogue/saved_list_model.h"
#include "platform/units.h"
#include "viewer/resposta_mensagem.h"

#include <QAbstractItemModelTester>
#include <QKeyEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

// Day first with a four-digit year, the form in which txtData displays a date, so that a copied
// list's date can be compared as text.
QString today() {
    return QDate::currentDate().toString(u"dd/MM/yyyy"_s);
}

} // namespace

// Each test stores its rows first and then calls openLista(), because the panel reads the tables
// when it is prepared. It then drives the widgets and compares what they show with what the
// database holds. Questions and notices are read from f->prompt, and viewers that were opened from
// f->opened and f->openedLists.
class tst_ListaSalvas : public QObject {
    Q_OBJECT

    std::unique_ptr<SetListFixture> f;
    // Song ids, valid only after addSongs() has run in the same test. QtTest runs all tests on one
    // object, so the values outlive the fixture whose database they came from.
    int aurora = 0, brisa = 0, cedro = 0;

    // The panel shows these songs as "title - second text", for example "Aurora - Coral". Tests
    // call this before openLista(), so that the songs are there when the available list is filled.
    void addSongs() {
        aurora = f->db.addSong(u"Aurora"_s, u"Coral"_s);
        brisa = f->db.addSong(u"Brisa"_s, u"Banda"_s);
        cedro = f->db.addSong(u"Cedro"_s, u"Coro"_s);
    }

private slots:
    // QtTest calls this before each test and before each data row, so no row sees the lists or the
    // window of the one before.
    void init() { f = std::make_unique<SetListFixture>(); }
    // Runs even when a failed check has returned early from the test. Without it, the assignment
    // in init() would build the new fixture while the old one, with its window, still existed.
    void cleanup() { f.reset(); }

    // The model by itself, without a window. The tester listens to its signals throughout and
    // reports a broken row or index rule as a failure of this test.
    void model() {
        SavedListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Sorting the still empty model sets the order for rows added later. The three rows go in
        // as 2010, 2011 and no date, and come out as Ensaio, Culto, Sem data: an empty date is
        // last when descending.
        model.sort(SavedListModel::DataColumn, Qt::DescendingOrder);
        // Each row gives the id, the name, the ISO date, which is the cell's text, and the
        // day-first date, which appears only as the tooltip.
        model.addRows({{1, u"Culto"_s, u"2010-03-05"_s, u"05/03/2010"_s},
                       {2, u"Ensaio"_s, u"2011-01-02"_s, u"02/01/2011"_s},
                       {3, u"Sem data"_s, QString(), QString()}});
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"Nome da Lista"_s);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), u"Data (aaaa-mm-dd)"_s);
        QCOMPARE(model.index(0, 0).data().toString(), u"Ensaio"_s);
        QCOMPARE(model.index(0, 0).data(Qt::ToolTipRole).toString(), u"Ensaio"_s);
        QCOMPARE(model.index(0, 1).data(Qt::ToolTipRole).toString(), u"02/01/2011"_s);
        QCOMPARE(model.index(2, 0).data().toString(), u"Sem data"_s);
        // Row 1 is Culto, whose id is 1. Both columns must carry the id, so that a row can be
        // identified from whichever cell is at hand.
        for (int column = 0; column < 2; ++column)
            QCOMPARE(model.index(1, column).data(RowListModel::TagRole).toDouble(), 1.0);
        model.sort(SavedListModel::NomeColumn, Qt::AscendingOrder);
        QCOMPARE(model.index(0, 0).data().toString(), u"Culto"_s);
        // Rows added to a filled model also take their place in the current order: Abertura goes
        // in last but lands before Culto at row 0.
        model.addRows({{4, u"Abertura"_s, u"2012-01-01"_s, u"01/01/2012"_s}});
        QCOMPARE(model.index(0, 0).data().toString(), u"Abertura"_s);
        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }

    void view() {
        // The apostrophe is doubled by addList() for the SQL text only, so the panel must show it
        // once.
        const int lista = f->addList(u"Culto d'hoje"_s, u"2010-03-05"_s);
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        QCOMPARE(f->savedColumn(0), QStringList{u"Culto d'hoje"_s});
        QCOMPARE(f->savedColumn(0, Qt::ToolTipRole), QStringList{u"Culto d'hoje"_s});
        QCOMPARE(f->savedColumn(1), QStringList{u"2010-03-05"_s});
        QCOMPARE(f->savedColumn(1, Qt::ToolTipRole), QStringList{u"05/03/2010"_s});
        // The row's tag is the list's id, held as a double. savedRow() relies on this to find a
        // list wherever the sort has put it.
        QCOMPARE(w->lstLista->tag(0), double(lista));
        QCOMPARE(w->lblResultado2->text(), u"1 Registro(s) Encontrado(s)."_s);
        QCOMPARE(w->Label4->text(), u"Para abrir, editar, copiar ou excluir uma lista, dê um duplo "
                                    u"clique sobre ela."_s);
        QTreeView* report = w->lstLista->reportView();
        QCOMPARE(report->columnWidth(0), twipsToPixels(12435));
        QCOMPARE(report->columnWidth(1), twipsToPixels(2129));
        QCOMPARE(report->selectionMode(), QAbstractItemView::SingleSelection);
    }

    void emptyTable() {
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        QCOMPARE(w->lstLista->rowCount(), 0);
        QCOMPARE(w->lblResultado2->text(), u"0 Registro(s) Encontrado(s)."_s);
        // No row: neither a double click nor Enter does anything. (A double click on a row sets
        // the answer to 0 before its dialog.)
        Funcoes::Resposta_Mensagem = 7;
        QTest::mouseDClick(w->lstLista->reportView()->viewport(), Qt::LeftButton);
        w->lstLista->reportView()->setFocus();
        QTest::keyClick(w->lstLista->reportView(), Qt::Key_Return);
        // 7 is none of the answers 0 to 5 that the dialog leaves, so finding it unchanged shows
        // that neither action got as far as resetting the answer.
        QCOMPARE(Funcoes::Resposta_Mensagem, 7);
        QVERIFY(f->openedLists.isEmpty());
        QVERIFY(f->prompt.calls().isEmpty());
    }

    // The lists are stored in an order that is neither by name nor by date, so each expected
    // sequence can only come from sorting.
    void newestFirstThenSorting() {
        f->addList(u"Bravo"_s, u"2010-03-05"_s);
        f->addList(u"alfa"_s, u"2009-12-31"_s);
        f->addList(u"Charlie"_s, u"2011-01-02"_s);
        f->addList(u"Ávila"_s, u"2010-11-30"_s);
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        QCOMPARE(f->savedColumn(0), (QStringList{u"Charlie"_s, u"Ávila"_s, u"Bravo"_s, u"alfa"_s}));
        // The name column: the direction flips from descending to ascending.
        f->clickSavedHeader(0);
        // Case and accents do not separate the names: plain character codes would give Bravo,
        // Charlie, alfa, Ávila instead.
        QCOMPARE(f->savedColumn(0), (QStringList{u"alfa"_s, u"Ávila"_s, u"Bravo"_s, u"Charlie"_s}));
        // Then the date column: descending again.
        f->clickSavedHeader(1);
        QCOMPARE(f->savedColumn(1),
                 (QStringList{u"2011-01-02"_s, u"2010-11-30"_s, u"2010-03-05"_s, u"2009-12-31"_s}));
        // Each click flips the direction, whether or not the column changes. From the opening
        // descending order, the clicks on name, date and date give ascending, descending and
        // ascending.
        f->clickSavedHeader(1);
        QCOMPARE(f->savedColumn(0), (QStringList{u"alfa"_s, u"Bravo"_s, u"Ávila"_s, u"Charlie"_s}));
        // A refill keeps the sort the user chose.
        f->addList(u"Delta"_s, u"2008-01-01"_s);
        w->Preenche_Listas();
        // Delta has the oldest date, so it is first only while the date column is still ascending.
        // With the opening order, newest first, it would be last.
        QCOMPARE(f->savedColumn(0).first(), u"Delta"_s);
        QCOMPARE(w->lblResultado2->text(), u"5 Registro(s) Encontrado(s)."_s);
    }

    // One list has a Null date, one has text that is no date, and one is normal. All three must be
    // counted, so a bad date does not drop a list from the panel.
    void unreadableDates() {
        addSongs();
        const int semData = f->addList(u"Sem data"_s, QString(), {aurora});
        f->addList(u"Torta"_s, u"ontem"_s);
        f->addList(u"Culto"_s, u"2010-03-05"_s);
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        QCOMPARE(w->lblResultado2->text(), u"3 Registro(s) Encontrado(s)."_s);
        // The row is found by id, so the test does not depend on where a list without a date is
        // sorted.
        const int row = f->savedRow(semData);
        QVERIFY(row >= 0);
        QCOMPARE(w->lstLista->rowModel()->index(row, 1).data().toString(), QString());
        QCOMPARE(w->lstLista->rowModel()->index(row, 1).data(Qt::ToolTipRole).toString(),
                 QString());
        // The double click returns only after the dialog has been answered, so the flag already
        // tells whether the dialog appeared.
        QVERIFY(*f->answerSaved(row, &frmMensagem2::cmdEditar));
        QCOMPARE(w->txtNome->text(), u"Sem data"_s);
        // displayText() includes the blanks of the input mask, so a date field with nothing in it
        // reads as underscores and slashes, not as an empty string.
        QCOMPARE(w->txtData->displayText(), u"__/__/____"_s);
        QCOMPARE(f->chosen(), QStringList{u"Aurora - Coral"_s});
    }

    // The button is given by its object name, which findChild() looks up in the dialog. The last
    // column is the value left in Resposta_Mensagem.
    void answers_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("confirm"); // the deletion question: 1 Yes, 0 No, -1 not asked
        QTest::addColumn<int>("resposta");
        QTest::newRow("Abrir") << u"cmdAbrir"_s << -1 << 1;
        QTest::newRow("Editar") << u"cmdEditar"_s << -1 << 2;
        QTest::newRow("Copiar") << u"cmdCopiar"_s << -1 << 3;
        QTest::newRow("Cancelar") << u"cmdCancelar"_s << -1 << 4;
        // A refused deletion ends with the same answer as Cancelar, 4. The answer 5 stands only
        // for a deletion that was confirmed.
        QTest::newRow("Excluir not confirmed") << u"cmdExcluir"_s << 0 << 4;
        QTest::newRow("Excluir confirmed") << u"cmdExcluir"_s << 1 << 5;
    }
    // Every row starts from the same state: the editor holds a changed copy of "Outra" while
    // another list is double-clicked. This shows for each answer what happens to the unsaved work
    // as well as to the clicked list.
    void answers() {
        QFETCH(QString, button);
        QFETCH(int, confirm);
        QFETCH(int, resposta);
        addSongs();
        const int outra = f->addList(u"Outra"_s, u"2009-01-01"_s, {cedro});
        // Brisa is in the list twice, at ORDEM 0 and 2. A repeated song must come back both times
        // and in its place, so the songs may not be treated as a set.
        const int lista = f->addList(u"Culto d'hoje"_s, u"2010-03-05"_s, {brisa, aurora, brisa});
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        // The editor holds unsaved changes to another stored list.
        QVERIFY(*f->answerSaved(f->savedRow(outra), &frmMensagem2::cmdEditar));
        f->chooseByTitle({u"Aurora"_s});
        w->txtNome->setText(u"Outra mudada"_s);
        // The Tag of txtNome holds the id of the stored list being edited, or "0" when saving
        // would store a new one.
        QCOMPARE(w->txtNome->Tag, QString::number(outra));
        QCOMPARE(f->flag(), u"1"_s);
        // Drops whatever was recorded while the state was being set up, so that the messages
        // compared at the end belong to the double click alone.
        f->prompt.clear();
        if (confirm >= 0)
            f->prompt.answerMessage(confirm ? MsgResult::Yes : MsgResult::No);

        // The handler must be in place before the double click, because that call runs the modal
        // dialog and does not return until it is closed.
        auto reached = test_dialogs::whenDialogOpens<frmMensagem2>([button](frmMensagem2* dialog) {
            // Each showing starts with no answer.
            QCOMPARE(Funcoes::Resposta_Mensagem, 0);
            QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
        });
        const int row = f->savedRow(lista);
        f->selectSaved(row);
        QTest::mouseDClick(w->lstLista->reportView()->viewport(), Qt::LeftButton, {},
                           f->savedRowRect(row).center());
        QVERIFY(*reached);
        QCOMPARE(Funcoes::Resposta_Mensagem, resposta);

        const QStringList stored{u"Brisa - Banda"_s, u"Aurora - Coral"_s, u"Brisa - Banda"_s};
        const QStringList unsaved{u"Cedro - Coro"_s, u"Aurora - Coral"_s};
        QStringList messages;
        // The question comes with both Excluir rows. When refused it is the only message; when
        // confirmed, two more follow it.
        if (confirm >= 0)
            messages.append(u"Deseja realmente excluir essa lista?"_s);
        switch (resposta) {
        case 1:
            // A viewer opened for a list is recorded as 0 in opened, with the list's id in
            // openedLists.
            QCOMPARE(f->opened, QList<double>{0});
            QCOMPARE(f->openedLists, QList<double>{double(lista)});
            break;
        case 2:
        // Editing and copying load the same songs and differ in what identifies the list: a copy
        // has id "0", a prefixed name and today's date. Both replace the unsaved changes without a
        // question, since the expected messages stay empty here.
        case 3:
            QCOMPARE(w->txtNome->Tag, resposta == 2 ? QString::number(lista) : u"0"_s);
            QCOMPARE(w->txtNome->text(),
                     resposta == 2 ? u"Culto d'hoje"_s : u"Cópia de Culto d'hoje"_s);
            QCOMPARE(w->txtData->displayText(), resposta == 2 ? u"05/03/2010"_s : today());
            QCOMPARE(f->chosen(), stored);
            QCOMPARE(f->ids(w->lstMusicasSelecionadas),
                     (QList<double>{double(brisa), double(aurora), double(brisa)}));
            QCOMPARE(w->lblLista->text(), u"3 Música(s) Selecionada(s)"_s);
            // Filling the editor from a stored list does not count as a change, so the flag is
            // back to "0".
            QCOMPARE(f->flag(), u"0"_s);
            break;
        case 5:
            // Stored, then the new-list step asks about the unsaved changes (answered Yes).
            messages << u"Lista Excluída com Sucesso!"_s
                     << u"Deseja descartar as modificações na lista?"_s;
            // Call 0 is the deletion question, call 1 the notice of success and call 2 the
            // question about unsaved changes.
            QCOMPARE(f->prompt.calls().at(1).icon, MsgIcon::Information);
            QCOMPARE(f->db.scalar(u"SELECT COUNT(*) FROM LISTA WHERE ID = %1"_s.arg(lista)),
                     u"0"_s);
            QCOMPARE(f->storedSongs(lista), QStringList());
            // Only the song rows of the deleted list go. "Outra" keeps Cedro at ORDEM 0, although
            // the editor's changed version of it has been discarded.
            QCOMPARE(f->storedSongs(outra), QStringList{QString::number(cedro) + u":0"_s});
            QCOMPARE(f->savedColumn(0), QStringList{u"Outra"_s});
            QCOMPARE(w->lblResultado2->text(), u"1 Registro(s) Encontrado(s)."_s);
            QCOMPARE(w->txtNome->text(), QString());
            QCOMPARE(f->chosen(), QStringList());
            QCOMPARE(f->flag(), u"0"_s);
            break;
        default:
            break;
        }
        QCOMPARE(f->prompt.messages(), messages);
        // This covers Abrir, Cancelar and the refused deletion. The changed name, the songs and
        // the flag survive in the editor, and both lists stay stored, the clicked one with its
        // three song rows.
        if (resposta != 2 && resposta != 3 && resposta != 5) {
            // Only the editor's list id changed: its next save stores a new list.
            QCOMPARE(w->txtNome->Tag, u"0"_s);
            QCOMPARE(w->txtNome->text(), u"Outra mudada"_s);
            QCOMPARE(f->chosen(), unsaved);
            QCOMPARE(f->flag(), u"1"_s);
            QCOMPARE(f->listCount(), 2);
            QCOMPARE(f->storedSongs(lista).size(), 3);
        }
        if (resposta != 1)
            QVERIFY(f->openedLists.isEmpty());
    }

    void escReachesTheConfirmation_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No keeps the list") << false;
        QTest::newRow("Yes deletes it") << true;
    }
    // Escape does not cancel this dialog: it leads to the same question as Excluir. The list is
    // deleted only if that question is answered Yes.
    void escReachesTheConfirmation() {
        QFETCH(bool, yes);
        const int lista = f->addList(u"Culto"_s, u"2010-03-05"_s);
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        f->prompt.answerMessage(yes ? MsgResult::Yes : MsgResult::No);
        auto reached = test_dialogs::whenDialogOpens<frmMensagem2>(
            [](frmMensagem2* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        f->selectSaved(0);
        QTest::mouseDClick(w->lstLista->reportView()->viewport(), Qt::LeftButton, {},
                           f->savedRowRect(0).center());
        QVERIFY(*reached);
        // Only the first message is compared, because after Yes the notice of success follows it.
        QCOMPARE(f->prompt.messages().first(), u"Deseja realmente excluir essa lista?"_s);
        QCOMPARE(f->prompt.calls().first().icon, MsgIcon::Question);
        QCOMPARE(f->prompt.calls().first().buttons, MsgButtons::YesNo);
        QCOMPARE(f->db.scalar(u"SELECT COUNT(*) FROM LISTA WHERE ID = %1"_s.arg(lista)),
                 yes ? u"0"_s : u"1"_s);
    }

    void enterOpensAViewer_data() {
        QTest::addColumn<bool>("inDialog");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The key and its modifiers are stored as int and converted back for keyClick(). Return
        // and the keypad's Enter are different Qt keys, so each needs its own row.
        QTest::newRow("Return in the dialog") << true << int(Qt::Key_Return) << 0;
        QTest::newRow("Return on a row") << false << int(Qt::Key_Return) << 0;
        QTest::newRow("keypad Enter on a row")
            << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Shift+Return on a row")
            << false << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    }
    void enterOpensAViewer() {
        QFETCH(bool, inDialog);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // The older list is stored first but shown second. The list at row 0 is therefore not the
        // first one stored, and opening by anything but the row's id would give the wrong list.
        f->addList(u"Velha"_s, u"2001-01-01"_s);
        const int lista = f->addList(u"Culto"_s, u"2010-03-05"_s);
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        f->selectSaved(0);
        if (inDialog) {
            auto reached = test_dialogs::whenDialogOpens<frmMensagem2>(
                [](frmMensagem2* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
            QTest::mouseDClick(w->lstLista->reportView()->viewport(), Qt::LeftButton, {},
                               f->savedRowRect(0).center());
            QVERIFY(*reached);
            // Return presses Abrir in the dialog, hence answer 1.
            QCOMPARE(Funcoes::Resposta_Mensagem, 1);
        } else {
            // No dialog handler is set up here, because Enter on a row opens the viewer directly.
            QTest::keyClick(w->lstLista->reportView(), Qt::Key(key),
                            Qt::KeyboardModifiers(modifiers));
        }
        QCOMPARE(f->opened, QList<double>{0});
        QCOMPARE(f->openedLists, QList<double>{double(lista)});
        QVERIFY(f->prompt.calls().isEmpty());
    }

    void deletedSongIsLeftOut() {
        addSongs();
        const int lista = f->addList(u"Culto"_s, u"2010-03-05"_s, {aurora, brisa, cedro});
        // The song goes after the list was stored and before the panel reads it, so the list is
        // loaded without it.
        f->db.exec(u"DELETE FROM MUSICA WHERE ID = %1"_s.arg(brisa));
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        QVERIFY(*f->answerSaved(0, &frmMensagem2::cmdEditar));
        QCOMPARE(f->chosen(), (QStringList{u"Aurora - Coral"_s, u"Cedro - Coro"_s}));
        QCOMPARE(w->lblLista->text(), u"2 Música(s) Selecionada(s)"_s);
        f->click(w->cmdSalvar);
        // Saving numbers the songs again from 0 in the order shown. Cedro was stored at ORDEM 2
        // and now has 1, so the deleted song leaves no gap.
        QCOMPARE(f->storedSongs(lista), (QStringList{u"%1:0"_s.arg(aurora), u"%1:1"_s.arg(cedro)}));
    }

    void listWithoutSongs_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Editar") << u"cmdEditar"_s;
        QTest::newRow("Copiar") << u"cmdCopiar"_s;
    }
    void listWithoutSongs() {
        QFETCH(QString, button);
        addSongs();
        f->addList(u"Vazia"_s, u"2010-03-05"_s);
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        auto reached = test_dialogs::whenDialogOpens<frmMensagem2>([button](frmMensagem2* d) {
            QTest::mouseClick(d->findChild<QPushButton*>(button), Qt::LeftButton);
        });
        f->selectSaved(0);
        QTest::mouseDClick(w->lstLista->reportView()->viewport(), Qt::LeftButton, {},
                           f->savedRowRect(0).center());
        QVERIFY(*reached);
        // The "nothing found" row is no song: the chosen list stays empty.
        QCOMPARE(f->chosen(), QStringList());
        QCOMPARE(w->lblLista->text(), u"0 Música(s) Selecionada(s)"_s);
        // The first song added must be the only entry, which shows that no placeholder row was
        // left in the chosen list.
        f->chooseByTitle({u"Aurora"_s});
        QCOMPARE(f->chosen(), QStringList{u"Aurora - Coral"_s});
    }

    void closeDuringTheFillWaitsForThePanel() {
        addSongs();
        f->addList(u"Culto"_s, u"2010-03-05"_s, {aurora});
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        // The close arrives while the saved lists let events through; the rest of the panel's
        // preparation still reads the database.
        QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
        // The queued close is delivered inside this call. When it returns, the window is hidden
        // but still exists, the connection is open and the panel is completely filled.
        w->mnuLista_Click();
        QVERIFY(f->prompt.calls().isEmpty());
        QVERIFY(Funcoes::Conexao && Funcoes::Conexao->isOpen());
        QCOMPARE(w->lblResultado2->text(), u"1 Registro(s) Encontrado(s)."_s);
        QCOMPARE(f->available().size(), 3);
        QVERIFY(!w->isVisible());
        // Runs the event loop until the window is destroyed, which clears the fixture's guarded
        // pointer. From here on w dangles and may not be used; the connection must be gone too.
        QTRY_VERIFY(f->window.isNull());
        QVERIFY(!Funcoes::Conexao);
    }

    void closeDuringTheFillWaitsBeyondTheQuestion() {
        addSongs();
        f->addList(u"Culto"_s, u"2010-03-05"_s, {aurora});
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        // An unsaved song raises the flag, without which closing would ask nothing.
        f->chooseByTitle({u"Brisa"_s});
        QCOMPARE(f->flag(), u"1"_s);
        // The unsaved-changes question waits in an event loop of its own, as a message box does.
        bool openDuringQuestion = false;
        // The nested loop handles pending events, and the zero timer ends it. The flag starts as
        // false, so it is true afterwards only if the question was asked while both the window and
        // the connection still existed.
        f->prompt.onCall = [&](const PromptCall&) {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
            loop.exec();
            openDuringQuestion =
                !f->window.isNull() && Funcoes::Conexao && Funcoes::Conexao->isOpen();
        };
        f->prompt.answerMessage(MsgResult::Yes);
        QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
        w->mnuLista_Click();
        // Exactly one question: the close and the second "Lista" do not each ask about the same
        // changes.
        QCOMPARE(f->prompt.messages(),
                 QStringList{u"Deseja descartar as modificações na lista?"_s});
        QVERIFY(openDuringQuestion);
        QVERIFY(Funcoes::Conexao && Funcoes::Conexao->isOpen());
        QCOMPARE(f->chosen(), QStringList());
        QCOMPARE(f->available().size(), 3);
        QVERIFY(!w->isVisible());
        QTRY_VERIFY(f->window.isNull());
        QVERIFY(!Funcoes::Conexao);
    }

    void copyOfAQuotedNameAsksNothingLater() {
        addSongs();
        f->addList(u"Culto d'Ávila"_s, u"2010-03-05"_s, {cedro, aurora});
        frmPrincipal* w = f->openLista();
        QVERIFY(w);
        QVERIFY(*f->answerSaved(0, &frmMensagem2::cmdCopiar));
        QCOMPARE(w->txtNome->text(), u"Cópia de Culto d'Ávila"_s);
        QCOMPARE(f->chosen(), (QStringList{u"Cedro - Coro"_s, u"Aurora - Coral"_s}));
        // Not flagged: leaving asks nothing, and the next "Lista" clears it.
        w->mnuPesquisa_Click();
        w->mnuLista_Click();
        QVERIFY(f->prompt.calls().isEmpty());
        // The unsaved copy is gone and was never stored, so row 0 is still the original when it is
        // copied again.
        QCOMPARE(f->chosen(), QStringList());
        // Saved, it is a new list.
        QVERIFY(*f->answerSaved(0, &frmMensagem2::cmdCopiar));
        f->click(w->cmdSalvar);
        // The notice of the save is the only message of the whole test, so neither leaving the
        // panel nor copying a second time asked anything.
        QCOMPARE(f->prompt.messages(), QStringList{u"Lista Cadastrada com Sucesso!"_s});
        QCOMPARE(f->listCount(), 2);
        // The highest id comes first, so the value read is the name of the list just stored, with
        // its apostrophe intact.
        QCOMPARE(f->db.scalar(u"SELECT NOME FROM LISTA ORDER BY ID DESC"_s),
                 u"Cópia de Culto d'Ávila"_s);
    }
};

QTEST_MAIN(tst_ListaSalvas)
#include "tst_lista_salvas.moc"
