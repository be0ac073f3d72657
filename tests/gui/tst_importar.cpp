// The import on the main window: the open dialog, the refresh of the theme list and the search
// before the count message, a failure undoing the file (and nothing else: a viewer's save made
// while a question waited stays), and the import of a file named on the command line during the
// loading.
#include "tst_principal_fixture.h"
#include "tst_visualizar_support.h"
#include "viewer/view_controls.h"

#include "platform/list_box.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

// The arguments go into the markup unescaped, so a title, reference or theme holding & or < would
// break the file. The bytes are UTF-8 to agree with the encoding that fileXml declares, which
// matters for accented values such as Vigília.
QByteArray songXml(const QString& titulo, const QString& referencia, const QString& tema) {
    return (u"<musica><titulo>"_s + titulo + u"</titulo><referencia>"_s + referencia +
            u"</referencia><letra1>C</letra1><letra2></letra2><tom>G</tom><variacao></variacao>"
            u"<categoria>1</categoria><temas><descricao>"_s +
            tema + u"</descricao></temas></musica>"_s)
        .toUtf8();
}

// An empty list still gives a well-formed file, with a musicas root that has no songs in it.
QByteArray fileXml(const QList<QByteArray>& songs) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><musicas>" + songs.join() + "</musicas>";
}

QStringList themeNames(const ListBox* list) {
    QStringList names;
    for (int i = 0; i < list->ListCount(); ++i)
        names.append(list->item(i)->text());
    return names;
}

// The " (" after the title makes the match cover the whole title: "Hino" finds "Hino (..." but not
// "Hino Novo (...".
bool listed(const MainWindowFixture& f, const QString& titulo) {
    for (const QString& text : f.column())
        if (text.startsWith(titulo + u" ("_s))
            return true;
    return false;
}

} // namespace

// Qt Test runs init and cleanup around each test slot, so every test starts from a new fixture
// holding one song, Hino with reference Coral. The expected counts of 1 in MUSICA are that song
// alone.
class tst_Importar : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;

    // Puts an import file in the fixture's database folder and returns its path. The QFile closes
    // on return, so the bytes are on disk before the import opens them. A failure ends the run
    // through qFatal, since QVERIFY returns without a value and can't be used in a function that
    // returns one.
    QString write(const QString& name, const QByteArray& bytes) const {
        const QString path = QDir(f->db.folder()).filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the test file");
        return path;
    }

