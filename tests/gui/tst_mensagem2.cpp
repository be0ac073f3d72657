// The set-list action dialog: its look, its five answers, Enter on "&Abrir", Esc on "&Excluir"
// with the deletion question, no close box, and no way to be minimised into a lock.
#include "catalogue/frm_mensagem2.h"
#include "platform/scripted_prompt.h"
#include "platform/units.h"
#include "support/modal_dialog.h"
#include "viewer/resposta_mensagem.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

// Opens the real dialog through its static entry point and checks the number it hands back for the
// different ways of leaving it. ask() is the shared path: it clears the stored answer, arranges an
// action to run once the dialog is open and then starts the dialog, so the action has to be
// arranged before the call. A deletion question asked meanwhile is met by a scripted prompt, made
// afresh for each test, whose reply must be queued before ask() and whose recorded calls are
// compared afterwards.
class tst_Mensagem2 : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedPrompt> prompt;

    // Shows the dialog as the saved lists do and runs the action on it; returns the answer.
    int ask(std::function<void(frmMensagem2*)> act) {
        Funcoes::Resposta_Mensagem = 0;
        // Registered before Pergunta(), which hands back control only with the answer: act works
        // on the dialog in the meantime, and reached tells whether it ran.
        auto reached = test_dialogs::whenDialogOpens<frmMensagem2>(std::move(act));
        const int answer = frmMensagem2::Pergunta();
        // -1 lies outside the buttons' answers 1 to 5 and the preset 0, so a dialog that never
        // opened cannot pass for an answer.
        if (!*reached)
            return -1;
        return answer;
    }

private slots:
    void init() { prompt = std::make_unique<ScriptedPrompt>(); }
    void cleanup() { prompt.reset(); }

    void look() {
        frmMensagem2 dialog;
        QCOMPARE(dialog.windowTitle(), u"Titulo"_s);
        QCOMPARE(dialog.size(), QSize(twipsToPixels(7935), twipsToPixels(1935)));
        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
        // A tool window: not shown in the taskbar.
        QCOMPARE(dialog.windowType(), Qt::Tool);
        QCOMPARE(dialog.Label1->geometry(), twipsRect(0, 0, 7935, 1095));
        QCOMPARE(dialog.Label1->palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(dialog.Label1->autoFillBackground());
        QVERIFY(!dialog.Image1->pixmap().isNull());
        QCOMPARE(dialog.Label2->text(), u"O que deseja fazer?"_s);
        QVERIFY(dialog.Label2->font().bold());
        QVERIFY(dialog.Label2->font().pointSizeF() > dialog.font().pointSizeF());
        const QList<QPushButton*> buttons{dialog.cmdAbrir, dialog.cmdEditar, dialog.cmdCopiar,
                                          dialog.cmdExcluir, dialog.cmdCancelar};
        const QStringList captions{u"&Abrir"_s, u"&Editar"_s, u"&Copiar"_s, u"&Excluir"_s,
                                   u"&Cancelar"_s};
        // Steps of 1560 twips leave 105 between buttons 1455 wide. The last one ends at 6360 +
        // 1455 = 7815, which is 120 short of the dialog's 7935 and so matches the left margin.
        const int lefts[] = {120, 1680, 3240, 4800, 6360};
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i]->text(), captions[i]);
            QCOMPARE(buttons[i]->geometry(), twipsRect(lefts[i], 1320, 1455, 495));
            QCOMPARE(buttons[i]->cursor().shape(), Qt::PointingHandCursor);
            // The last button has no successor to compare: Qt's focus chain is a ring, so
            // something follows cmdCancelar too, but it is no part of the order checked here.
            if (i + 1 < buttons.size())
                QCOMPARE(buttons[i]->nextInFocusChain(), buttons[i + 1]);
        }
        QVERIFY(dialog.cmdAbrir->isDefault());
    }

    void answers_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("confirm"); // 1 Yes, 0 No, -1 no question
        QTest::addColumn<int>("answer");
        QTest::newRow("Abrir") << u"cmdAbrir"_s << -1 << 1;
        QTest::newRow("Editar") << u"cmdEditar"_s << -1 << 2;
        QTest::newRow("Copiar") << u"cmdCopiar"_s << -1 << 3;
        QTest::newRow("Cancelar") << u"cmdCancelar"_s << -1 << 4;
        // Declining the question gives the same 4 as cmdCancelar, so a caller cannot tell the two
        // apart; only Yes gives 5.
        QTest::newRow("Excluir, No") << u"cmdExcluir"_s << 0 << 4;
        QTest::newRow("Excluir, Yes") << u"cmdExcluir"_s << 1 << 5;
        QTest::newRow("Esc, No") << u"Esc"_s << 0 << 4;
        QTest::newRow("Esc, Yes") << u"Esc"_s << 1 << 5;
        QTest::newRow("Enter") << u"Enter"_s << -1 << 1;
    }
    void answers() {
        QFETCH(QString, button);
        QFETCH(int, confirm);
        QFETCH(int, answer);
        if (confirm >= 0)
            prompt->answerMessage(confirm ? MsgResult::Yes : MsgResult::No);
        const int got = ask([button](frmMensagem2* dialog) {
            // Esc and Enter stand for keys sent to the dialog itself; any other value is the
            // object name by which the button is found.
            if (button == u"Esc")
                QTest::keyClick(dialog, Qt::Key_Escape);
            else if (button == u"Enter")
                QTest::keyClick(dialog, Qt::Key_Return);
            else
                QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
        });
        QCOMPARE(got, answer);
        if (confirm >= 0) {
            QCOMPARE(prompt->messages(), QStringList{u"Deseja realmente excluir essa lista?"_s});
            QCOMPARE(prompt->calls().first().buttons, MsgButtons::YesNo);
            QCOMPARE(prompt->calls().first().icon, MsgIcon::Question);
            QCOMPARE(prompt->calls().first().title, u"Melvora"_s);
        } else {
            QVERIFY(prompt->calls().isEmpty());
        }
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The 0 that ask() stored comes back, which differs from the answers of all five buttons and
    // from the -1 of a dialog that never opened.
    void closedWithoutAButton() {
        // The window system's close leaves the answer as the caller set it.
        QCOMPARE(ask([](frmMensagem2* dialog) { dialog->reject(); }), 0);
    }

    // QTRY_VERIFY handles events until the minimised state is gone. If that never happens it
    // leaves the lambda early, restored stays false and the test fails.
    void minimisedComesBack() {
        bool restored = false;
        const int got = ask([&restored](frmMensagem2* dialog) {
            dialog->setWindowState(Qt::WindowMinimized);
            QTRY_VERIFY(!(dialog->windowState() & Qt::WindowMinimized));
            restored = dialog->isVisible();
            QTest::mouseClick(dialog->cmdCancelar, Qt::LeftButton);
        });
        QCOMPARE(got, 4);
        QVERIFY(restored);
    }
};

QTEST_MAIN(tst_Mensagem2)
#include "tst_mensagem2.moc"
