// The song sheet renderer, byte for byte, with the example key tables loaded.
#include "platform/failure.h"
#include "sheet/formata_cifra.h"
#include "sheet/key_tables.h"
#include "support/sample_songs.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Stops at \fs so that sheet() can append the size, which RTF counts in half-points. The colour
// table opens with an empty entry, the default colour \cf0; \cf1 is therefore the blue of the
// chords.
const QString header =
    u"{\\rtf1\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Consolas;}}\r\n"
    u"{\\colortbl ;\\red0 \\green102 \\blue204;\\red255 \\green255 \\blue255;}\r\n"
    u"\\viewkind4\\uc1\\pard\\lang1046\\f0\\fs"_s;

// The whole document: the header with the size, each body line followed by CR LF, and "}".
QString sheet(const QString& size, const QStringList& body) {
    QString document = header + size + u"\r\n"_s;
    for (const QString& line : body)
        document += line + u"\r\n"_s;
    return document + u"}"_s;
}

const QString chordEnd = u"\\cf0\\b0"_s;
// Each render row with the chords shown ends with this line, because the renderer closes the song
// with an empty chord line; with the chords hidden it goes too.
const QString emptyChordLine = u"\\par \\cf1\\b \\cf0\\b0"_s;

} // namespace

// render checks the RTF, sheetLines the same lines in shown and stored form, and transposedText
// the song text itself; all three depend on the same rules for what counts as a chord line.
class TestFormataCifra : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row, so the tables that unloadedTables empties, and the
    // table name a lookup leaves behind, don't reach the next one.
    void init() { loadExampleKeyTables(); }

    // Written out in full, without sheet(), so that a mistake in that helper can't hide here. Two
    // semitones up, Am7 becomes Bm7, G becomes A and B becomes C#; the line indented by four
    // blanks becomes a bold upper-case heading.
    void workedExample() {
        const QString expected =
            u"{\\rtf1\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Consolas;}}\r\n"
            u"{\\colortbl ;\\red0 \\green102 \\blue204;\\red255 \\green255 \\blue255;}\r\n"
            u"\\viewkind4\\uc1\\pard\\lang1046\\f0\\fs34\r\n"
            u"\\cf1\\b Bm7  A/C#\\cf0\\b0\r\n"
            u"\\par Quero cantar\r\n"
            u"\\par \\b     REFRÃO\\b0\r\n"
            u"\\par \\cf1\\b \\cf0\\b0\r\n"
            u"}"_s;
        QCOMPARE(Formata_Cifra(u"Am7  G/B\r\nQuero cantar\r\n    Refrão"_s, 2, 0, true), expected);
    }

    // The size is 34 plus fonte: step -6 gives 28, -20 gives 14 and 16 gives 50. passos counts
    // semitones, negative for down.
    void render_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("passos");
        QTest::addColumn<int>("fonte");
        QTest::addColumn<bool>("chords");
        QTest::addColumn<QString>("expected");

        const QString example = u"Am7  G/B\r\nQuero cantar\r\n    Refrão"_s;
        QTest::newRow("example, chords hidden")
            << example << 2 << 0 << false
            << sheet(u"34"_s, {u"\\par Quero cantar"_s, u"\\par \\b     REFRÃO\\b0"_s});
        // A chord line that opens the sheet has no \par in front; a lyric line or heading has one
        // even there.
        QTest::newRow("example, no transposition, step -6")
            << example << 0 << -6 << true
            << sheet(u"28"_s, {u"\\cf1\\b Am7  G/B\\cf0\\b0"_s, u"\\par Quero cantar"_s,
                               u"\\par \\b     REFRÃO\\b0"_s, emptyChordLine});
        QTest::newRow("step -20") << u"C"_s << 0 << -20 << true
                                  << sheet(u"14"_s, {u"\\cf1\\b C\\cf0\\b0"_s, emptyChordLine});
        QTest::newRow("step 16") << u"C"_s << 0 << 16 << true
                                 << sheet(u"50"_s, {u"\\cf1\\b C\\cf0\\b0"_s, emptyChordLine});

        const QString stanzas = u"Verso um\r\n\r\n    \r\nVerso dois"_s;
        // A line counts as a chord line when nothing in it falls outside the chord characters,
        // which holds for a line with no characters or with blanks alone. Four blanks therefore
        // stay blanks between the chord codes and make no heading.
        QTest::newRow("empty and blank lines are chord lines")
            << stanzas << 0 << 0 << true
            << sheet(u"34"_s,
                     {u"\\par Verso um"_s, emptyChordLine, u"\\par \\cf1\\b     \\cf0\\b0"_s,
                      u"\\par Verso dois"_s, emptyChordLine});
        QTest::newRow("empty and blank lines leave no trace when hidden")
            << stanzas << 0 << 0 << false
            << sheet(u"34"_s, {u"\\par Verso um"_s, u"\\par Verso dois"_s});

        QTest::newRow("accidental after ( is none")
            << u"E7(#9) 7(b5)"_s << 1 << 0 << true
            << sheet(u"34"_s, {u"\\cf1\\b F7(#9) 7(b5)\\cf0\\b0"_s, emptyChordLine});
        QTest::newRow("bass note with sharp")
            << u"D/F#"_s << 2 << 0 << true
            << sheet(u"34"_s, {u"\\cf1\\b E/G#"_s + chordEnd, emptyChordLine});
        QTest::newRow("flat spelled from Notas_Mais")
            << u"Bb"_s << 2 << 0 << true
            << sheet(u"34"_s, {u"\\cf1\\b C"_s + chordEnd, emptyChordLine});
        QTest::newRow("sharp spelled from Notas")
            << u"A#"_s << 2 << 0 << true
            << sheet(u"34"_s, {u"\\cf1\\b C"_s + chordEnd, emptyChordLine});
        QTest::newRow("no transposition keeps the spelling")
            << u"Db"_s << 0 << 0 << true
            << sheet(u"34"_s, {u"\\cf1\\b Db"_s + chordEnd, emptyChordLine});
        QTest::newRow("twelve up and down give the same names")
            << u"Db  E  B"_s << 12 << 0 << true
            << sheet(u"34"_s, {u"\\cf1\\b Db  E  B"_s + chordEnd, emptyChordLine});
        QTest::newRow("twelve down")
            << u"Db  C"_s << -12 << 0 << true
            << sheet(u"34"_s, {u"\\cf1\\b Db  C"_s + chordEnd, emptyChordLine});
        // One semitone below C is B, so the position wraps from the first note to the last; Db
        // goes down to C.
        QTest::newRow("down past C wraps")
            << u"C  Db"_s << -1 << 0 << true
            << sheet(u"34"_s, {u"\\cf1\\b B  C"_s + chordEnd, emptyChordLine});

        // Am alone would pass, but one character outside the set in Cmaj7 turns the whole line
        // into lyrics, so Am isn't raised either.
        QTest::newRow("one stray character makes a lyric line")
            << u"Am  Cmaj7"_s << 2 << 0 << true
            << sheet(u"34"_s, {u"\\par Am  Cmaj7"_s, emptyChordLine});
        QTest::newRow("a lyric line stays when chords are hidden")
            << u"Am  Cmaj7"_s << 2 << 0 << false << sheet(u"34"_s, {u"\\par Am  Cmaj7"_s});
        // C, D and A each go up two semitones and O, which names no key, stays: D, O, E, B.
        QTest::newRow("key names inside a word are transposed")
            << u"CODA"_s << 2 << 0 << true
            << sheet(u"34"_s, {u"\\cf1\\b DOEB"_s + chordEnd, emptyChordLine});
        QTest::newRow("set letters are never transposed")
            << u"INTRO: C  G"_s << 2 << 0 << true
            << sheet(u"34"_s, {u"\\cf1\\b INTRO: D  A"_s + chordEnd, emptyChordLine});
        QTest::newRow("an indented chord line is no heading")
            << u"Letra\r\n    C  G"_s << 2 << 0 << true
            << sheet(u"34"_s,
                     {u"\\par Letra"_s, u"\\par \\cf1\\b     D  A"_s + chordEnd, emptyChordLine});
        QTest::newRow("a tab makes a lyric line")
            << u"C\tG"_s << 0 << 0 << true << sheet(u"34"_s, {u"\\par C\tG"_s, emptyChordLine});
        // A character followed by b or # is taken as a pair, and a pair isn't tested against the
        // set. The tab passes inside the pair, while the tab before G in the row above stands
        // alone and fails.
        QTest::newRow("a tab before b passes and is kept")
            << u"C \tb"_s << 2 << 0 << true
            << sheet(u"34"_s, {u"\\cf1\\b D \tb"_s + chordEnd, emptyChordLine});
        // S, o and u are all in the set, but none names a key, so five semitones change nothing;
        // the l of Solo is outside the set.
        QTest::newRow("Sou is a chord line")
            << u"Sou"_s << 5 << 0 << true
            << sheet(u"34"_s, {u"\\cf1\\b Sou"_s + chordEnd, emptyChordLine});
        QTest::newRow("Solo is a lyric line")
            << u"Solo"_s << 5 << 0 << true << sheet(u"34"_s, {u"\\par Solo"_s, emptyChordLine});
        QTest::newRow("the set is case-sensitive")
            << u"Cm\r\nCM\r\nBi"_s << 0 << 0 << true
            << sheet(u"34"_s,
                     {u"\\cf1\\b Cm"_s + chordEnd, u"\\par CM"_s, u"\\par Bi"_s, emptyChordLine});
        QTest::newRow("masculine ordinal is a member, degree sign is not")
            << u"Cº\r\nC°"_s << 1 << 0 << true
            << sheet(u"34"_s, {u"\\cf1\\b C#º"_s + chordEnd, u"\\par C°"_s, emptyChordLine});

        QTest::newRow("escapes and deleted percent")
            << u"{x} 50%\\y"_s << 0 << 0 << true
            << sheet(u"34"_s, {u"\\par \\{x\\} 50\\\\y"_s, emptyChordLine});
        // Percent signs go before the lines are split, which brings the CR and the LF together and
        // makes a break of them.
        QTest::newRow("percent deleted before CR LF is found")
            << u"Um\r%\nDois"_s << 0 << 0 << true
            << sheet(u"34"_s, {u"\\par Um"_s, u"\\par Dois"_s, emptyChordLine});
        // "£" ends a line just as CR LF does and isn't shown itself, so the two chords become two
        // lines.
        QTest::newRow("pound sign splits a line")
            << u"C£D"_s << 2 << 0 << true
            << sheet(u"34"_s, {u"\\cf1\\b D"_s + chordEnd, u"\\par \\cf1\\b E"_s + chordEnd,
                               emptyChordLine});
        QTest::newRow("lone LF and lone CR stay in their line")
            << u"Um\ndois\r\nTres\rquatro"_s << 0 << 0 << true
            << sheet(u"34"_s, {u"\\par Um\ndois"_s, u"\\par Tres\rquatro"_s, emptyChordLine});
        QTest::newRow("empty text") << QString() << 0 << 0 << true
                                    << sheet(u"34"_s, {u"\\cf1\\b \\cf0\\b0"_s, emptyChordLine});
        QTest::newRow("empty text, chords hidden")
            << QString() << 0 << 0 << false << sheet(u"34"_s, {});
        QTest::newRow("text ending with CR LF")
            << u"Letra\r\n"_s << 0 << 0 << true
            << sheet(u"34"_s, {u"\\par Letra"_s, emptyChordLine, emptyChordLine});

        // Each letter maps to one letter, so ß stays where full Unicode upper-casing would give
        // SS; ÿ becomes Ÿ.
        QTest::newRow("heading upper-cased in place")
            << u"    ação, straße, ñü ÿ!"_s << 0 << 0 << true
            << sheet(u"34"_s, {u"\\par \\b     AÇÃO, STRAßE, ÑÜ Ÿ!\\b0"_s, emptyChordLine});
        QTest::newRow("heading with escapes")
            << u"    {a}\\b"_s << 0 << 0 << true
            << sheet(u"34"_s, {u"\\par \\b     \\{A\\}\\\\B\\b0"_s, emptyChordLine});
        QTest::newRow("heading as line 0 with chords hidden")
            << u"    Refrão"_s << 0 << 0 << false
            << sheet(u"34"_s, {u"\\par \\b     REFRÃO\\b0"_s});
        // The test for a chord line comes before the one for a heading: C, o and r are all in the
        // set, so the indent doesn't matter and the C becomes D.
        QTest::newRow("an indented line of chord letters is a chord line")
            << u"    Coro"_s << 2 << 0 << true
            << sheet(u"34"_s, {u"\\cf1\\b     Doro"_s + chordEnd, emptyChordLine});

        QTest::newRow("a pair that names no key is written unchanged")
            << u"C7b5  F7#9"_s << 2 << 0 << true
            << sheet(u"34"_s, {u"\\cf1\\b D7b5  G7#9"_s + chordEnd, emptyChordLine});
        // F is followed by e and goes up to G; e and b then form a pair that names no key, so both
        // stay.
        QTest::newRow("the eb of Feb is kept")
            << u"Feb"_s << 2 << 0 << true
            << sheet(u"34"_s, {u"\\cf1\\b Geb"_s + chordEnd, emptyChordLine});
        QTest::newRow("a no-break space makes a lyric line")
            << u"C\u00A0G"_s << 2 << 0 << true
            << sheet(u"34"_s, {u"\\par C\u00A0G"_s, emptyChordLine});
    }

    void render() {
        QFETCH(QString, text);
        QFETCH(int, passos);
        QFETCH(int, fonte);
        QFETCH(bool, chords);
        QFETCH(QString, expected);
        QCOMPARE(Formata_Cifra(text, passos, fonte, chords), expected);
    }

    // Each line as the sheet shows it and as the song stores it: the "%" signs in their places
    // (through a transposition that changes the length of a name), a "£" of the song noted on
    // the line it ends, a heading's stored letters.
    void sheetLines() {
        const Sheet sheet = renderSheet(u"\"alto\" 50% \u00A3"
                                        u"5\tfim\r\nC%  Bb% G\r%\n    Refr\u00E3o {x} 100%"_s,
                                        2, 0, true);
        QCOMPARE(sheet.rtf,
                 Formata_Cifra(u"\"alto\" 50 \r\n5\tfim\r\nC  Bb G\r\n    Refr\u00E3o {x} 100"_s, 2,
                               0, true));
        // In the third line Bb shrinks to C, so the sign after it moves one place to the left yet
        // stays behind its chord. The sign that stood between CR and LF counts as the end of the
        // line before it.
        const QList<SheetLine> expected = {
            {u"\"alto\" 50 "_s, u"\"alto\" 50% "_s, false, true},
            {u"5\tfim"_s, u"5\tfim"_s, false, false},
            {u"D  C A"_s, u"D%  C% A%"_s, false, false},
            {u"    REFR\u00C3O {X} 100"_s, u"    Refr\u00E3o {x} 100%"_s, true, false},
            {QString(), QString(), false, false},
        };
        QCOMPARE(sheet.lines.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(sheet.lines[i].shown, expected[i].shown);
            QCOMPARE(sheet.lines[i].stored, expected[i].stored);
            QCOMPARE(sheet.lines[i].heading, expected[i].heading);
            QCOMPARE(sheet.lines[i].endsAtPound, expected[i].endsAtPound);
        }
        // Chord lines left out are not listed.
        QCOMPARE(renderSheet(u"C\r\nLetra"_s, 0, 0, false).lines.size(), 1);
    }

    // The stored text with its chord lines transposed: every other character as stored.
    void transposedText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("passos");
        QTest::addColumn<QString>("expected");
        QTest::newRow("chords raised, lyrics kept")
            << u"Am7  G/B\r\nQuero cantar\r\n    Refr\u00E3o\r\n"_s << 2
            << u"Bm7  A/C#\r\nQuero cantar\r\n    Refr\u00E3o\r\n"_s;
        QTest::newRow("percent and pound signs in their places") << u"\"alto\" 50% \u00A3"
                                                                    u"5\tfim\r\nC%  G\u00A3"
                                                                    u"D"_s
                                                                 << 2
                                                                 << u"\"alto\" 50% \u00A3"
                                                                    u"5\tfim\r\nD%  A\u00A3"
                                                                    u"E"_s;
        // With the sign taken out, "D%b" reads Db and goes up to Eb; the sign then returns between
        // the two characters, as "E%b".
        QTest::newRow("a name that changes length")
            << u"Bb%  C#%\r\nD%b"_s << 2 << u"C%  D#%\r\nE%b"_s;
        QTest::newRow("percent inside a line break") << u"C\r%\nG"_s << -1 << u"B\r%\nF#"_s;
        // A CR that no LF follows is a character of its chord line ("b" after it makes a pair).
        QTest::newRow("percent after a lone CR")
            << u"G\r%b  D\r%#\r\nC\r%"_s << 2 << u"A\r%b  E\r%#\r\nC\r%"_s;
        // A lone LF or CR doesn't end a line, so the first C shares its line with lyrics and
        // stays. In the second line C and F rise, while 7b and eb are pairs that name no key.
        QTest::newRow("lone breaks, escapes, pairs that name no key")
            << u"C\nLetra\rmais {x} \\\r\nC7b5  Feb"_s << 1
            << u"C\nLetra\rmais {x} \\\r\nC#7b5  F#eb"_s;
        QTest::newRow("lowered") << u"D  A\r\nLetra"_s << -2 << u"C  G\r\nLetra"_s;
        QTest::newRow("empty") << QString() << 3 << QString();
    }
    void transposedText() {
        QFETCH(QString, text);
        QFETCH(int, passos);
        QFETCH(QString, expected);
        QCOMPARE(::transposedText(text, passos), expected);
        // Transposed by 0 (or by a whole octave), nothing changes.
        QCOMPARE(::transposedText(text, 0), text);
        // Bb and C# occur in the rows, so this also checks that a whole octave keeps flats flat
        // and sharps sharp.
        QCOMPARE(::transposedText(text, 12), text);
    }

    // Tables that were never loaded hold empty names: no note is recognised and nothing fails.
    void unloadedTables() {
        // With empty names a single C or G isn't recognised, which makes the first line lyrics; Bb
        // and F# still pass as pairs and are written unchanged.
        Funcoes::Notas.fill(QString());
        Funcoes::Notas_Mais.fill(QString());
        Funcoes::Tabela_Nota = QString();
        QCOMPARE(Formata_Cifra(u"C  G\r\nBb  F#"_s, 2, 0, true),
                 sheet(u"34"_s,
                       {u"\\par C  G"_s, u"\\par \\cf1\\b Bb  F#"_s + chordEnd, emptyChordLine}));
    }

    void lookupsLeaveTheLastTable() {
        // Db is the last name looked up, and the value its lookup sets stays in Tabela_Nota after
        // the call.
        Formata_Cifra(u"C  Db"_s, 1, 0, true);
        QCOMPARE(Funcoes::Tabela_Nota, u"2"_s);
    }

    void transpositionOutOfRangeFails() {
        // Twelve semitones either way wrap round the table, but 30 throws.
        QVERIFY_THROWS_EXCEPTION(Failure, Formata_Cifra(u"C"_s, 30, 0, true));
    }
};

QTEST_APPLESS_MAIN(TestFormataCifra)
#include "tst_formata_cifra.moc"