private slots:
    void init() {
        frmVisualizar::setScreenSizeTwips(QSize(15360, 11520));
        f = std::make_unique<MainWindowFixture>();
        f->db.addSong(u"Hino"_s, u"Coral"_s);
    }
    // Viewers are closed while the fixture still exists, and only then is it destroyed. The screen
    // size and the command line are static state that outlives the fixture: a path left there
    // would reach the next test's loading.
    void cleanup() {
        viewer_test::closeViewers();
        frmVisualizar::setScreenSizeTwips(QSize());
        f.reset();
        Funcoes::setCommandLine(QString());
    }

    // No answer is queued for the prompt, which stands for the user cancelling. The single
    // recorded call shows that no message follows the dialog.
    void cancelledDialogDoesNothing() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        w->mnuImportar->trigger();
        QCOMPARE(f->prompt.calls().size(), 1);
        const PromptCall& call = f->prompt.calls().first();
        QCOMPARE(call.kind, PromptCall::OpenFile);
        QCOMPARE(call.text, u"Importar..."_s);
        QCOMPARE(call.title, u"Arquivo Melvora (*.mvr)"_s);
        QCOMPARE(f->db.scalar(u"SELECT count(*) FROM MUSICA"_s), u"1"_s);
    }

    void refreshedBeforeTheCount() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        f->prompt.answerText(
            write(u"novas.mvr"_s, fileXml({songXml(u"Aurora"_s, u"Banda"_s, u"Vigília"_s)})));
        // The lists are sampled inside the prompt callback, at the moment the count message
        // appears. Checked after the trigger returns, they would look the same whether the refresh
        // came before or after the message.
        bool refreshed = false;
        f->prompt.onCall = [&](const PromptCall& call) {
            if (call.kind == PromptCall::Message)
                refreshed =
                    themeNames(w->lstTema).contains(u"Vigília"_s) && listed(*f, u"Aurora"_s);
        };
        w->mnuImportar->trigger();
        QCOMPARE(f->prompt.messages(), QStringList{u"1 música(s) importada(s) com sucesso!"_s});
        QCOMPARE(f->prompt.calls().last().icon, MsgIcon::Information);
        QCOMPARE(f->prompt.calls().last().title, u"Melvora"_s);
        QVERIFY(refreshed);
    }

    void countOfNone() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        f->prompt.answerText(write(u"vazio.mvr"_s, "<musicas>\r\n</musicas>"));
        w->mnuImportar->trigger();
        QCOMPARE(f->prompt.messages(), QStringList{u"0 música(s) importada(s) com sucesso!"_s});
    }

    // The path names a file that is never created. Comparing the whole message list also proves
    // that no count follows the refusal.
    void refusalShowsNoCount() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        f->prompt.answerText(QDir(f->db.folder()).filePath(u"nada.mvr"_s));
        w->mnuImportar->trigger();
        QCOMPARE(f->prompt.messages(), QStringList{u"Arquivo não Encontrado"_s});
    }

    // The three songs are a new one, a duplicate of the seeded Hino that raises the question, and
    // one that the trigger aborts. Aurora therefore precedes the failure and must vanish with it,
    // leaving 1 song and 0 themes named Nova.
    void failureUndoesTheFile() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        f->db.exec(u"CREATE TRIGGER falha BEFORE INSERT ON MUSICA WHEN NEW.TITULO = 'Terceira' "
                   u"BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;"_s);
        f->prompt.answerText(write(u"a.mvr"_s, fileXml({songXml(u"Aurora"_s, u"R"_s, u"Nova"_s),
                                                        songXml(u"Hino"_s, u"Coral"_s, u"Nova"_s),
                                                        songXml(u"Terceira"_s, u"R"_s, u"X"_s)})));
        // While the duplicate question waits, nothing of the file is written for a search to list.
        bool searched = false;
        // Both flags start at the failing value, so the test can't pass if the question never
        // appears.
        bool listedMeanwhile = true;
        f->prompt.onCall = [&](const PromptCall& call) {
            if (call.kind == PromptCall::Message && call.buttons == MsgButtons::YesNo) {
                w->Timer1_Timer();
                // Finding Hino shows that the list isn't simply empty, which would make Aurora's
                // absence meaningless.
                searched = listed(*f, u"Hino"_s);
                listedMeanwhile = listed(*f, u"Aurora"_s);
            }
        };
        w->mnuImportar->trigger();
        QVERIFY(searched);
        QVERIFY(!listedMeanwhile);
        const QStringList messages = f->prompt.messages();
        QCOMPARE(messages.size(), 2);
        QVERIFY(messages[1].contains(u"falha simulada"_s));
        QVERIFY(!listed(*f, u"Aurora"_s));
        QCOMPARE(f->db.scalar(u"SELECT count(*) FROM MUSICA"_s), u"1"_s);
        QCOMPARE(f->db.scalar(u"SELECT count(*) FROM TEMA WHERE DESCRICAO = 'Nova'"_s), u"0"_s);
    }

    void viewerSaveWhileTheQuestionWaitsSurvivesAFailure() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        // Read before the import, as the ID serves both to open the viewer inside the callback and
        // to find the row afterwards.
        const QString hino = f->db.scalar(u"SELECT ID FROM MUSICA WHERE TITULO = 'Hino'"_s);
        f->db.exec(u"CREATE TRIGGER falha BEFORE INSERT ON MUSICA WHEN NEW.TITULO = 'Terceira' "
                   u"BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;"_s);
        f->prompt.answerText(write(u"a.mvr"_s, fileXml({songXml(u"Hino"_s, u"Coral"_s, u"Nova"_s),
                                                        songXml(u"Terceira"_s, u"R"_s, u"X"_s)})));
        // While the duplicate question waits, the song is edited and saved in a viewer.
        bool saved = false;
        f->prompt.onCall = [&](const PromptCall& call) {
            if (call.kind != PromptCall::Message || call.buttons != MsgButtons::YesNo)
                return;
            QPointer<frmVisualizar> viewer = viewer_test::openViewer(hino.toDouble());
            viewer->cmdEditar_Click();
            ::RichTextBox* box = viewer->RichTextBox[2];
            box->setSelStart(0);
            QTest::keyClicks(box, u"Salvo na tela "_s);
            // The answer is arranged before the click that brings up the save dialog, and its
            // result is read only once the click has returned.
            auto reached = viewer_test::answerSaveDialog(&frmMensagem::cmdSalvar);
            QTest::mouseClick(viewer->cmdSalvar, Qt::LeftButton);
            saved = *reached && !viewer->Editando;
        };
        // Yes answers the duplicate question, so the import goes on past Hino to Terceira, where
        // the trigger makes it fail after the viewer has already saved.
        f->prompt.answerMessage(MsgResult::Yes);
        w->mnuImportar->trigger();
        QVERIFY(saved);
        const QStringList messages = f->prompt.messages();
        QCOMPARE(messages.size(), 2);
        QVERIFY(messages[1].contains(u"falha simulada"_s));
        // The file is undone, the viewer's save stays.
        QCOMPARE(f->db.scalar(u"SELECT count(*) FROM MUSICA"_s), u"1"_s);
        // The row must hold exactly the typed text, trailing space included.
        QCOMPARE(f->db.scalar(u"SELECT MUSICA2 FROM MUSICA WHERE ID = "_s + hino),
                 u"Salvo na tela "_s);
    }

    void commandLineImportDuringLoading() {
        const QString path = write(u"Minhas Músicas.mvr"_s,
                                   fileXml({songXml(u"Aurora"_s, u"Banda"_s, u"Louvor"_s)}));
        // The quotes keep the path in one piece, as the file name contains a space. It has to be
        // set before load, because the import runs during the loading.
        Funcoes::setCommandLine(u'"' + path + u'"');
        bool hidden = false;
        f->prompt.onCall = [&](const PromptCall&) {
            // The prompt can come before the fixture has its window pointer, so a null window
            // counts as hidden too.
            hidden = !f->window || !f->window->isVisible();
        };
        frmPrincipal* w = f->load();
        QCOMPARE(f->prompt.messages(), QStringList{u"1 música(s) importada(s) com sucesso!"_s});
        QVERIFY(hidden);
        QCOMPARE(f->db.scalar(u"SELECT REFERENCIA FROM MUSICA WHERE TITULO = 'Aurora'"_s),
                 u"Banda"_s);
        // The search once the timer fires includes the imported song.
        QVERIFY(w->Timer1->isActive());
        // The handler is called directly instead of waiting for the interval; the active timer
        // checked above shows that it would have fired by itself.
        w->Timer1_Timer();
        QVERIFY(listed(*f, u"Aurora"_s));
        QVERIFY(listed(*f, u"Hino"_s));
    }

    // Checks every kind of prompt call, not just messages, so an unexpected open dialog would fail
    // it too.
    void noCommandLineImportsNothing() {
        f->load();
        QVERIFY(f->prompt.calls().isEmpty());
        QCOMPARE(f->db.scalar(u"SELECT count(*) FROM MUSICA"_s), u"1"_s);
    }
};

QTEST_MAIN(tst_Importar)
#include "tst_importar.moc"
