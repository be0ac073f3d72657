// The viewer's song list in set-list and category mode, the song change, the next and previous
// steps with their images, and the view countdown with its counter statement.
#include "platform/clickable_label.h"
#include "platform/guard.h"
#include "platform/scripted_prompt.h"
#include "support/test_database.h"
#include "tst_visualizar_support.h"
#include "viewer/contadas.h"
#include "viewer/view_controls.h"

#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;
using namespace viewer_test;

// Drives a viewer opened on a set list or on a single song and checks the song it shows, its
// neighbours in the list and its view counter. The helpers build the set list, read the combo box
// rows and call the timer slot directly, so ten seconds of countdown pass without waiting. A
// viewer starts at 10, reaches 0 on the tenth tick and sends the counter UPDATE on the eleventh.
// The ids already counted are held in Funcoes::Contadas, which viewers share, so the tests depend
// on it being empty when each one starts.
class tst_VisualizarNavegacao : public ViewerTest {
    Q_OBJECT

    int addSetList(const QList<int>& songs) {
        // The id is read back as the highest one in LISTA, which works because the row just
        // inserted has the newest id. ORDEM then takes the position in the argument, starting at
        // 0, so the caller's order is the set list's order and a repeated song gets a row for each
        // place.
        db->exec(u"INSERT INTO LISTA (NOME, DATA) VALUES ('Culto', '2024-03-10')"_s);
        const int list = db->scalar(u"SELECT MAX(ID) FROM LISTA"_s).toInt();
        for (int i = 0; i < songs.size(); ++i)
            db->exec(u"INSERT INTO LISTA_MUSICA (ID_LISTA, ID_MUSICA, ORDEM) VALUES (%1, %2, %3)"_s
                         .arg(list)
                         .arg(songs[i])
                         .arg(i));
        return list;
    }
    static QStringList rows(const frmVisualizar* viewer) {
        QStringList texts;
        for (int i = 0; i < viewer->cmbLista->ListCount(); ++i)
            texts.append(viewer->cmbLista->itemText(i));
        return texts;
    }
    // Calls the slot as the timer would, without running the event loop. From a fresh countdown,
    // 10 calls leave the label at 0 and an eleventh counts the view.
    static void tick(frmVisualizar* viewer, int times) {
        for (int i = 0; i < times; ++i)
            viewer->tmrContador_Timer();
    }
    // Reads the stored value from the database rather than from the viewer, as text, so a song not
    // yet counted gives "0".
    QString counter(int id) const {
        return db->scalar(u"SELECT CONTADOR FROM MUSICA WHERE ID = %1"_s.arg(id));
    }

private slots:
    // Qt Test runs this before each test function and cleanup after each one, also when a check
    // has failed.
    void init() { startViewerTest(); }
    void cleanup() { finishViewerTest(); }

    void setListRowsInOrderWithTheFirstSelected() {
        const int b = db->addSong(u"Bendito"_s, u"Hino 2"_s, u"C\r\nB"_s, {}, u"G"_s, u"m"_s);
        const int a = db->addSong(u"Aleluia"_s, u"Hino 1"_s, u"C\r\nA"_s, {}, u"D"_s);
        const int c = db->addSong(u"Cordeiro"_s, u"Hino 3"_s, u"C\r\nC"_s, {}, u"E"_s, u"7"_s);
        // The songs are created as b, a, c and sort by title as a, b, c. The list order b, c, a
        // matches neither, so the expected rows can come only from ORDEM. The leading number is
        // the position from 1, not the song's id.
        const int list = addSetList({b, c, a});
        auto viewer = openViewer(0, list);
        QCOMPARE(rows(viewer),
                 (QStringList{u"1 - Bendito (Gm) Hino 2"_s, u"2 - Cordeiro (E7) Hino 3"_s,
                              u"3 - Aleluia (D) Hino 1"_s}));
        QCOMPARE(viewer->cmbLista->ListIndex(), 0);
        QCOMPARE(viewer->ID_Musica, double(b));
        QCOMPARE(viewer->ID_Lista, double(list));
        QCOMPARE(viewer->lblTitulo->text(), u"Bendito"_s);
        QVERIFY(!viewer->cmdAnterior->isVisible());
        QVERIFY(viewer->cmdProxima->isVisible());

        QTest::mouseClick(viewer->cmdProxima, Qt::LeftButton);
        QCOMPARE(viewer->ID_Musica, double(c));
        QVERIFY(viewer->cmdAnterior->isVisible());
        // The P and A keys take the same steps as the next and previous buttons.
        QTest::keyClick(viewer, Qt::Key_P);
        QCOMPARE(viewer->cmbLista->ListIndex(), 2);
        QCOMPARE(viewer->lblTitulo->text(), u"Aleluia"_s);
        QVERIFY(!viewer->cmdProxima->isVisible());
        // At the last row a further step does nothing: the index stays 2 and does not wrap round
        // to 0. The A key at the first row is checked the same way below.
        QTest::keyClick(viewer, Qt::Key_P);
        QCOMPARE(viewer->cmbLista->ListIndex(), 2);
        QCOMPARE(viewer->ID_Musica, double(a));
        QTest::keyClick(viewer, Qt::Key_A);
        QCOMPARE(viewer->ID_Musica, double(c));
        QTest::mouseClick(viewer->cmdAnterior, Qt::LeftButton);
        QCOMPARE(viewer->ID_Musica, double(b));
        QVERIFY(!viewer->cmdAnterior->isVisible());
        QTest::keyClick(viewer, Qt::Key_A);
        QCOMPARE(viewer->cmbLista->ListIndex(), 0);
    }

