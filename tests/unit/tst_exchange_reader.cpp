// The exchange file as the importer reads it: how the bytes are decoded, files written by other
// installations, and the files refused as a whole.
#include "exchange/exchange_reader.h"

#include <QFile>
#include <QStringEncoder>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray fixture(const QString& name) {
    QFile file(u":/exchange/"_s + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A one-song file around the given title bytes.
QByteArray withTitle(const QByteArray& declaration, const QByteArray& title) {
    return declaration + "<musicas><musica><titulo>" + title +
           "</titulo><referencia>R</referencia><letra1>L</letra1><letra2>L</letra2><tom>C</tom>"
           "<variacao></variacao><categoria>1</categoria><temas></temas></musica></musicas>";
}

// The text of UTF-8 bytes as UTF-16 bytes behind their byte-order mark.
QByteArray utf16(const QByteArray& utf8, QStringEncoder::Encoding order) {
    QStringEncoder encoder(order, QStringEncoder::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(utf8));
}

QByteArray song(const QByteArray& fields) {
    return "<musicas><musica>" + fields + "</musica></musicas>";
}

const QByteArray allFields = "<titulo>T</titulo><referencia>R</referencia><letra1>L</letra1>"
                             "<letra2>L</letra2><tom>C</tom><variacao>m</variacao>"
                             "<categoria>2</categoria><temas><descricao>A</descricao></temas>";

} // namespace

class tst_ExchangeReader : public QObject {
    Q_OBJECT

private slots:
    void convertsOnlyLowerCaseBr() {
        QCOMPARE(Converte_Texto(u"a[br]b[BR]c[Br]d[br][br]"_s), u"a\r\nb[BR]c[Br]d\r\n\r\n"_s);
    }

