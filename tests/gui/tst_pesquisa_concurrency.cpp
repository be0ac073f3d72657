// The search's event passes: where they happen, fills of one list nesting (the newest wins),
// each fill reading its own result set, and a close during a pass.
#include "tst_principal_fixture.h"

#include "catalogue/song_list_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// Observes the points where the code under test lets events through: an event posted to the
// probe is delivered at the next such point, and the next one is posted once the handler has
// returned, so passes inside a search the handler starts are not counted.
class PassProbe : public QObject {
public:
    std::function<void(int pass)> onPass;
    int passes = 0;

    void start() {
        passes = 0;
        m_running = true;
        post();
    }
    void stop() { m_running = false; }

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        if (!m_running)
            return true;
        ++passes;
        if (onPass)
            onPass(passes);
        if (m_running)
            post();
        return true;
    }

private:
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    bool m_running = false;
};

struct Snapshot {
    QString label;
    int rows;
    bool operator==(const Snapshot&) const = default;
};

} // namespace

Q_DECLARE_METATYPE(Snapshot)

namespace QTest {
template <> inline char* toString(const Snapshot& snapshot) {
    return qstrdup(QStringLiteral("(%1, %2)").arg(snapshot.label).arg(snapshot.rows).toUtf8());
}
} // namespace QTest

class tst_PesquisaConcurrency : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;
    PassProbe probe;
    QList<Snapshot> snapshots;

    Snapshot now() const { return {f->window->lblResultado->text(), f->list()->rowCount()}; }

    // The outer search: the title box holds "Alfa" (three songs); the list shows every song.
    void runOuterSearch() {
        f->window->txtTitulo->setText(u"Alfa"_s);
        f->window->Timer1->stop();
        probe.start();
        f->window->Pesquisa();
        probe.stop();
    }

