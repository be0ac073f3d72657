// The main window's texts in the fonts a fresh machine has (Carlito for Calibri, DejaVu): each
// shows whole and apart in its control, as the real widgets draw it.
#include "tst_principal_fixture.h"

#include "catalogue/row_list_view.h"
#include "catalogue/saved_list_model.h"
#include "platform/fonts.h"
#include "platform/units.h"
#include "tst_ink_support.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// The families Calibri may resolve to: itself, or its metric-compatible fallback.
const QStringList calibriFamilies{u"Calibri"_s, u"Carlito"_s};

} // namespace

class tst_PrincipalTextos : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;

private slots:
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    // The checks below mean what they say only in the fonts the program asks for.
    void fontsAreTheFallbacks() {
        frmPrincipal* w = f->load();
        QVERIFY2(calibriFamilies.contains(QFontInfo(w->font()).family()),
                 qPrintable(QFontInfo(w->font()).family()));
        QVERIFY2(calibriFamilies.contains(QFontInfo(calibriFont(9.75)).family()),
                 qPrintable(QFontInfo(calibriFont(9.75)).family()));
        QVERIFY(QFontInfo(consolasFont(12)).fixedPitch());
    }

    // "Para excluir um tema acima, ..." shows every line, "Delete." the last, inside its panel.
    void label5HoldsItsText() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        QLabel* label = w->Label5;
        QCOMPARE(QFontInfo(label->font()).family(), QFontInfo(w->font()).family());
        const QFontMetrics metrics(label->font());
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                 qPrintable(u"needs %1 px, has %2"_s.arg(label->heightForWidth(label->width()))
                                .arg(label->height())));
        // The text is longer than its width: the lines checked above are wrapped ones.
        QVERIFY(metrics.horizontalAdvance(label->text()) > label->width());
        QVERIFY(label->geometry().bottom() < w->pctFrame[2]->height());
    }

    // Each letter of the alphabet bar stands apart from its neighbours, and a click on a letter
    // reaches that letter.
    void alphabetLettersStandApart() {
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        // A quarter of the letters' step (240 twips) stays clear between two letters' ink.
        const int clear = 16 / 4;
        QList<QRect> inks;
        for (QLabel* letter : w->lblAlfa) {
            const QRect ink = ink::labelInk(letter);
            QVERIFY2(!ink.isEmpty(), qPrintable(letter->text()));
            inks.append(ink.translated(letter->pos()));
            QCOMPARE(w->pctAlfa->childAt(inks.last().center()), letter);
        }
        for (int i = 0; i + 1 < int(inks.size()); ++i) {
            QLabel* left = w->lblAlfa[std::size_t(i)];
            QLabel* right = w->lblAlfa[std::size_t(i + 1)];
            QVERIFY(!left->geometry().intersects(right->geometry()));
            const int gap = inks[i + 1].left() - inks[i].right() - 1;
            QVERIFY2(gap >= clear,
                     qPrintable(u"%1%2: %3 px apart"_s.arg(left->text(), right->text()).arg(gap)));
        }
    }

    // The set-list filter box keeps its place and height, and shows its text whole.
    void filterBoxShowsItsText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("descenders") << u"gjpqy"_s;
        QTest::newRow("capitals, accents and descenders") << u"Ágjpq Título"_s;
    }
    void filterBoxShowsItsText() {
        QFETCH(QString, text);
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        w->mnuLista_Click();
        QLineEdit* box = w->txtFiltro;
        QCOMPARE(box->geometry(), twipsRect(120, 1920, 6495, 240));
        const QImage blank = ink::picture(box);
        box->setText(text);
        const QRect shown = ink::between(ink::picture(box), blank);
        const QRect whole = ink::freeInk(box, text);
        QCOMPARE(shown.height(), whole.height());
        QVERIFY(qAbs(shown.width() - whole.width()) <= 1);
    }

    // The header's arrow points as the rows run: up for ascending, down for descending.
    void sortArrowFollowsTheOrder_data() {
        QTest::addColumn<bool>("savedLists");
        QTest::addColumn<int>("clicks"); // header clicks on the first column
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("arrow");
        QTest::newRow("saved lists at start: date descending")
            << true << 0 << int(SavedListModel::DataColumn) << ink::downward;
        QTest::newRow("saved lists after a click on the name: name ascending")
            << true << 1 << int(SavedListModel::NomeColumn) << ink::upward;
        QTest::newRow("results at start: title ascending") << false << 0 << 0 << ink::upward;
        QTest::newRow("results after a click on the title: title descending")
            << false << 1 << 0 << ink::downward;
    }
    void sortArrowFollowsTheOrder() {
        QFETCH(bool, savedLists);
        QFETCH(int, clicks);
        QFETCH(int, column);
        QFETCH(int, arrow);
        frmPrincipal* w = f->loadAndSearch();
        QVERIFY(w);
        if (savedLists)
            w->mnuLista_Click();
        RowListView* list = savedLists ? w->lstLista : w->lstMusicas;
        QHeaderView* header = list->reportView()->header();
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
        QCOMPARE(header->sortIndicatorSection(), column);
        QCOMPARE(ink::arrowDirection(header), arrow);
        const QRect drawn = ink::sortArrow(header);
        QVERIFY(drawn.left() >= header->sectionViewportPosition(column));
        QVERIFY(drawn.right() <
                header->sectionViewportPosition(column) + header->sectionSize(column));
    }
};

QTEST_MAIN(tst_PrincipalTextos)
#include "tst_principal_textos.moc"
