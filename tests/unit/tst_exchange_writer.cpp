// The exchange file as the export writes it: the golden three-song file byte for byte, the empty
// export, what a round trip through the reader gives back, and the file names of the
// one-file-per-song mode.
#include "exchange/exchange_file_names.h"
#include "exchange/exchange_reader.h"
#include "exchange/exchange_writer.h"
#include "exchange/export_songs.h"
#include "platform/failure.h"
#include "startup/funcoes.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes one song and reads the file back.
ExchangeSong roundTrip(const ExportSong& song) {
    QByteArray bytes = exchangeFileStart();
    appendSongBlock(bytes, song);
    bytes += exchangeFileEnd();
    const std::optional<QList<ExchangeSong>> read = readExchangeFile(bytes);
    if (!read || read->size() != 1)
        throw std::runtime_error("the written file did not read back as one song");
    return read->first();
}

ExportSong stored(const QString& titulo) {
    return {titulo, u"Ref"_s, u"Letra"_s, u"Letra 2"_s, u"G"_s, u"m"_s, 2, {u"Louvor"_s}};
}

} // namespace

Q_DECLARE_METATYPE(ExportSong)

class tst_ExchangeWriter : public QObject {
    Q_OBJECT

private slots:
    void goldenThreeSongs() {
        TestDatabase db;
        db.exec(u"INSERT INTO TEMA (DESCRICAO, ORDEM, COR) VALUES ('Louvor & Adoração', 2, ''), "
                u"('<Natal>', 2, '');"_s);
        const QString louvor = db.scalar(u"SELECT ID FROM TEMA WHERE DESCRICAO = "
                                         u"'Louvor & Adoração'"_s);
        const QString natal = db.scalar(u"SELECT ID FROM TEMA WHERE DESCRICAO = '<Natal>'"_s);
        const QString semTema = db.scalar(u"SELECT ID FROM TEMA WHERE DESCRICAO = 'Sem Tema'"_s);
        // Null columns, "&", "<word>", three lines with a literal "[br]", an empty MUSICA2.
        db.exec(u"INSERT INTO MUSICA (TITULO, REFERENCIA, MUSICA, MUSICA2, TOM, VARIACAO, "
                u"CATEGORIA) VALUES ('Luz & Sal <ao vivo>', NULL, '    Intro' || char(13, 10) "
                u"|| 'G  D' || char(13, 10) || 'Canta <alto> & [br] forte', '', NULL, NULL, "
                u"NULL);"_s);
        const QString first = db.scalar(u"SELECT MAX(ID) FROM MUSICA"_s);
        db.exec(u"INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA) VALUES (%1, %2), (%1, %3);"_s.arg(
            first, louvor, natal));
        // Curly quotes and a dash (code page 1252), a tab, a control character, a character
        // that no XML reference can name (U+FFFE), markup in the variation; no theme.
        db.exec(u"INSERT INTO MUSICA (TITULO, REFERENCIA, MUSICA, MUSICA2, TOM, VARIACAO, "
                u"CATEGORIA) VALUES ('“Aleluia” – ao Rei', 'Coral São José', 'Am' || char(9) || "
                u"'G' || char(13, 10) || 'Linha' || char(1) || ' dois ' || char(65534) || "
                u"'mega', NULL, 'F#', 'm7<b5>', 2);"_s);
        // A Null title; apostrophes and double quotes as they stand.
        db.exec(u"INSERT INTO MUSICA (TITULO, REFERENCIA, MUSICA, MUSICA2, TOM, VARIACAO, "
                u"CATEGORIA) VALUES (NULL, 'O''Brien \"Jr\"', NULL, 'x', 'Bb', '', 3);"_s);
        const QString third = db.scalar(u"SELECT MAX(ID) FROM MUSICA"_s);
        db.exec(
            u"INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA) VALUES (%1, %2);"_s.arg(third, semTema));
        const int second = first.toInt() + 1;

        const QString path = QDir(db.folder()).filePath(u"tres.mvr"_s);
        exportSongs(*Funcoes::Conexao, u"%1,%2,%3,"_s.arg(first).arg(second).arg(third),
                    {true, path, {}});
        const QByteArray written = readFile(path);
        const QByteArray golden = readFile(u":/exchange/three_songs.mvr"_s);
        QVERIFY(!golden.isEmpty());
        QCOMPARE(written, golden);
    }

