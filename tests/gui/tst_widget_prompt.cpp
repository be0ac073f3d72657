// The real input box of the prompt interface: wide enough for its title as a window manager
// draws it, and for its prompt.
#include "platform/widget_prompt.h"
#include "support/modal_dialog.h"

#include <QFontDatabase>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// The single slot runs once for each row of its _data function. It lets the real box open,
// measures it from a callback and closes it, then compares the sizes after the box has returned.
class tst_WidgetPrompt : public QObject {
    Q_OBJECT

private slots:
    void inputBoxHoldsTitleAndPrompt_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("new theme") << u"Melvora - Cadastro de Tema"_s << u"Digite o nome do Tema"_s;
        QTest::newRow("theme's new name")
            << u"Melvora - Alteração de Tema"_s << u"Digite o novo nome do Tema"_s;
    }
    void inputBoxHoldsTitleAndPrompt() {
        QFETCH(QString, title);
        QFETCH(QString, text);
        int width = 0;
        QString prompted;
        int promptRoom = 0;
        int promptWidth = 0;
        // This is armed before input() is called, because input() blocks in the modal loop until
        // the callback closes the box. The callback copies plain values out, so the checks below
        // need no box.
        const auto reached = test_dialogs::whenDialogOpens<QInputDialog>([&](QInputDialog* box) {
            width = box->width();
            prompted = box->windowTitle();
            const auto* label = box->findChild<QLabel*>();
            promptRoom = label->contentsRect().width();
            promptWidth = label->fontMetrics().horizontalAdvance(label->text());
            // Rejecting ends the modal loop as Cancel would, and this is why input() is expected
            // to return an empty string.
            box->reject();
        });
        WidgetPrompt real;
        QCOMPARE(real.input(text, title, QString(), QPoint(0, 0)), QString());
        QVERIFY(*reached);
        QCOMPARE(prompted, title);
        // Title bars draw their title in bold, beside the frame's icon and three buttons.
        QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        titleFont.setBold(true);
        const QFontMetrics metrics(titleFont);
        // Four font heights stand for the icon and the three buttons: with a height of 16 pixels,
        // 64 are added to the title's width.
        const int titleBar = metrics.horizontalAdvance(title) + 4 * metrics.height();
        QVERIFY2(width >= titleBar,
                 qPrintable(u"%1 px wide, the title needs %2"_s.arg(width).arg(titleBar)));
        QVERIFY(promptRoom >= promptWidth);
    }
};

QTEST_MAIN(tst_WidgetPrompt)
#include "tst_widget_prompt.moc"
