// The save dialog: its look, its four answers through the buttons, Enter and Esc, its mnemonics,
// and the hints shown for the button under the mouse.
#include "platform/units.h"
#include "tst_visualizar_support.h"
#include "viewer/resposta_mensagem.h"

#include <QLabel>
#include <QMouseEvent>

using namespace Qt::Literals::StringLiterals;
using namespace viewer_test;

// look() and hints() build the dialog themselves and must call Form_Load() to fill it. answers()
// goes through Pergunta(), which shows the dialog, waits for it and returns the answer also left
// in Funcoes::Resposta_Mensagem.
class tst_Mensagem : public QObject {
    Q_OBJECT

    // The mouse moving over a widget with no button held, as the window system delivers it.
    static void hover(QWidget* widget, const QPoint& pos) {
        // Qt delivers a move with no button held only to widgets that have mouse tracking on, and
        // sendEvent() keeps to that. A widget that lost its tracking would therefore stop changing
        // the hint here too.
        QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    // Expected rectangles stay in twips, so their pixel values follow the platform's conversion
    // and are not fixed in the test.
    static QRect twips(int left, int top, int width, int height) {
        return twipsRect(left, top, width, height);
    }

private slots:
    void look() {
        frmMensagem dialog;
        dialog.Form_Load();
        QCOMPARE(dialog.windowTitle(), u"Titulo"_s);
        QCOMPARE(dialog.size(), QSize(twipsToPixels(6495), twipsToPixels(2235)));
        // The title bar offers no way to close the dialog without an answer. close() still works,
        // and answers() covers it.
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(dialog.Label2->text(), u"O que deseja fazer?"_s);
        QCOMPARE(dialog.Label1->geometry(), twips(0, 0, 6495, 1095));
        QCOMPARE(dialog.imgIcone->geometry(), twips(240, 240, 720, 720));
        QVERIFY(!dialog.imgIcone->pixmap().isNull());
        QCOMPARE(dialog.Label2->geometry(), twips(1320, 240, 3600, 540));
        // text() keeps the ampersand that marks the mnemonic. The four buttons use S, I, N and C,
        // so no two share a key.
        QCOMPARE(dialog.cmdSalvar->text(), u"&Salvar"_s);
        QCOMPARE(dialog.cmdSalvar->geometry(), twips(120, 1320, 1455, 495));
        QCOMPARE(dialog.cmdSalvarIgualar->text(), u"&Igualar e Salvar"_s);
        QCOMPARE(dialog.cmdSalvarIgualar->geometry(), twips(1680, 1320, 1575, 495));
        QCOMPARE(dialog.cmdNaoSalvar->text(), u"&Não Salvar"_s);
        QCOMPARE(dialog.cmdNaoSalvar->geometry(), twips(3360, 1320, 1455, 495));
        QCOMPARE(dialog.cmdCancelar->text(), u"&Cancelar"_s);
        QCOMPARE(dialog.cmdCancelar->geometry(), twips(4920, 1320, 1455, 495));
        QCOMPARE(dialog.lblObs->geometry(), twips(120, 1920, 6255, 255));
        QCOMPARE(dialog.lblObs->text(), QString());
        QVERIFY(dialog.cmdSalvar->isDefault());
        QCOMPARE(dialog.cmdSalvar->cursor().shape(), Qt::PointingHandCursor);
        // Tab follows the buttons from left to right, in the order of their left edges: 120, 1680,
        // 3360, 4920.
        QCOMPARE(dialog.cmdSalvar->nextInFocusChain(), dialog.cmdSalvarIgualar);
        QCOMPARE(dialog.cmdSalvarIgualar->nextInFocusChain(), dialog.cmdNaoSalvar);
        QCOMPARE(dialog.cmdNaoSalvar->nextInFocusChain(), dialog.cmdCancelar);
    }

    // The first column is either a button's object name or one of the words enter, escape and
    // close, which answers() handles separately.
    void answers_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        QTest::newRow("Salvar") << u"cmdSalvar"_s << 1;
        QTest::newRow("Igualar e Salvar") << u"cmdSalvarIgualar"_s << 2;
        QTest::newRow("Não Salvar") << u"cmdNaoSalvar"_s << 3;
        QTest::newRow("Cancelar") << u"cmdCancelar"_s << 4;
        QTest::newRow("Enter: the default button") << u"enter"_s << 1;
        QTest::newRow("Esc: the cancel button") << u"escape"_s << 4;
        // Closing chooses nothing, so the 0 set when the dialog was loaded is what Pergunta()
        // returns.
        QTest::newRow("closed without a button") << u"close"_s << 0;
    }
    void answers() {
        QFETCH(QString, how);
        QFETCH(int, answer);
        // 9 is no answer of this dialog, so the 0 seen once it opens proves that showing it resets
        // the old value.
        Funcoes::Resposta_Mensagem = 9;
        // Set up before Pergunta(), which blocks until the dialog is closed.
        auto reached = whenSaveDialogOpens([how](frmMensagem* dialog) {
            // Loaded anew: no answer yet, no hint.
            QCOMPARE(Funcoes::Resposta_Mensagem, 0);
            QVERIFY(dialog->isModal());
            if (how == u"enter")
                QTest::keyClick(dialog, Qt::Key_Return);
            else if (how == u"escape")
                QTest::keyClick(dialog, Qt::Key_Escape);
            else if (how == u"close")
                dialog->close();
            else
                QTest::mouseClick(dialog->findChild<QPushButton*>(how), Qt::LeftButton);
        });
        QCOMPARE(frmMensagem::Pergunta(), answer);
        QVERIFY(*reached);
        QCOMPARE(Funcoes::Resposta_Mensagem, answer);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void hints() {
        frmMensagem dialog;
        dialog.Form_Load();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QList<QPair<QPushButton*, QString>> buttons = {
            {dialog.cmdSalvar, u"Salva apenas esta versão"_s},
            {dialog.cmdSalvarIgualar, u"Iguala as duas versões e salva"_s},
            {dialog.cmdNaoSalvar, u"Não salva as modificações e retorna ao estado inicial"_s},
            {dialog.cmdCancelar, u"Não salva para continuar alterando"_s},
        };
        // The loop ends on cmdCancelar, so its hint is the one that must still be there after the
        // heading, the icon and the hint label are passed over.
        for (const auto& [button, hint] : buttons) {
            hover(button, QPoint(10, 10));
            QCOMPARE(dialog.lblObs->text(), hint);
        }
        // The heading, the icon and the hint itself leave it as it is.
        hover(dialog.Label2, QPoint(5, 5));
        hover(dialog.imgIcone, QPoint(5, 5));
        hover(dialog.lblObs, QPoint(5, 5));
        QCOMPARE(dialog.lblObs->text(), buttons.last().second);
        // The dialog's background, and the white band at its top, empty it.
        hover(&dialog, QPoint(5, dialog.height() - 2));
        // The point lies below the hint label, which ends at 1920 + 255 = 2175 of the dialog's
        // 2235 twips, so it is bare background.
        QCOMPARE(dialog.lblObs->text(), QString());
        // Brings a hint back first; the text is already empty, so the check of the white band
        // would otherwise prove nothing.
        hover(dialog.cmdSalvar, QPoint(10, 10));
        hover(dialog.Label1, QPoint(dialog.Label1->width() - 5, 5));
        QCOMPARE(dialog.lblObs->text(), QString());
    }
};

QTEST_MAIN(tst_Mensagem)
#include "tst_mensagem.moc"
