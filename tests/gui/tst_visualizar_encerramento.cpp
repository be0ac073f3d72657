// The main window's unloading with viewers open: the connection stays open while a viewer is
// open, so that the viewer keeps counting and saving; without viewers it is closed at once.
#include "catalogue/frm_principal.h"
#include "catalogue/open_viewer.h"
#include "platform/clickable_label.h"
#include "platform/scripted_prompt.h"
#include "support/test_database.h"
#include "tst_visualizar_support.h"
#include "viewer/contadas.h"
#include "viewer/view_controls.h"

#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using namespace viewer_test;

class tst_VisualizarEncerramento : public ViewerTest {
    Q_OBJECT

    static QPointer<frmPrincipal> mainWindow() {
        QPointer<frmPrincipal> window = frmPrincipal::create();
        window->Timer1->stop();
        window->show();
        return window;
    }
    static frmVisualizar* onlyViewer() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* viewer = qobject_cast<frmVisualizar*>(widget))
                return viewer;
        return nullptr;
    }

private slots:
    void init() { startViewerTest(); }
    void cleanup() { finishViewerTest(); }

    void withoutViewersTheConnectionCloses() {
        auto window = mainWindow();
        QVERIFY(Funcoes::Conexao);
        QVERIFY(window->close());
        QVERIFY(!Funcoes::Conexao);
        QTRY_VERIFY(window.isNull());
        QCOMPARE(prompts->calls().size(), 0);
    }

    void anOpenViewerKeepsWorking() {
        const int id = db->addSong(u"T"_s, u"R"_s, u"C\r\nUm"_s);
        auto window = mainWindow();
        Funcoes::Abre_Visualizador(id, 0);
        QPointer<frmVisualizar> viewer = onlyViewer();
        QVERIFY(viewer);
        viewer->cmdEditar_Click();
        QTest::keyClicks(viewer->RichTextBox[2], u"Novo "_s);

        QVERIFY(window->close());
        QTRY_VERIFY(window.isNull());
        QVERIFY(Funcoes::Conexao && Funcoes::Conexao->isOpen());

        // The view is still counted and the edit still saved.
        for (int i = 0; i < 11; ++i)
            viewer->tmrContador_Timer();
        QCOMPARE(db->scalar(u"SELECT CONTADOR FROM MUSICA WHERE ID = %1"_s.arg(id)), u"1"_s);
        auto reached = answerSaveDialog(&frmMensagem::cmdSalvar);
        QTest::mouseClick(viewer->cmdFechar, Qt::LeftButton);
        QVERIFY(*reached);
        QTRY_VERIFY(viewer.isNull());
        QCOMPARE(db->scalar(u"SELECT MUSICA2 FROM MUSICA WHERE ID = %1"_s.arg(id)),
                 u"Novo C\r\nUm"_s);
        QCOMPARE(prompts->calls().size(), 0);
        QCOMPARE(openViewerCount(), 0);
        // What is left for the program's end, once the last window has closed.
        QVERIFY(Funcoes::Conexao);
        Funcoes::Desconecta_Banco();
    }
};

QTEST_MAIN(tst_VisualizarEncerramento)
#include "tst_visualizar_encerramento.moc"