    void decoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("titulo");
        const QByteArray ours = "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\r\n";
        QTest::newRow("our declaration: 1252 punctuation, not C1 controls")
            << withTitle(ours, "\x93Paz\x94 \x96 S\xe3o \x85") << u"“Paz” – São …"_s;
        QTest::newRow("windows-1252 declared")
            << withTitle("<?xml version='1.0' encoding='windows-1252'?>", "\x91x\x92") << u"‘x’"_s;
        QTest::newRow("UTF-8 declared") << withTitle("<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                                     "S\xc3\xa3o \xe2\x80\x9cx\xe2\x80\x9d")
                                        << u"São “x”"_s;
        QTest::newRow("no declaration: UTF-8")
            << withTitle({}, "Ora\xc3\xa7\xc3\xa3o") << u"Oração"_s;
        QTest::newRow("declaration without encoding: UTF-8")
            << withTitle("<?xml version=\"1.0\"?>", "\xc3\x87") << u"Ç"_s;
        QTest::newRow("UTF-8 byte-order mark")
            << withTitle("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>", "\xc3\xa9")
            << u"é"_s;
        QTest::newRow("no declaration, not UTF-8: 1252")
            << withTitle({}, "S\xe3o \x93x\x94") << u"São “x”"_s;
        QTest::newRow("UTF-8 declared, 1252 bytes")
            << withTitle("<?xml version=\"1.0\" encoding=\"utf-8\"?>", "Ora\xe7\xe3o")
            << u"Oração"_s;
        const QByteArray utf16Declared = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
        QTest::newRow("UTF-16 little-endian mark")
            << utf16(withTitle(utf16Declared, "A\xc3\xa7\xc3\xa3o \xe2\x82\xac \xd0\x9f"),
                     QStringEncoder::Utf16LE)
            << u"Ação € П"_s;
        QTest::newRow("UTF-16 big-endian mark, no declaration")
            << utf16(withTitle({}, "A\xc3\xa7\xc3\xa3o \xf0\x9f\x98\x80"), QStringEncoder::Utf16BE)
            << u"Ação 😀"_s;
        QTest::newRow("ISO-8859-15 declared: its own euro sign")
            << withTitle("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>", "\xa4 S\xe3o \xbd")
            << u"€ São œ"_s;
        QTest::newRow("windows-1251 declared")
            << withTitle("<?xml version='1.0' encoding='windows-1251'?>", "\xcf\xe5\xf1\xed\xff")
            << u"Песня"_s;
        // Thai in the encodings the decoder knows by no name of its own.
        const QByteArray thai = "\xe0\xbe\xc5\xa7\xe4\xb7\xc2";
        QTest::newRow("windows-874 declared")
            << withTitle("<?xml version=\"1.0\" encoding=\"windows-874\"?>", thai) << u"เพลงไทย"_s;
        QTest::newRow("TIS-620 declared")
            << withTitle("<?xml version='1.0' encoding='TIS-620'?>", thai) << u"เพลงไทย"_s;
        QTest::newRow("ISO-8859-11 declared")
            << withTitle("<?xml version=\"1.0\" encoding=\"ISO-8859-11\"?>", thai) << u"เพลงไทย"_s;
        QTest::newRow("an alias of windows-1252: 1252")
            << withTitle("<?xml version=\"1.0\" encoding=\"cp1252\"?>", "\x80 \x9e") << u"€ ž"_s;
        QTest::newRow("an alias of ISO-8859-1: 1252")
            << withTitle("<?xml version=\"1.0\" encoding=\"latin1\"?>", "\x93x\x94 \xa4")
            << u"“x” ¤"_s;
        QTest::newRow("an unknown name: 1252")
            << withTitle("<?xml version=\"1.0\" encoding=\"x-desconhecida\"?>", "\x93S\xe3o\x94")
            << u"“São”"_s;
        QTest::newRow("UTF-16 named on bytes that are not: 1252")
            << withTitle("<?xml version=\"1.0\" encoding=\"utf-16\"?>", "S\xe3o \x96")
            << u"São –"_s;
        QTest::newRow("references resolved")
            << withTitle(ours, "a &amp; b &lt;c&gt; &#233; &#x201C;") << u"a & b <c> é “"_s;
    }
    void decoding() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, titulo);
        const auto songs = readExchangeFile(bytes);
        QVERIFY(songs);
        QCOMPARE(songs->size(), 1);
        QCOMPARE(songs->first().titulo, titulo);
    }

    void otherInstallation() {
        // Other element names and order, comments, 1252 bytes under an ISO-8859-1 declaration,
        // a field nested deeper, a later element of the same name, category 3.
        const auto songs = readExchangeFile(fixture(u"other_installation.mvr"_s));
        QVERIFY(songs);
        QCOMPARE(songs->size(), 1);
        const ExchangeSong& s = songs->first();
        QCOMPARE(s.titulo, u"“Noite” — Vigília…"_s);
        QCOMPARE(s.referencia, u"Irmãos ‘Reis’"_s);
        QCOMPARE(s.letra1, u"D  A\r\nNoite de paz[BR]fim"_s);
        QCOMPARE(s.letra2, QString());
        QCOMPARE(s.tom, u"D"_s);
        QCOMPARE(s.variacao, u"m"_s);
        QCOMPARE(s.categoria, qint16(3));
        QCOMPARE(s.temas, (QStringList{u"Vigília"_s, u"Vigília"_s, u"Santo & Forte"_s}));
    }

    void ourGoldenFile() {
        const auto songs = readExchangeFile(fixture(u"three_songs.mvr"_s));
        QVERIFY(songs);
        QCOMPARE(songs->size(), 3);
        QCOMPARE(songs->at(0).titulo, u"Luz & Sal ao vivo"_s);
        QCOMPARE(songs->at(0).letra1, u"    Intro\r\nG  D\r\nCanta alto & \r\n forte"_s);
        QCOMPARE(songs->at(0).temas, (QStringList{u"Louvor & Adoração"_s, u"<Natal>"_s}));
        QCOMPARE(songs->at(1).titulo, u"“Aleluia” – ao Rei"_s);
        QCOMPARE(songs->at(1).temas, QStringList());
        QCOMPARE(songs->at(2).referencia, u"O'Brien \"Jr\""_s);
        QCOMPARE(songs->at(2).categoria, qint16(3));
    }

    void exampleFile() {
        QFile file(u":/examples/exemplo.mvr"_s);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto songs = readExchangeFile(file.readAll());
        QVERIFY(songs);
        QCOMPARE(songs->size(), 3);
        QCOMPARE(songs->at(0).titulo, u"Manhã de Sol"_s);
        QVERIFY(songs->at(0).letra1.startsWith(u"    Introdução\r\nG  D/F#"_s));
        QCOMPARE(songs->at(1).temas, (QStringList{u"Adoração"_s, u"Comunhão"_s}));
        QCOMPARE(songs->at(2).categoria, qint16(2));
        QVERIFY(songs->at(2).letra1.contains(u"viola & o pandeiro"_s));
    }

    void accepted_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("songs");
        QTest::newRow("a root with no element") << QByteArray("<musicas>\r\n</musicas>") << 0;
        QTest::newRow("a root with text and a comment only")
            << QByteArray("<x> texto <!-- nada --> </x>") << 0;
        QTest::newRow("comments and instructions between songs")
            << QByteArray("<m><!-- a --><s>" + allFields + "</s><?pi x?>texto<s>" + allFields +
                          "</s></m>")
            << 2;
        QTest::newRow("any root and song names, fields in any order")
            << QByteArray("<lista><item><temas/><categoria>1</categoria><variacao/><tom/>"
                          "<letra2/><letra1/><referencia/><titulo/></item></lista>")
            << 1;
        QTest::newRow("a title nested 64 deep")
            << song(QByteArray(allFields).replace(">T<", ">" + QByteArray("<a>").repeated(61) +
                                                             "T" + QByteArray("</a>").repeated(61) +
                                                             "<"))
            << 1;
        QTest::newRow("category with blanks around it")
            << song(QByteArray(allFields).replace("<categoria>2", "<categoria> -7 ")) << 1;
    }
    void accepted() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, songs);
        const auto read = readExchangeFile(bytes);
        QVERIFY(read);
        QCOMPARE(read->size(), songs);
    }

    void themesAreChildElements() {
        const auto read = readExchangeFile(
            song("<titulo>T</titulo><referencia>R</referencia><letra1>L</letra1><letra2>L</letra2>"
                 "<tom>C</tom><variacao/><categoria>1</categoria>"
                 "<temas>solto<!-- c --><a>Um[br]Dois</a><b><c>Dentro</c></b><descricao/></temas>"
                 "<temas><descricao>Segundo temas</descricao></temas>"));
        QVERIFY(read);
        QCOMPARE(read->first().temas, (QStringList{u"Um\r\nDois"_s, u"Dentro"_s, QString()}));
    }

    void namesWithAPrefixAreOtherNames() {
        // Without namespaces an element's name is its whole name: "x:titulo" is not "titulo".
        const auto read = readExchangeFile(
            song("<x:titulo>Prefixado</x:titulo><x:temas><descricao>X</descricao></x:temas>" +
                 allFields));
        QVERIFY(read);
        QCOMPARE(read->first().titulo, u"T"_s);
        QCOMPARE(read->first().temas, QStringList{u"A"_s});
    }

    void blanksAsTheFileHoldsThem() {
        // Blanks alone, and blanks around an element inside a field or a theme.
        const auto read = readExchangeFile(
            song("<titulo> </titulo><referencia> <b>R</b> </referencia><letra1>\t</letra1>"
                 "<letra2>   </letra2><tom>C</tom><variacao><![CDATA[ ]]></variacao>"
                 "<categoria> 1 </categoria><temas>\r\n <t>  </t>\r\n <t> <i>x</i></t></temas>"));
        QVERIFY(read);
        const ExchangeSong& s = read->first();
        QCOMPARE(s.titulo, u" "_s);
        QCOMPARE(s.referencia, u" R "_s);
        QCOMPARE(s.letra1, u"\t"_s);
        QCOMPARE(s.letra2, u"   "_s);
        QCOMPARE(s.variacao, u" "_s);
        QCOMPARE(s.temas, (QStringList{u"  "_s, u" x"_s}));
    }

    void refused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("not XML") << QByteArray("titulo;referencia\r\nHino;Coral");
        QTest::newRow("an unclosed element")
            << QByteArray("<musicas><musica>" + allFields + "</musicas>");
        QTest::newRow("two roots") << QByteArray(song(allFields) + song(allFields));
        const QList<QByteArray> fields{"titulo", "referencia", "letra1",    "letra2",
                                       "tom",    "variacao",   "categoria", "temas"};
        for (const QByteArray& field : fields) {
            QByteArray without = allFields;
            const qsizetype start = without.indexOf("<" + field + ">");
            const qsizetype end = without.indexOf("</" + field + ">") + field.size() + 3;
            without.remove(start, end - start);
            QTest::newRow(("a song lacking " + field).constData())
                << QByteArray("<m><s>" + allFields + "</s><s>" + without + "</s></m>");
        }
        for (const QByteArray& category : {QByteArray("abc"), QByteArray("40000"),
                                           QByteArray("3.5"), QByteArray(""), QByteArray("1 2")})
            QTest::newRow(("category '" + category + "'").constData())
                << song(QByteArray(allFields).replace("<categoria>2", "<categoria>" + category));
        QTest::newRow("a title under a namespace prefix only")
            << song(QByteArray(allFields).replace("titulo>", "a:titulo>"));
        QTest::newRow("a DOCTYPE with an entity bomb")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE musicas [\n"
                          "<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                          "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
                          "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
                          "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
                          "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n"
                          "]>\n" +
                          song(QByteArray(allFields).replace(">T<", ">&f;<")));
        QTest::newRow("a DOCTYPE with an external entity")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE musicas [\n"
                          "<!ENTITY segredo SYSTEM \"file:///etc/passwd\">\n]>\n" +
                          song(QByteArray(allFields).replace(">T<", ">&segredo;<")));
        // Qt's DOM builds a deep tree in quadratic time: a few hundred kilobytes of nested tags
        // would hang the import for minutes.
        QTest::newRow("elements nested 65 deep") << song(
            QByteArray(allFields).replace(">T<", ">" + QByteArray("<a>").repeated(62) + "T" +
                                                     QByteArray("</a>").repeated(62) + "<"));
        QTest::newRow("a DOCTYPE alone") << QByteArray(
            "<!DOCTYPE musicas SYSTEM \"http://127.0.0.1:9/x.dtd\">" + song(allFields));
    }
    void refused() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!readExchangeFile(bytes));
    }
};

QTEST_GUILESS_MAIN(tst_ExchangeReader)
#include "tst_exchange_reader.moc"
