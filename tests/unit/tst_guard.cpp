// The failure guard: a failure in a handler that Qt calls is shown as a message titled "Melvora"
// and stops there; nothing crosses the event loop.
#include "platform/failure.h"
#include "platform/guard.h"
#include "platform/scripted_prompt.h"

#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

// Each test creates its ScriptedPrompt before the guard runs, since that is what receives and
// records the messages.
class tst_Guard : public QObject {
    Q_OBJECT

private slots:
    void reportsAndStops() {
        ScriptedPrompt prompt;
        bool after = false;
        const bool ok = guarded([&] {
            // fail throws, so after stays false and guarded returns false once the message has
            // been shown.
            fail(u"Tabela não encontrada"_s);
            after = true;
        });
        QVERIFY(!ok);
        QVERIFY(!after);
        QCOMPARE(prompt.calls().size(), 1);
        QCOMPARE(prompt.calls()[0].text, u"Tabela não encontrada"_s);
        QCOMPARE(prompt.calls()[0].title, u"Melvora"_s);
        QCOMPARE(prompt.calls()[0].icon, MsgIcon::Critical);
    }

    void standardExceptionsToo() {
        ScriptedPrompt prompt;
        QVERIFY(!guarded([] { throw std::runtime_error("disk full"); }));
        QCOMPARE(prompt.messages(), QStringList{u"disk full"_s});
        // A callable that ends normally gives true and adds no message, so the count stays at 1.
        QVERIFY(guarded([] {}));
        QCOMPARE(prompt.calls().size(), 1);
    }

    void signalHandlersAreGuarded() {
        ScriptedPrompt prompt;
        QTimer timer;
        timer.setSingleShot(true);
        int runs = 0;
        QObject::connect(&timer, &QTimer::timeout, &timer, guard([&] {
                             ++runs;
                             fail(u"boom"_s);
                         }));
        timer.start(0);
        // Runs the event loop until the timer has fired; being single-shot, it gives exactly one
        // run and one message.
        QTRY_COMPARE(runs, 1);
        QCOMPARE(prompt.messages(), QStringList{u"boom"_s});
    }
};

QTEST_GUILESS_MAIN(tst_Guard)
#include "tst_guard.moc"
