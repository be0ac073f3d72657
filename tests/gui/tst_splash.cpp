// The splash window: its layout and version label, the main window loaded hidden before its timer
// starts, and what closes it (timer, character keys, clicks inside the frame) and what does not.
#include "catalogue/frm_principal.h"
#include "platform/scripted_prompt.h"
#include "startup/frm_splash.h"
#include "startup/funcoes.h"
#include "support/test_database.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

struct ProgramEnded {
    int status;
};

QWidget* child(frmSplash* splash, const QString& name) {
    return splash->findChild<QWidget*>(name);
}

bool anyWindowVisible() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            return true;
    return false;
}

// The splash found among the top-level windows (Main keeps no pointer to it).
frmSplash* findSplash() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* splash = qobject_cast<frmSplash*>(widget))
            return splash;
    return nullptr;
}

} // namespace

class tst_Splash : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedPrompt> m_prompt;
    QPointer<frmSplash> m_splash;

    // The splash loaded and shown as Main does it.
    frmSplash* showSplash() {
        m_splash = new frmSplash;
        m_splash->Form_Load();
        m_splash->show();
        return m_splash;
    }

    void verifyClosed() {
        // Mouse clicks through the window may already have run the deferred deletion.
        if (m_splash) {
            QVERIFY(!m_splash->isVisible());
            QVERIFY(!m_splash->Timer1->isActive());
        }
        QVERIFY(frmPrincipal::instance());
        QVERIFY(frmPrincipal::instance()->isVisible());
        // Unloaded: the splash is gone once deferred deletions run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_splash);
    }

    void verifyStillShown() {
        QVERIFY(m_splash);
        QVERIFY(m_splash->isVisible());
        QVERIFY(m_splash->Timer1->isActive());
        QVERIFY(frmPrincipal::instance());
        QVERIFY(!frmPrincipal::instance()->isVisible());
    }