private slots:
    void init() {
        f = std::make_unique<MainWindowFixture>();
        for (const QString& title :
             {u"Alfa um"_s, u"Alfa dois"_s, u"Alfa três"_s, u"Beta"_s, u"Bravo"_s, u"Charlie"_s})
            f->db.addSong(title, u"Ref "_s + title, u"letra"_s, QString(), u"C"_s, QString(), 1,
                          {1, 2});
        QVERIFY(f->loadAndSearch());
        QCOMPARE(f->list()->rowCount(), 6);
        snapshots.clear();
        probe.onPass = [this](int) { snapshots.append(now()); };
    }
    void cleanup() {
        probe.stop();
        probe.onPass = nullptr;
        f.reset();
    }

    void passesAtTheFourPoints() {
        runOuterSearch();
        const QString before = u"6 Registro(s) Encontrado(s)."_s;
        const QString wait = u"Aguarde..."_s;
        // Pesquisa's start; the fill's start; rows returned, none added yet; after the last row.
        const QList<Snapshot> expected{{before, 6}, {wait, 6}, {wait, 0}, {wait, 3}};
        QCOMPARE(snapshots, expected);
        QCOMPARE(now(), (Snapshot{u"3 Registro(s) Encontrado(s)."_s, 3}));
    }

    void noPassAfterAnEmptyResult() {
        f->window->txtTitulo->setText(u"nada disso"_s);
        f->window->Timer1->stop();
        probe.start();
        f->window->Pesquisa();
        probe.stop();
        const QList<Snapshot> expected{{u"6 Registro(s) Encontrado(s)."_s, 6},
                                       {u"Aguarde..."_s, 6}};
        QCOMPARE(snapshots, expected);
        QCOMPARE(now(), (Snapshot{u"0 Registro(s) Encontrado(s)."_s, 0}));
    }

    void newerFillWins_data() {
        QTest::addColumn<int>("pass");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("label");
        const QStringList alfa{u"Alfa dois (C)"_s, u"Alfa três (C)"_s, u"Alfa um (C)"_s};
        const QStringList b{u"Beta (C)"_s, u"Bravo (C)"_s};
        // Started before the outer fill began, the inner search is the older one.
        QTest::newRow("at the search's start") << 1 << alfa << u"3 Registro(s) Encontrado(s)."_s;
        QTest::newRow("at the fill's start") << 2 << b << u"2 Registro(s) Encontrado(s)."_s;
        QTest::newRow("after the rows returned") << 3 << b << u"2 Registro(s) Encontrado(s)."_s;
        QTest::newRow("after the last row") << 4 << b << u"2 Registro(s) Encontrado(s)."_s;
    }
    void newerFillWins() {
        QFETCH(int, pass);
        QFETCH(QStringList, titles);
        QFETCH(QString, label);
        bool innerDone = false;
        probe.onPass = [&](int at) {
            if (at != pass)
                return;
            // The letter B from the alphabet bar, clicked while the outer search waits.
            QTest::mouseClick(f->window->lblAlfa[1], Qt::LeftButton);
            innerDone = f->window->lblResultado->text() == u"2 Registro(s) Encontrado(s)."_s;
        };
        runOuterSearch();
        QVERIFY(innerDone);
        // A superseded fill stops at the pass where it regained control.
        QCOMPARE(probe.passes, pass == 1 ? 4 : pass);
        QCOMPARE(f->column(), titles);
        QCOMPARE(f->window->lblResultado->text(), label);
    }

    void fillReadsItsOwnResultSet() {
        // At the pass after the rows returned, another window fills a list of its own and the
        // shared result set is assigned anew: the outer fill goes on with its own rows.
        SongListView other;
        probe.onPass = [&](int at) {
            if (at != 3)
                return;
            Funcoes::Consulta = Funcoes::Conexao->Execute(u"SELECT * FROM TOM"_s);
            f->window->Preenche_Musicas(
                u"SELECT DISTINCT MUSICA.ID, MUSICA.TITULO, MUSICA.REFERENCIA, MUSICA.TOM, "
                "MUSICA.VARIACAO, MUSICA.CONTADOR FROM MUSICA WHERE MUSICA.TITULO LIKE 'B%'"_s,
                &other);
            QCOMPARE(f->window->lblResultado->text(), u"2 Registro(s) Encontrado(s)."_s);
        };
        runOuterSearch();
        QCOMPARE(probe.passes, 4);
        QCOMPARE(other.rowCount(), 2);
        QCOMPARE(f->column(),
                 (QStringList{u"Alfa dois (C)"_s, u"Alfa três (C)"_s, u"Alfa um (C)"_s}));
        QCOMPARE(f->column(1),
                 (QStringList{u"Ref Alfa dois"_s, u"Ref Alfa três"_s, u"Ref Alfa um"_s}));
        QCOMPARE(f->column(2), QStringList(3, u"Adoração, Louvor"_s));
        QCOMPARE(f->window->lblResultado->text(), u"3 Registro(s) Encontrado(s)."_s);
    }

    void closeDuringAPassWaitsForTheSearch() {
        bool openAfterClose = false;
        bool aliveAfterClose = false;
        probe.onPass = [&](int at) {
            if (at == 3)
                f->window->close();
            if (at == 4) {
                openAfterClose = Funcoes::Conexao && Funcoes::Conexao->isOpen();
                aliveAfterClose = !f->window.isNull() && !f->window->isVisible();
            }
        };
        runOuterSearch();
        QVERIFY(openAfterClose);
        QVERIFY(aliveAfterClose);
        // The search ran to its end on the closed window.
        QVERIFY(!f->window.isNull());
        QCOMPARE(now(), (Snapshot{u"3 Registro(s) Encontrado(s)."_s, 3}));
        QVERIFY(Funcoes::Conexao);
        // Once it has returned, the window is unloaded and destroyed.
        QTRY_VERIFY(f->window.isNull());
        QVERIFY(!Funcoes::Conexao);
        QVERIFY(f->prompt.messages().isEmpty());
    }
};

QTEST_MAIN(tst_PesquisaConcurrency)
#include "tst_pesquisa_concurrency.moc"
