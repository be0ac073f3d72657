// The viewer on a desktop of two screens, the primary one right of the other, read through the
// real screen path (no screen size set by the test): the viewer covers the primary screen from its
// own origin, and its save dialog is centred on the screen the viewer lies on.
#include "tst_visualizar_support.h"

#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace viewer_test;

class tst_VisualizarTelas : public ViewerTest {
    Q_OBJECT

    // Opens the save dialog from the viewer's save image and gives the dialog's centre; the
    // dialog is then cancelled.
    static QPoint saveDialogCentre(frmVisualizar* viewer) {
        QPoint centre;
        auto reached = whenSaveDialogOpens([&](frmMensagem* dialog) {
            centre = dialog->frameGeometry().center();
            QTest::mouseClick(dialog->cmdCancelar, Qt::LeftButton);
        });
        viewer->cmdSalvar_Click();
        return *reached ? centre : QPoint(-1, -1);
    }

private slots:
    void init() {
        startViewerTest();
        frmVisualizar::setScreenSizeTwips(QSize());
    }
    void cleanup() { finishViewerTest(); }

    void desktop() {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(1280, 0, 1920, 1080));
    }

    void viewerCoversThePrimaryScreen() {
        auto viewer = openViewer(db->addSong(u"T"_s, u"R"_s, u"C\r\nUm"_s));
        // 480 twips (32 pixels) stay free for the task bar.
        QCOMPARE(viewer->geometry(), QRect(1280, 0, 1920, 1048));
        QCOMPARE(viewer->screen(), QGuiApplication::primaryScreen());
    }

    void saveDialogCentresOnTheViewersScreen() {
        auto viewer = openViewer(db->addSong(u"T"_s, u"R"_s, u"C\r\nUm"_s));
        viewer->cmdEditar_Click();
        // Within two pixels: the frame the platform adds once the dialog is shown.
        const QPoint primary = saveDialogCentre(viewer) - QRect(1280, 0, 1920, 1080).center();
        QVERIFY2(qAbs(primary.x()) <= 2 && qAbs(primary.y()) <= 2,
                 qPrintable(u"off by %1, %2"_s.arg(primary.x()).arg(primary.y())));
        // Moved onto the other screen by the user, it asks there.
        viewer->move(0, 0);
        QTRY_COMPARE(viewer->geometry().topLeft(), QPoint(0, 0));
        QTRY_COMPARE(viewer->screen()->name(), u"secundario"_s);
        const QPoint other = saveDialogCentre(viewer) - QRect(0, 0, 1280, 1024).center();
        QVERIFY2(qAbs(other.x()) <= 2 && qAbs(other.y()) <= 2,
                 qPrintable(u"off by %1, %2"_s.arg(other.x()).arg(other.y())));
        QVERIFY(viewer->Editando);
    }
};

int main(int argc, char** argv) {
    // The offscreen platform lays out the screens of a configuration file; the first is primary.
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(u"screens.json"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [
        {"name": "principal", "x": 1280, "y": 0, "width": 1920, "height": 1080,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "secundario", "x": 0, "y": 0, "width": 1280, "height": 1024,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
    QApplication app(argc, argv);
    tst_VisualizarTelas test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_visualizar_telas.moc"