    void emptyExport() {
        // Songs deleted since the search: the file holds the declaration and the root only.
        TestDatabase db;
        const QString path = QDir(db.folder()).filePath(u"vazio.mvr"_s);
        exportSongs(*Funcoes::Conexao, u"12,34,"_s, {true, path, {}});
        QCOMPARE(readFile(path), QByteArray("<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\r\n"
                                            "<musicas>\r\n</musicas>"));
        QCOMPARE(readExchangeFile(readFile(path))->size(), 0);
        // The one-file-per-song mode writes nothing.
        const QString folder = QDir(db.folder()).filePath(u"pasta"_s);
        QVERIFY(QDir().mkpath(folder));
        exportSongs(*Funcoes::Conexao, u"12,34,"_s, {false, {}, folder + QDir::separator()});
        QVERIFY(QDir(folder).isEmpty());
    }

    void idList_data() {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("sql");
        QTest::newRow("two ids") << u"12,34,"_s << u",12,34"_s;
        QTest::newRow("none") << QString() << QString();
        QTest::newRow("large id, no exponent") << u"1234567,"_s << u",1234567"_s;
        // Digits alone and any other number give the same: blanks and leading zeros go.
        QTest::newRow("blanks, zeros, exponent") << u" 12 ,007,1e3,"_s << u",12,7,1000"_s;
    }
    void idList() {
        QFETCH(QString, ids);
        QFETCH(QString, sql);
        QCOMPARE(idListSql(ids), sql);
    }

    void statementsHoldOnlyTheIds() {
        const QString list = exportListStatement(u"12,34,"_s);
        QCOMPARE(list, u"SELECT DISTINCT MUSICA.ID, MUSICA.TITULO, MUSICA.REFERENCIA, MUSICA.TOM, "
                       u"MUSICA.VARIACAO, MUSICA.CONTADOR, MUSICA.MUSICA  FROM MUSICA INNER JOIN "
                       u"TEMA_MUSICA ON MUSICA.ID = TEMA_MUSICA.ID_MUSICA  WHERE MUSICA.ID IN "
                       u"(0,12,34)"_s);
        // An id list that is not one never reaches a statement.
        QVERIFY_THROWS_EXCEPTION(Failure, idListSql(u"1) OR (1=1,"_s));
    }