private slots:
    void init() {
        // A program folder holding the database and no config.ini: Conecta_Banco writes the
        // settings file and opens the database for real.
        m_db = std::make_unique<TestDatabase>(false);
        m_prompt = std::make_unique<ScriptedPrompt>();
        Funcoes::exitHook = [](int status) { throw ProgramEnded{status}; };
    }

    void cleanup() {
        delete m_splash.data();
        if (frmSplash* left = findSplash())
            delete left;
        delete frmPrincipal::instance();
        Funcoes::Desconecta_Banco();
        Funcoes::exitHook = nullptr;
        m_prompt.reset();
        m_db.reset();
    }

    void layout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::newRow("Frame1") << u"Frame1"_s << QRect(150, 60, 7080, 4050);
        QTest::newRow("imgLogo") << u"imgLogo"_s << QRect(360, 795, 1920, 1920);
        QTest::newRow("lblProductName") << u"lblProductName"_s << QRect(2520, 1140, 2820, 885);
        QTest::newRow("lblVersion") << u"lblVersion"_s << QRect(4380, 2700, 2475, 645);
    }
    void layout() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        frmSplash* splash = showSplash();
        QWidget* control = child(splash, name);
        QVERIFY(control);
        QCOMPARE(control->geometry(),
                 QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
        QCOMPARE(control->parentWidget(),
                 name == u"Frame1"_s ? static_cast<QWidget*>(splash) : splash->Frame1);
    }

    void window() {
        frmSplash* splash = showSplash();
        QCOMPARE(splash->size(), QSize(7380 / 15, 4245 / 15));
        QVERIFY(splash->windowTitle().isEmpty());
        QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(splash->windowType(), Qt::Tool); // not in the taskbar
        QCOMPARE(splash->lblProductName->text(), u"Melvora"_s);
        QCOMPARE(splash->lblProductName->font().pointSizeF(), 36.0);
        QVERIFY(splash->lblProductName->font().bold());
        QCOMPARE(splash->lblVersion->font().pointSizeF(), 14.25);
        QVERIFY(splash->lblVersion->font().bold());
        QVERIFY(!splash->imgLogo->pixmap().isNull());
        QCOMPARE(splash->imgLogo->pixmap().size(), QSize(128, 128));
    }

    void formLoad() {
        auto* splash = new frmSplash;
        m_splash = splash;
        QVERIFY(!splash->Timer1->isActive());
        QVERIFY(splash->lblVersion->text().isEmpty());
        // Make the main window's loading ask for the database path, and look at the splash
        // while that question is open.
        QFile settings(QDir(m_db->folder()).filePath(u"config.ini"_s));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[BANCO]\r\nEndereco=" +
                       QDir(m_db->folder()).filePath(u"Outro.mdb"_s).toUtf8());
        settings.close();
        m_prompt->answerText(m_db->databasePath());
        bool checked = false;
        m_prompt->onCall = [&](const PromptCall& call) {
            QCOMPARE(call.kind, PromptCall::Input);
            QVERIFY(frmPrincipal::instance());
            QVERIFY(!frmPrincipal::instance()->isVisible());
            QVERIFY(!splash->isVisible());
            QVERIFY(!splash->Timer1->isActive()); // started only after the main window's loading
            checked = true;
        };

        splash->Form_Load();
        QVERIFY(checked);
        QCOMPARE(splash->lblVersion->text(), u"Versão 2.1.0"_s);
        QVERIFY(frmPrincipal::instance());
        QVERIFY(!frmPrincipal::instance()->isVisible());
        QCOMPARE(frmPrincipal::instance()->windowTitle(), u"Melvora v.2.1.0"_s);
        QVERIFY(Funcoes::Conexao && Funcoes::Conexao->isOpen());
        QVERIFY(splash->Timer1->isActive());
        QCOMPARE(splash->Timer1->interval(), 2500);
    }

    void mainShowsSplash() {
        Funcoes::Main();
        m_splash = findSplash();
        QVERIFY(m_splash);
        QVERIFY(m_splash->isVisible());
        QCOMPARE(m_splash->lblVersion->text(), u"Versão 2.1.0"_s);
        const QPoint offCentre =
            m_splash->geometry().center() - QGuiApplication::primaryScreen()->geometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2, "the splash is centred on the screen");
        verifyStillShown();
        // The fresh settings file names the database in the program folder.
        QFile settings(QDir(m_db->folder()).filePath(u"config.ini"_s));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(settings.readAll().endsWith("Melvora.mdb"));
    }

    void databaseFailureBeforeSplash() {
        QVERIFY(QFile::remove(m_db->databasePath()));
        // The process ends inside the hook; whatever runs after it here is only the test's.
        std::optional<int> status;
        bool windowShown = true;
        Funcoes::exitHook = [&](int code) {
            status = code;
            windowShown = anyWindowVisible();
            throw ProgramEnded{code};
        };
        try {
            Funcoes::Main();
        } catch (const ProgramEnded&) {
        }
        QVERIFY(status);
        QVERIFY(*status != 0);
        QVERIFY(!windowShown); // ended before the splash was shown
        QVERIFY(!m_prompt->messages().isEmpty());
        QVERIFY(m_prompt->messages().first().startsWith(u"Falha ao acessar o banco de dados."_s));
    }

    void mainWindowLoadingFailure() {
        // The database opens, but the main window's loading fails further on (no TEMA table).
        m_db->exec(u"DROP TABLE TEMA"_s);
        m_splash = new frmSplash;
        m_splash->Form_Load();
        // Shown like any failure; it stops the main window's loading, and the start-up goes on.
        QCOMPARE(m_prompt->messages().size(), 1);
        QCOMPARE(m_prompt->calls().first().title, u"Melvora"_s);
        QVERIFY(m_prompt->messages().first().contains(u"TEMA"_s));
        QCOMPARE(m_splash->lblVersion->text(), u"Versão 2.1.0"_s);
        QVERIFY(m_splash->Timer1->isActive());
        m_splash->show();
        verifyStillShown();
        m_splash->Inicializar();
        verifyClosed();
    }

    void inicializar() {
        showSplash();
        verifyStillShown();
        m_splash->Inicializar();
        verifyClosed();
    }

    void timerHandler() {
        showSplash();
        m_splash->Timer1_Timer();
        verifyClosed();
    }

    void timerWiring() {
        showSplash();
        QSignalSpy timeout(m_splash->Timer1, &QTimer::timeout);
        QVERIFY(timeout.wait(5000));
        QCOMPARE(timeout.size(), 1);
        verifyClosed();
    }

    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << true;
        QTest::newRow("shifted letter") << int(Qt::Key_A) << int(Qt::ShiftModifier) << true;
        QTest::newRow("digit") << int(Qt::Key_7) << int(Qt::NoModifier) << true;
        QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::newRow("enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << true;
        QTest::newRow("left arrow") << int(Qt::Key_Left) << int(Qt::NoModifier) << false;
        QTest::newRow("down arrow") << int(Qt::Key_Down) << int(Qt::NoModifier) << false;
        QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << false;
        QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier) << false;
        QTest::newRow("shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << false;
        QTest::newRow("control") << int(Qt::Key_Control) << int(Qt::ControlModifier) << false;
        QTest::newRow("home") << int(Qt::Key_Home) << int(Qt::NoModifier) << false;
        QTest::newRow("delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << false;
        QTest::newRow("alt and a letter") << int(Qt::Key_A) << int(Qt::AltModifier) << false;
        QTest::newRow("control and a letter") << int(Qt::Key_A) << int(Qt::ControlModifier) << true;
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        showSplash();
        QTest::keyClick(m_splash, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (closes)
            verifyClosed();
        else
            verifyStillShown();
    }

    void accentedCharacter() {
        showSplash();
        QTest::sendKeyEvent(QTest::Click, m_splash, Qt::Key_unknown, u"ç"_s, {});
        verifyClosed();
    }

    void clicks_data() {
        QTest::addColumn<QString>("target"); // the control clicked, "" for the window itself
        QTest::addColumn<QPoint>("offset");  // from the target's top left; (-1, -1) its centre
        QTest::addColumn<bool>("closes");
        QTest::newRow("Frame1") << u"Frame1"_s << QPoint(6, 6) << true;
        QTest::newRow("Frame1 bottom right") << u"Frame1"_s << QPoint(470, 265) << true;
        QTest::newRow("imgLogo") << u"imgLogo"_s << QPoint(-1, -1) << true;
        QTest::newRow("lblProductName") << u"lblProductName"_s << QPoint(-1, -1) << true;
        QTest::newRow("lblVersion") << u"lblVersion"_s << QPoint(-1, -1) << true;
        QTest::newRow("left margin") << u""_s << QPoint(4, 100) << false;
        QTest::newRow("top margin") << u""_s << QPoint(200, 1) << false;
        QTest::newRow("right margin") << u""_s << QPoint(489, 100) << false;
        QTest::newRow("bottom margin") << u""_s << QPoint(200, 281) << false;
    }
    void clicks() {
        QFETCH(QString, target);
        QFETCH(QPoint, offset);
        QFETCH(bool, closes);
        showSplash();
        QWidget* widget = target.isEmpty() ? m_splash.data() : child(m_splash, target);
        QVERIFY(widget);
        const QPoint local = offset == QPoint(-1, -1) ? widget->rect().center() : offset;
        const QPoint inWindow = widget->mapTo(m_splash, local);
        // The point must lie where the row says: on the target itself, not on one of its children.
        QCOMPARE(m_splash->childAt(inWindow) ? m_splash->childAt(inWindow) : m_splash.data(),
                 widget);
        // Through the window, so the click lands on whatever lies under the point.
        QTest::mouseClick(m_splash->windowHandle(), Qt::LeftButton, {}, inWindow);
        if (closes)
            verifyClosed();
        else
            verifyStillShown();
    }

    // Alt+F4 or the window manager's close button: the start-up goes on as after the timer.
    void closeRequest() {
        showSplash();
        QVERIFY(m_splash->close());
        verifyClosed();
    }

    void onlyOnce() {
        showSplash();
        QTest::keyClick(m_splash, Qt::Key_A);
        frmPrincipal* principal = frmPrincipal::instance();
        principal->hide();
        // A second event reaching the closing splash shows nothing again.
        m_splash->Inicializar();
        QVERIFY(!principal->isVisible());
    }
};

QTEST_MAIN(tst_Splash)
#include "tst_splash.moc"