    void songTwiceInASetList() {
        const int a = db->addSong(u"Aleluia"_s);
        const int list = addSetList({a, a});
        auto viewer = openViewer(0, list);
        QCOMPARE(viewer->cmbLista->ListCount(), 2);
        // Both rows carry the same song id, so the step has to go by row. Finding the current
        // place by id would land on row 0 again and never reach row 1.
        viewer->Proxima_Musica();
        QCOMPARE(viewer->cmbLista->ListIndex(), 1);
        QCOMPARE(viewer->ID_Musica, double(a));
    }

    void emptySetList() {
        db->exec(u"INSERT INTO LISTA (NOME, DATA) VALUES ('Vazia', '2024-03-10')"_s);
        const int list = db->scalar(u"SELECT MAX(ID) FROM LISTA"_s).toInt();
        // A list without songs still gets one row, a placeholder with song id 0. The viewer opens
        // with empty text, neither step button and no message.
        auto viewer = openViewer(0, list);
        QCOMPARE(rows(viewer), QStringList{u"Não Cadastrado"_s});
        QCOMPARE(viewer->ID_Musica, 0.0);
        QVERIFY(!viewer->cmdAnterior->isVisible());
        QVERIFY(!viewer->cmdProxima->isVisible());
        QCOMPARE(viewer->RichTextBox[2]->Text(), QString());
        QCOMPARE(prompts->calls().size(), 0);
    }

    void categoryRowsByTitleWithTheShownSongSelected() {
        const int zeta = db->addSong(u"Zeta"_s, u"Z"_s, u"C\r\nZ"_s, {}, u"C"_s);
        const int alfa = db->addSong(u"alfa"_s, QString(), u"C\r\nA"_s, {}, u"Bb"_s, u"m"_s);
        const int meio = db->addSong(u"Meio"_s, u"M"_s, u"C\r\nM"_s, {}, u"F"_s);
        // The last argument puts this song in another category than the three above, so it must be
        // missing from the rows.
        db->addSong(u"Secular"_s, u"S"_s, u"C"_s, {}, u"C"_s, QString(), 2);
        auto viewer = openViewer(meio);
        // Here the leading number is the song's id. The lower-case "alfa" comes before "Meio",
        // which needs a sort that ignores case, since plain character order puts capitals first.
        // An empty singer leaves the space after the key.
        QCOMPARE(rows(viewer),
                 (QStringList{u"%1 - alfa (Bbm) "_s.arg(alfa), u"%1 - Meio (F) M"_s.arg(meio),
                              u"%1 - Zeta (C) Z"_s.arg(zeta)}));
        QCOMPARE(viewer->cmbLista->ListIndex(), 1);
        QVERIFY(viewer->cmdAnterior->isVisible());
        QVERIFY(viewer->cmdProxima->isVisible());
        QTest::keyClick(viewer, Qt::Key_A);
        QCOMPARE(viewer->ID_Musica, double(alfa));
        // The row shows the key as stored, Bb, while the label spells the same note with a sharp,
        // A#.
        QCOMPARE(viewer->lblTom->text(), u"(A#m)"_s);
        QVERIFY(!viewer->cmdAnterior->isVisible());
        QTest::keyClick(viewer, Qt::Key_A);
        QCOMPARE(viewer->ID_Musica, double(alfa));
    }