    void roundTrip_data() {
        QTest::addColumn<ExportSong>("song");
        QTest::addColumn<QStringList>("texts"); // titulo, referencia, letra1, letra2, tom, variacao
        QTest::addColumn<int>("categoria");
        QTest::addColumn<QStringList>("temas");
        const ExportSong plain = stored(u"Hino"_s);
        QTest::newRow("as stored")
            << plain << QStringList{u"Hino"_s, u"Ref"_s, u"Letra"_s, u"Letra 2"_s, u"G"_s, u"m"_s}
            << 2 << QStringList{u"Louvor"_s};

        ExportSong nulls{{}, {}, {}, {}, {}, {}, {}, {QVariant()}};
        QTest::newRow("Null columns give the defaults")
            << nulls << QStringList{u"Sem Título"_s, u"Sem Referência"_s,
                                    u"Sem Letra"_s,  u"Sem Letra"_s,
                                    u"C"_s,          QString()}
            << 1 << QStringList{QString()};

        ExportSong empty{u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, 1, {}};
        QTest::newRow("empty texts stay empty")
            << empty
            << QStringList{QString(), QString(), QString(), QString(), QString(), QString()} << 1
            << QStringList{};

        ExportSong markup{u"Rock & <Ao Vivo> Roll"_s,
                          u"<b>Banda</b> & Cia"_s,
                          u"C <G> & D"_s,
                          u"x<y>z"_s,
                          u"C<#>&"_s,
                          u"<m7&9>"_s,
                          2,
                          {u"A & B"_s, u"<Natal>"_s, u"x > y < z"_s}};
        QTest::newRow("ampersands come back, brackets only where escaped")
            << markup << QStringList{u"Rock & Ao Vivo Roll"_s,
                                     u"bBanda/b & Cia"_s,
                                     u"C G & D"_s,
                                     u"xyz"_s,
                                     u"C<#>&"_s,
                                     u"<m7&9>"_s}
            << 2 << QStringList{u"A & B"_s, u"<Natal>"_s, u"x > y < z"_s};

        ExportSong lines{u"Linha\r\nDois"_s,
                         u"Ref\r\nDois"_s,
                         u"    Intro\r\nG  D\r\nCanta"_s,
                         u"a\rb\nc"_s,
                         u"C\r\n"_s,
                         u"m\r\n7"_s,
                         1,
                         {u"Tema\r\nDois"_s}};
        QTest::newRow("line breaks: texts keep CR LF, other fields read LF")
            << lines
            << QStringList{u"Linha\nDois"_s, u"Ref\nDois"_s, u"    Intro\r\nG  D\r\nCanta"_s,
                           u"a\nb\nc"_s,     u"C\n"_s,       u"m\n7"_s}
            << 1 << QStringList{u"Tema\nDois"_s};

        ExportSong br{u"Um[br]Dois"_s, u"R[br]"_s, u"x[br]y"_s, u"[BR]"_s,
                      u"[br]"_s,       u"[br]m"_s, 1,           {u"T[br]"_s}};
        QTest::newRow("a literal [br] comes back as a line break, [BR] stays")
            << br << QStringList{u"Um\r\nDois"_s, u"R\r\n"_s, u"x\r\ny"_s,
                                 u"[BR]"_s,       u"\r\n"_s,  u"\r\nm"_s}
            << 1 << QStringList{u"T\r\n"_s};

        ExportSong quotes{u"D'Ávila \"Ao Vivo\""_s,
                          u"O'Brien"_s,
                          u"\tTab e 'aspas' “curvas” — fim…"_s,
                          u"ção ÇÃO"_s,
                          u"F#"_s,
                          u"m'"_s,
                          -3,
                          {u"Ação de Graças"_s, u"'"_s}};
        QTest::newRow("quotes, accents, tabs and 1252 punctuation as they stand")
            << quotes
            << QStringList{u"D'Ávila \"Ao Vivo\""_s,
                           u"O'Brien"_s,
                           u"\tTab e 'aspas' “curvas” — fim…"_s,
                           u"ção ÇÃO"_s,
                           u"F#"_s,
                           u"m'"_s}
            << -3 << QStringList{u"Ação de Graças"_s, u"'"_s};

        ExportSong blanks{u" Hino "_s, u"Ref "_s,    u"    Refrão\r\nC  G  "_s,
                          u"  x"_s,    u"G "_s,      u" m"_s,
                          1,           {u" Tema "_s}};
        QTest::newRow("leading and trailing blanks are kept")
            << blanks << QStringList{u" Hino "_s, u"Ref "_s, u"    Refrão\r\nC  G  "_s,
                                     u"  x"_s,    u"G "_s,   u" m"_s}
            << 1 << QStringList{u" Tema "_s};

        ExportSong onlyBlanks{u" "_s,  u"\t"_s, u"  \r\n "_s,      u"   "_s, u" "_s,
                              u"  "_s, 1,       {u" "_s, u"   "_s}};
        QTest::newRow("texts of blanks alone come back")
            << onlyBlanks << QStringList{u" "_s, u"\t"_s, u"  \r\n "_s, u"   "_s, u" "_s, u"  "_s}
            << 1 << QStringList{u" "_s, u"   "_s};

        ExportSong controls{u"Hi\x01no"_s, u"R\x1f"_s, u"a\x0b\r\nb"_s, u"\x7f"_s, u"C\x02"_s,
                            u"\x1bm"_s,    1,          {u"T\x08"_s}};
        QTest::newRow("characters XML forbids are dropped")
            << controls << QStringList{u"Hino"_s, u"R"_s, u"a\r\nb"_s, u"\x7f"_s, u"C"_s, u"m"_s}
            << 1 << QStringList{u"T"_s};

        const QString lacking = u"Ωmega Пётр 中文 😀\x85 fim"_s;
        ExportSong outside{lacking, lacking,  u"a\r\n"_s + lacking, lacking, lacking, lacking,
                           1,       {lacking}};
        QTest::newRow("characters 1252 lacks come back")
            << outside
            << QStringList{lacking, lacking, u"a\r\n"_s + lacking, lacking, lacking, lacking} << 1
            << QStringList{lacking};

        const QString unnamed =
            u"a"_s + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xD800) + u"b"_s + QChar(0xDC00);
        ExportSong noReference{unnamed, u"R"_s, u"L"_s, u"L"_s, u"C"_s, u""_s, 1, {}};
        QTest::newRow("a character no reference can name becomes ?")
            << noReference << QStringList{u"a???b?"_s, u"R"_s, u"L"_s, u"L"_s, u"C"_s, QString()}
            << 1 << QStringList{};

