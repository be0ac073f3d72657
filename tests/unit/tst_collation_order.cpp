// The NOCASE collation's quick comparison of texts of ASCII and accented Latin letters gives the
// pt_BR collator's answer (letter case ignored, ties told apart by the folded texts), as every
// other text gets.
#include "startup/conexao.h"
#include "startup/funcoes.h"
#include "startup/latin_collation.h"
#include "startup/sql_text.h"
#include "support/test_database.h"

#include <QCollator>
#include <QRandomGenerator>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A character's base letter, letter case ignored (itself when it has none).
QString baseOf(QChar c) {
    const QString parts = c.decomposition();
    return (parts.isEmpty() ? QString(c) : parts.left(1)).toCaseFolded();
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

int collatorOrder(const QString& a, const QString& b) {
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Portuguese, QLocale::Brazil)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return sign(collator.compare(a, b));
}

// What the collation answered before it had a quick path for ASCII.
int expectedOrder(const QString& a, const QString& b) {
    if (a == b)
        return 0;
    const int result = collatorOrder(a, b);
    return result ? result : sign(a.toCaseFolded().compare(b.toCaseFolded()));
}

// The quick comparison of UTF-16 texts (the result list's) answers as the collator, or not at
// all; for texts of printable ASCII alone it always answers.
bool quickOrderAgrees(const QString& a, const QString& b) {
    const std::optional<int> quick = db::latinOrder(a, b);
    if (!quick) {
        auto printable = [](const QString& text) {
            return std::all_of(text.begin(), text.end(),
                               [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
        };
        return !(printable(a) && printable(b));
    }
    // The result list mixes these answers with collation keys: they must agree with both.
    static const QCollator& collator = db::readersCollator();
    const int byKeys = collator.sortKey(a).compare(collator.sortKey(b));
    return *quick == collatorOrder(a, b) && *quick == sign(byKeys);
}

QString randomText(QRandomGenerator& random, const QString& alphabet) {
    QString text;
    for (int i = int(random.bounded(6)); i > 0; --i)
        text += alphabet[int(random.bounded(int(alphabet.size())))];
    return text;
}

// The same, from characters given as strings (so that one may lie outside the BMP).
QString randomText(QRandomGenerator& random, const QStringList& characters) {
    QString text;
    for (int i = int(random.bounded(6)); i > 0; --i)
        text += characters[int(random.bounded(int(characters.size())))];
    return text;
}

QStringList charactersOf(const QString& text) {
    QStringList characters;
    for (const char32_t c : text.toUcs4())
        characters << QString::fromUcs4(&c, 1);
    return characters;
}

// For each of `others`, '1' when `text` sorts before it under NOCASE, else '0': one statement
// for them all keeps the many comparisons quick.
QString lessThanEach(const QString& text, const QStringList& others) {
    QString row;
    for (const QString& other : others) {
        if (!row.isEmpty())
            row += u" || "_s;
        row += u"("_s + sqlQuote(text) + u" < "_s + sqlQuote(other) + u" COLLATE NOCASE)"_s;
    }
    return Funcoes::Conexao->Execute(u"SELECT "_s + row).Fields(0).toString();
}

} // namespace

class tst_CollationOrder : public QObject {
    Q_OBJECT

private slots:
    void sameOrderAsTheCollator_data() {
        QTest::addColumn<QString>("alphabet");
        QString printable;
        for (char16_t c = 0x20; c < 0x7F; ++c)
            printable += QChar(c);
        QTest::newRow("every printable ASCII character") << printable;
        QTest::newRow("letters in both cases, blanks, digits, marks") << u"aAbBcCzZ 09-_.,'!&"_s;
        QTest::newRow("ASCII beside accented letters and controls") << u"aAeEáÁéÉçÇ \t-1"_s;
    }
    void sameOrderAsTheCollator() {
        QFETCH(QString, alphabet);
        TestDatabase database;
        QRandomGenerator random(31);
        for (int i = 0; i < 4000; ++i) {
            const QString a = randomText(random, alphabet);
            QString b;
            if (i % 5 == 0) {
                b = a.toUpper();
            } else if (i % 5 == 1) {
                // The same letters with other accents: only the accents can tell them apart.
                for (const QChar c : a) {
                    QString sameBase;
                    for (const QChar other : alphabet)
                        if (baseOf(other) == baseOf(c))
                            sameBase += other;
                    b += sameBase.isEmpty() ? c
                                            : sameBase[int(random.bounded(int(sameBase.size())))];
                }
            } else {
                b = randomText(random, alphabet);
            }
            db::Recordset rs = Funcoes::Conexao->Execute(
                u"SELECT "_s + sqlQuote(a) + u" < "_s + sqlQuote(b) + u" COLLATE NOCASE, "_s +
                sqlQuote(a) + u" = "_s + sqlQuote(b) + u" COLLATE NOCASE"_s);
            const int expected = expectedOrder(a, b);
            const int less = rs.Fields(0).toInt();
            const int equal = rs.Fields(1).toInt();
            QVERIFY2(less == (expected < 0) && equal == (expected == 0),
                     qPrintable(u"«%1» against «%2»"_s.arg(a, b)));
            QVERIFY2(quickOrderAgrees(a, b), qPrintable(u"UTF-16 «%1» against «%2»"_s.arg(a, b)));
        }
    }

    void differenceBeforeOtherCharacters_data() {
        QTest::addColumn<QString>("tail");
        QTest::newRow("combining marks") << u"\u0301\u0308\u0338\u0327\u20D7a"_s;
        QTest::newRow("middle dots, which join an l before them") << u"\u00B7\u0387lL\u00B7"_s;
        QTest::newRow("other scripts") << u"\u03B1\u0416\u05D0\u4E2D\U0001F3B5"_s;
        QTest::newRow("controls, blanks and marks") << u"\t\u00A0\uFEFF\u200B\u00AD."_s;
    }
    void differenceBeforeOtherCharacters() {
        // Texts that agree on some Latin letters, then differ, then go on with characters of
        // which the quick comparison knows no weight: on either side of the difference.
        QFETCH(QString, tail);
        const QString latin = u"aAlLmMkKzZ-éÉ "_s;
        TestDatabase database;
        QRandomGenerator random(57);
        for (int i = 0; i < 3000; ++i) {
            const QString common = randomText(random, latin);
            const QStringList after = charactersOf(tail + latin);
            const QString a =
                common + randomText(random, latin + u"l"_s) + randomText(random, after);
            const QString b =
                common + randomText(random, latin + u"L"_s) + randomText(random, after);
            const int expected = expectedOrder(a, b);
            const int less = Funcoes::Conexao
                                 ->Execute(u"SELECT "_s + sqlQuote(a) + u" < "_s + sqlQuote(b) +
                                           u" COLLATE NOCASE"_s)
                                 .Fields(0)
                                 .toInt();
            QVERIFY2(less == (expected < 0), qPrintable(u"«%1» against «%2»"_s.arg(a, b)));
            QVERIFY2(quickOrderAgrees(a, b), qPrintable(u"UTF-16 «%1» against «%2»"_s.arg(a, b)));
        }
    }

    void printableAsciiDiffersAtTheFirstLevel() {
        // "Xb" before "Ya" whenever X comes before Y: no two characters differ only as accents
        // would, so the first difference decides.
        TestDatabase database;
        QString printable;
        for (char16_t c = 0x20; c < 0x7F; ++c)
            printable += QChar(c);
        QStringList endingInA;
        for (const QChar y : printable)
            endingInA << y + u"a"_s;
        for (const QChar x : printable) {
            const QString a = x + u"b"_s;
            const QString answers = lessThanEach(a, endingInA);
            for (qsizetype j = 0; j < endingInA.size(); ++j) {
                const QString& b = endingInA[j];
                QVERIFY2((answers[j] == u'1') == (expectedOrder(a, b) < 0),
                         qPrintable(u"«%1» against «%2»"_s.arg(a, b)));
                QVERIFY2(quickOrderAgrees(a, b),
                         qPrintable(u"UTF-16 «%1» against «%2»"_s.arg(a, b)));
            }
        }
    }

    void bytesThatDoNotDecode_data() {
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("right");
        QTest::newRow("a cut character at the end") << QByteArray("a\xc3") << QByteArray("b");
        QTest::newRow("a cut character alone") << QByteArray("\xc3") << QByteArray("a");
        QTest::newRow("a stray byte after a letter")
            << QByteArray("\xc3\xa9\xff") << QByteArray("f");
        QTest::newRow("an overlong letter") << QByteArray("a\xc1\xa1") << QByteArray("a\xc3\xa1");
        QTest::newRow("a continuation too many") << QByteArray("\xc3\xa9\xa9") << QByteArray("e");
        QTest::newRow("the same broken beginning") << QByteArray("ab\xc3") << QByteArray("ab\xc3z");
    }
    void bytesThatDoNotDecode() {
        // Stored bytes that are not UTF-8 compare as the texts they are read as.
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        TestDatabase database;
        const QString a = db::utf8Text(left.constData(), left.size());
        const QString b = db::utf8Text(right.constData(), right.size());
        const QString sql =
            u"SELECT CAST(X'%1' AS TEXT) < CAST(X'%2' AS TEXT) COLLATE NOCASE, "
            u"CAST(X'%2' AS TEXT) < CAST(X'%1' AS TEXT) COLLATE NOCASE"_s.arg(
                QString::fromLatin1(left.toHex()), QString::fromLatin1(right.toHex()));
        db::Recordset rs = Funcoes::Conexao->Execute(sql);
        QCOMPARE(rs.Fields(0).toInt(), int(expectedOrder(a, b) < 0));
        QCOMPARE(rs.Fields(1).toInt(), int(expectedOrder(b, a) < 0));
    }

    void everyPairOfLatinLetters() {
        // Single letters and letters after a common one: accents alone tell many of them apart.
        QString letters = u"aAeEsSkK -"_s;
        for (char16_t c = 0xC0; c < 0x180; ++c)
            letters += QChar(c);
        TestDatabase database;
        QStringList texts;
        for (const QChar c : letters)
            texts << QString(c) << u"b"_s + c + u"a"_s;
        for (const QString& a : texts) {
            const QString answers = lessThanEach(a, texts);
            for (qsizetype j = 0; j < texts.size(); ++j) {
                QVERIFY2((answers[j] == u'1') == (expectedOrder(a, texts[j]) < 0),
                         qPrintable(u"«%1» against «%2»"_s.arg(a, texts[j])));
                QVERIFY2(quickOrderAgrees(a, texts[j]),
                         qPrintable(u"UTF-16 «%1» against «%2»"_s.arg(a, texts[j])));
            }
        }
    }
};

QTEST_GUILESS_MAIN(tst_CollationOrder)
#include "tst_collation_order.moc"