    void userChoosingARowChangesTheSong() {
        const int first = db->addSong(u"A"_s, u"R"_s, u"C\r\nPrimeira"_s);
        const int second = db->addSong(u"B"_s, u"R"_s, u"D\r\nSegunda"_s);
        auto viewer = openViewer(first);
        viewer->cmbLista->setCurrentIndex(1); // as the user's choice arrives
        QCOMPARE(viewer->ID_Musica, double(second));
        QCOMPARE(viewer->RichTextBox[2]->Text(), u"D\r\nSegunda"_s);
        QCOMPARE(prompts->calls().size(), 0);
    }

    void songChangeKeepsTheDisplayButTheKey() {
        const int first = db->addSong(u"A"_s, u"R"_s, u"C\r\nUm"_s, u"C\r\nDois"_s);
        // The key "H" is chosen because it matches no key row, unlike the first song's key, which
        // is found at index 1.
        const int second = db->addSong(u"B"_s, u"R"_s, u"D\r\nTres"_s, u"D\r\nQuatro"_s, u"H"_s);
        auto viewer = openViewer(first);
        QCOMPARE(viewer->Tom_Original, 1);
        viewer->Muda_Versao();
        viewer->Aumenta_Fonte();
        viewer->Mostra_Cifra();
        viewer->Sobe_Tom();
        // Four ticks take the countdown from 10 to 6, so that the restart at 10 after the song
        // change can be told from a countdown that ran on.
        tick(viewer, 4);
        QCOMPARE(viewer->Segundos_Restantes, 6);
        viewer->Proxima_Musica();
        QCOMPARE(viewer->ID_Musica, double(second));
        // The transposition belongs to the song and returns to 0, while version, font size and
        // hidden chords belong to the display and stay. With chords hidden, "D\r\nTres" shows as
        // "Tres".
        QCOMPARE(viewer->Transposicao, 0);
        QCOMPARE(viewer->Versao, 1);
        QCOMPARE(viewer->Tamanho_Fonte, 4);
        QVERIFY(!viewer->Mostrar_Cifras);
        QCOMPARE(viewer->Segundos_Restantes, 10);
        QCOMPARE(viewer->RichTextBox[1]->Text(), u"Tres"_s);
        // A key that matches no row: index 0 also when reached from a song whose key was found.
        QCOMPARE(viewer->Tom_Original, 0);
        QCOMPARE(viewer->lblTom->text(), u"(H)"_s);
        // The label keeps its number until the next tick.
        QCOMPARE(viewer->lblCont->text(), u"6"_s);
        tick(viewer, 1);
        QCOMPARE(viewer->lblCont->text(), u"9"_s);
    }

    void countdownCountsTheViewOncePerRun() {
        const int id = db->addSong(u"A"_s);
        auto viewer = openViewer(id);
        StatementLog log;
        QVERIFY(viewer->tmrContador->isActive());
        QCOMPARE(viewer->Segundos_Restantes, 10);
        QCOMPARE(viewer->lblCont->text(), u"10"_s);
        QStringList shown;
        for (int i = 0; i < 10; ++i) {
            viewer->tmrContador_Timer();
            shown.append(viewer->lblCont->text());
        }
        QCOMPARE(shown, (QStringList{u"9"_s, u"8"_s, u"7"_s, u"6"_s, u"5"_s, u"4"_s, u"3"_s, u"2"_s,
                                     u"1"_s, u"0"_s}));
        // At 0 the label is still visible and nothing has been counted; the next tick counts,
        // stops the timer and hides the label.
        QVERIFY(viewer->lblCont->isVisible());
        QCOMPARE(counter(id), u"0"_s);
        viewer->tmrContador_Timer();
        QCOMPARE(counter(id), u"1"_s);
        QVERIFY(!viewer->tmrContador->isActive());
        QVERIFY(!viewer->lblCont->isVisible());
        QCOMPARE(Funcoes::Contadas, u"%1,"_s.arg(id));
        QCOMPARE(log.starting(u"UPDATE"_s).size(), 1);

        // Shown again, in another viewer, it is not counted again.
        auto other = openViewer(id);
        // Both a second viewer and a reload in the first run a full countdown, yet the log still
        // holds one UPDATE. The repeat is therefore stopped before a statement is sent, not just
        // by its NOT IN condition.
        tick(other, 11);
        viewer->Carrega_Musica();
        tick(viewer, 11);
        QCOMPARE(counter(id), u"1"_s);
        QCOMPARE(log.starting(u"UPDATE"_s).size(), 1);
    }