        ExportSong real{u"T"_s, u"R"_s, u"L"_s, u"L"_s, u"C"_s, u""_s, 2.0, {}};
        QTest::newRow("a whole real category")
            << real << QStringList{u"T"_s, u"R"_s, u"L"_s, u"L"_s, u"C"_s, QString()} << 2
            << QStringList{};
    }
    void roundTrip() {
        QFETCH(ExportSong, song);
        QFETCH(QStringList, texts);
        QFETCH(int, categoria);
        QFETCH(QStringList, temas);
        const ExchangeSong read = ::roundTrip(song);
        QCOMPARE(read.titulo, texts[0]);
        QCOMPARE(read.referencia, texts[1]);
        QCOMPARE(read.letra1, texts[2]);
        QCOMPARE(read.letra2, texts[3]);
        QCOMPARE(read.tom, texts[4]);
        QCOMPARE(read.variacao, texts[5]);
        QCOMPARE(int(read.categoria), categoria);
        QCOMPARE(read.temas, temas);
    }

    void songBlockLayout() {
        // Indentation, the field order and CR LF after every line; "[br]" for CR LF in the texts
        // only.
        QByteArray text;
        appendSongBlock(text, {u"A\r\nB"_s, u"R"_s, u"1\r\n2"_s, u"3"_s, u"C"_s, u"m"_s, 1, {}});
        QCOMPARE(text, QByteArray("   <musica>\r\n"
                                  "       <titulo>A\r\nB</titulo>\r\n"
                                  "       <referencia>R</referencia>\r\n"
                                  "       <letra1>1[br]2</letra1>\r\n"
                                  "       <letra2>3</letra2>\r\n"
                                  "       <tom>C</tom>\r\n"
                                  "       <variacao>m</variacao>\r\n"
                                  "       <categoria>1</categoria>\r\n"
                                  "       <temas>\r\n"
                                  "       </temas>\r\n"
                                  "   </musica>\r\n"));
    }

    void eachStepWorksOnWhatTheOneBeforeLeft() {
        // A dropped control or bracket between CR and LF leaves a line break, and between two
        // surrogates a character with one reference; a CR alone stays.
        const QString pair = u"😀"_s;
        QByteArray text;
        appendSongBlock(text, {QString(pair[0]) + u'<' + pair[1],
                               u"a\x01>b"_s,
                               u"1\r<\n2\r\x02\n3\r"_s,
                               u"\r\r\n&"_s,
                               u"<C>"_s,
                               u"m"_s,
                               1,
                               {QString(pair[0]) + u"\x03"_s + pair[1]}});
        QCOMPARE(text, QByteArray("   <musica>\r\n"
                                  "       <titulo>&#128512;</titulo>\r\n"
                                  "       <referencia>ab</referencia>\r\n"
                                  "       <letra1>1[br]2[br]3\r</letra1>\r\n"
                                  "       <letra2>\r[br]&amp;</letra2>\r\n"
                                  "       <tom>&lt;C&gt;</tom>\r\n"
                                  "       <variacao>m</variacao>\r\n"
                                  "       <categoria>1</categoria>\r\n"
                                  "       <temas>\r\n"
                                  "           <descricao>&#128512;</descricao>\r\n"
                                  "       </temas>\r\n"
                                  "   </musica>\r\n"));
    }

    void referencesForCharacters1252Lacks() {
        // One decimal reference per character, a character outside the basic plane included;
        // the escapes' ampersands stay as they are, and 1252's own characters are bytes.
        QByteArray bytes;
        appendSongBlock(
            bytes, {u"П & é"_s, u"😀"_s, u"中\r\n\x85"_s, u"€"_s, u"<Ж>"_s, u"m"_s, 1, {u"Тема"_s}});
        QCOMPARE(bytes,
                 QByteArray("   <musica>\r\n"
                            "       <titulo>&#1055; &amp; \xE9</titulo>\r\n"
                            "       <referencia>&#128512;</referencia>\r\n"
                            "       <letra1>&#20013;[br]&#133;</letra1>\r\n"
                            "       <letra2>\x80</letra2>\r\n"
                            "       <tom>&lt;&#1046;&gt;</tom>\r\n"
                            "       <variacao>m</variacao>\r\n"
                            "       <categoria>1</categoria>\r\n"
                            "       <temas>\r\n"
                            "           <descricao>&#1058;&#1077;&#1084;&#1072;</descricao>\r\n"
                            "       </temas>\r\n"
                            "   </musica>\r\n"));
    }

    void fileName_data() {
        QTest::addColumn<QVariant>("titulo");
        QTest::addColumn<QString>("name");
        QTest::newRow("blanks") << QVariant(u"Noite de Paz"_s) << u"Noite_de_Paz.mvr"_s;
        QTest::newRow("? and a lone / leave two underscores")
            << QVariant(u"Um dois? / tres"_s) << u"Um_dois__tres.mvr"_s;
        QTest::newRow("every removed character")
            << QVariant(u"a|b>c<d\"e?f:g*h\\i/j"_s) << u"abcdefghij.mvr"_s;
        QTest::newRow("accents kept") << QVariant(u"Ação"_s) << u"Ação.mvr"_s;
        QTest::newRow("Null title") << QVariant() << u"Sem_Título.mvr"_s;
        QTest::newRow("empty title") << QVariant(u""_s) << u"Sem_Título.mvr"_s;
        QTest::newRow("nothing left") << QVariant(u"?/:"_s) << u"Sem_Título.mvr"_s;
    }
    void fileName() {
        QFETCH(QVariant, titulo);
        QFETCH(QString, name);
        QCOMPARE(exchangeFileName(titulo), name);
    }

    void namesOfOneRun() {
        ExportFileNames names;
        QCOMPARE(names.take(u"Hino.mvr"_s), u"Hino.mvr"_s);
        QCOMPARE(names.take(u"Hino.mvr"_s), u"Hino_2.mvr"_s);
        QCOMPARE(names.take(u"HINO.mvr"_s), u"HINO_3.mvr"_s);
        // A title that itself gives a name already taken moves on too.
        QCOMPARE(names.take(u"Hino_2.mvr"_s), u"Hino_2_2.mvr"_s);
        QCOMPARE(names.take(u"Outro.mvr"_s), u"Outro.mvr"_s);
        ExportFileNames nextRun;
        QCOMPARE(nextRun.take(u"Hino.mvr"_s), u"Hino.mvr"_s);
    }
};

QTEST_GUILESS_MAIN(tst_ExchangeWriter)
#include "tst_exchange_writer.moc"