    void counterStatementText() {
        const int first = db->addSong(u"A"_s);
        const int second = db->addSong(u"B"_s);
        const int third = db->addSong(u"C"_s);
        auto viewer = openViewer(first);
        StatementLog log;
        // Calling Conta_Musica directly skips the countdown. With ids 1, 2 and 3 the exclusion
        // lists are (0), (1) and (1,2): 0 stands in while nothing is counted, and the trailing
        // comma kept in Contadas is dropped. The third count comes from another viewer and still
        // excludes the first two.
        viewer->Conta_Musica(first);
        viewer->Conta_Musica(second);
        auto other = openViewer(third);
        tick(other, 11);
        QCOMPARE(
            log.starting(u"UPDATE"_s),
            (QStringList{
                u"UPDATE MUSICA SET CONTADOR = CONTADOR + 1 WHERE ID = 0%1 AND ID NOT IN (0)"_s.arg(
                    first),
                u"UPDATE MUSICA SET CONTADOR = CONTADOR + 1 WHERE ID = 0%1 AND ID NOT IN (%2)"_s
                    .arg(second)
                    .arg(first),
                u"UPDATE MUSICA SET CONTADOR = CONTADOR + 1 WHERE ID = 0%1 AND ID NOT IN "
                u"(%2,%3)"_s.arg(third)
                    .arg(first)
                    .arg(second)}));
        QCOMPARE(Funcoes::Contadas, u"%1,%2,%3,"_s.arg(first).arg(second).arg(third));
    }

    void leavingASongEarlyCountsNeither() {
        const int first = db->addSong(u"A"_s);
        const int second = db->addSong(u"B"_s);
        auto viewer = openViewer(first);
        // Five ticks are used up on the first song. Had they carried over, the second would be
        // counted on its sixth tick; instead it needs its own eleven.
        tick(viewer, 5);
        viewer->Proxima_Musica();
        QCOMPARE(viewer->ID_Musica, double(second));
        tick(viewer, 10);
        QCOMPARE(counter(first), u"0"_s);
        QCOMPARE(counter(second), u"0"_s);
        tick(viewer, 1);
        QCOMPARE(counter(second), u"1"_s);
        QCOMPARE(counter(first), u"0"_s);
    }

    void unknownSongCountsAtTheFirstTick() {
        auto viewer = openViewer(999);
        // The song list finds no category either: its placeholder row (id 0) is the song.
        QCOMPARE(viewer->cmbLista->itemText(0), u"Não Cadastrado"_s);
        QCOMPARE(viewer->ID_Musica, 0.0);
        StatementLog log;
        // With song id 0 there is no countdown to wait for. The UPDATE is sent although no song
        // has that id, and 0 is recorded as counted.
        viewer->tmrContador_Timer();
        QCOMPARE(log.starting(u"UPDATE"_s).size(), 1);
        QCOMPARE(Funcoes::Contadas, u"0,"_s);
        QVERIFY(!viewer->tmrContador->isActive());
    }

    void failingCountIsNotRetried() {
        const int id = db->addSong(u"A"_s);
        auto viewer = openViewer(id);
        // The trigger makes SQLite reject updates of MUSICA only, so the song can be read and the
        // first ten ticks run normally.
        db->exec(u"CREATE TRIGGER NO_COUNT BEFORE UPDATE ON MUSICA "
                 u"BEGIN SELECT RAISE(ABORT, 'somente leitura'); END"_s);
        tick(viewer, 10);
        // The eleventh tick, run as the timer's connection runs it.
        QVERIFY(!guarded([&] { viewer->tmrContador_Timer(); }));
        QCOMPARE(prompts->messages().size(), 1);
        QVERIFY(prompts->messages().first().contains(u"somente leitura"_s));
        // The timer is stopped and the label hidden even though the statement failed, otherwise
        // the message would return each second. The id enters Contadas only after a successful
        // UPDATE, so it stays empty here.
        QVERIFY(!viewer->tmrContador->isActive());
        QVERIFY(!viewer->lblCont->isVisible());
        QVERIFY(Funcoes::Contadas.isEmpty());
        QCOMPARE(counter(id), u"0"_s);
    }

    void countdownTimerIsWired() {
        auto viewer = openViewer(db->addSong(u"A"_s));
        QSignalSpy ticks(viewer->tmrContador, &QTimer::timeout);
        // Waits up to three seconds for a real timeout, since calling the slot directly would not
        // notice a missing connection. The expected label follows the number of signals received:
        // one gives 9.
        QVERIFY(ticks.wait(3000));
        QCOMPARE(viewer->lblCont->text(), u"%1"_s.arg(10 - ticks.count()));
    }
};

// Supplies a main function with a QApplication, which the widgets need.
QTEST_MAIN(tst_VisualizarNavegacao)
#include "tst_visualizar_navegacao.moc"
