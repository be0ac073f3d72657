// The rich-text box: the sheet's formats read back from the document, Text and its round trip,
// the caret and the scroll position, RTF copied from box to box, and the container operations.
#include "sheet/formata_cifra.h"
#include "sheet/rich_text_box.h"
#include "support/sample_songs.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// One fragment's look: text, bold, colour (invalid for the default), point size, fixed pitch.
struct Run {
    QString text;
    bool bold;
    QColor colour;
    double points;
    bool fixedPitch;
    // Lets QCOMPARE match whole lists of runs. An invalid colour differs from a valid black, so a
    // default colour is not mistaken for one that was set.
    bool operator==(const Run&) const = default;
};

// Walks the paragraphs and, inside each, its fragments, which Qt splits where the character format
// changes. An empty paragraph has no fragment, so the empty first and last lines of a sheet leave
// no trace in the list.
QList<Run> runsOf(const QTextDocument& document) {
    QList<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Without the property, foreground() returns a default brush whose colour is black,
            // which would look the same as text set to black.
            const QColor colour = format.hasProperty(QTextFormat::ForegroundBrush)
                                      ? format.foreground().color()
                                      : QColor();
            // QFontInfo describes the font Qt resolved, so fixedPitch tells what is drawn and not
            // merely what the format asked for.
            runs.append({it.fragment().text(), format.fontWeight() >= QFont::Bold, colour,
                         format.fontPointSize(), QFontInfo(format.font()).fixedPitch()});
        }
    }
    return runs;
}

const QColor chordColour(0, 102, 204);

// QCOMPARE finds this overload through Run's namespace and prints it when runs differ; QTest frees
// the returned buffer. The arguments go in by a single arg() call, so a "%1" within a run's text
// is not taken for a placeholder.
char* toString(const Run& run) {
    return QTest::toString(u"%1 bold %2 colour %3 %4 pt fixed %5"_s.arg(
        run.text, QString::number(run.bold), run.colour.isValid() ? run.colour.name() : u"-"_s,
        QString::number(run.points), QString::number(run.fixedPitch)));
}

} // namespace

// Drives real boxes: a sheet goes in through setTextRTF or setSheet, keys and the clipboard change
// it, and Text, TextRTF, SelStart and the document itself are compared. A sheet that begins with a
// lyric has an empty paragraph before it, and sheets end in another; Text leaves both out until
// something is typed into them. Many expected values below rest on that difference between the
// document and Text.
class TestRichTextBox : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this before each test function and data row, so the chord tables are in place
    // for every rendering.
    void init() { loadExampleKeyTables(); }

    // A size step is worth half a point: step 0 gives 17, and step -6 gives 17 - 3 = 14.
    void sheetFormats_data() {
        QTest::addColumn<int>("fonte");
        QTest::addColumn<double>("points");
        QTest::newRow("step 0") << 0 << 17.0;
        QTest::newRow("registration step -6") << -6 << 14.0;
    }
    void sheetFormats() {
        QFETCH(int, fonte);
        QFETCH(double, points);
        RichTextBox box;
        // The 2 transposes by two semitones: Am7 becomes Bm7 and G/B becomes A/C#, while the lyric
        // and the heading keep their words.
        box.setTextRTF(Formata_Cifra(u"Am7  G/B\r\nQuero cantar\r\n    Refrão"_s, 2, fonte, true));
        // Formata_Cifra writes the heading's capitals into the text itself, unlike a sheet given
        // to setSheet, which keeps the stored letters.
        const QList<Run> expected = {{u"Bm7  A/C#"_s, true, chordColour, points, true},
                                     {u"Quero cantar"_s, false, QColor(), points, true},
                                     {u"    REFRÃO"_s, true, QColor(), points, true}};
        QCOMPARE(runsOf(*box.document()), expected);
        // Three lines and one more paragraph; a sheet that starts with a chord line has no empty
        // paragraph in front.
        QCOMPARE(box.document()->blockCount(), 4); // the empty last line
    }

    // Text after TextRTF = Formata_Cifra(t, 0, f, True); and rendering that Text again gives it
    // back unchanged.
    void textRoundTrip_data() {
        // The two columns differ where rendering changes the song: headings turn to capitals, "%"
        // is dropped, "£" becomes a line break, and a lone CR or LF becomes CR LF.
        QTest::addColumn<QString>("song");
        QTest::addColumn<QString>("text");
        const QString plain = u"Am7  G/B\r\nQuero cantar\r\n\r\nC  G\r\nOutra linha"_s;
        QTest::newRow("chords and lyrics") << plain << plain;
        QTest::newRow("lyric first line") << u"Letra\r\nC  G"_s << u"Letra\r\nC  G"_s;
        QTest::newRow("empty first lines") << u"\r\n\r\nLetra\r\nC"_s << u"\r\n\r\nLetra\r\nC"_s;
        QTest::newRow("empty last lines") << u"Letra\r\n\r\n"_s << u"Letra\r\n\r\n"_s;
        QTest::newRow("one CR LF") << u"\r\n"_s << u"\r\n"_s;
        QTest::newRow("empty song") << QString() << QString();
        QTest::newRow("blank lines") << u"    \r\nLetra\r\n  "_s << u"    \r\nLetra\r\n  "_s;
        QTest::newRow("tabs") << u"a\tb\r\n\tC"_s << u"a\tb\r\n\tC"_s;
        // QTextDocument's own plain text turns U+00A0 into an ordinary blank; Text has to give the
        // character back as it was.
        QTest::newRow("no-break space")
            << u"Se\u00A0eu\r\nC\u00A0G"_s << u"Se\u00A0eu\r\nC\u00A0G"_s;
        QTest::newRow("escaped characters") << u"{a} \\b\\ }"_s << u"{a} \\b\\ }"_s;
        QTest::newRow("accents and symbols") << u"Ação € “aspas” ß"_s << u"Ação € “aspas” ß"_s;
        // The note lies above U+FFFF and takes two UTF-16 units, which must both survive the trip
        // through RTF.
        QTest::newRow("outside the basic plane") << u"Sol 🎵"_s << u"Sol 🎵"_s;
        QTest::newRow("pairs that name no key") << u"C7b5  Feb"_s << u"C7b5  Feb"_s;
        QTest::newRow("heading") << u"Letra\r\n    Refrão"_s << u"Letra\r\n    REFRÃO"_s;
        QTest::newRow("heading first") << u"    Coro: ação"_s << u"    CORO: AÇÃO"_s;
        QTest::newRow("percent") << u"50% 100%"_s << u"50 100"_s;
        QTest::newRow("pound sign") << u"C£D"_s << u"C\r\nD"_s;
        QTest::newRow("lone LF keeps its lines apart")
            << u"C  G\nLetra\nMais"_s << u"C  G\r\nLetra\r\nMais"_s;
        QTest::newRow("lone CR keeps its lines apart") << u"um\rdois"_s << u"um\r\ndois"_s;
    }
    void textRoundTrip() {
        QFETCH(QString, song);
        QFETCH(QString, text);
        RichTextBox box;
        box.setTextRTF(Formata_Cifra(song, 0, 0, true));
        QCOMPARE(box.Text(), text);
        RichTextBox again;
        // The second rendering uses another size and starts from the box's Text, yet is held to
        // the same expected value. "50% 100%" becomes "50 100" the first time and must then stay
        // "50 100".
        again.setTextRTF(Formata_Cifra(box.Text(), 0, -6, true));
        QCOMPARE(again.Text(), text);
    }

    // A sheet's headings show in capitals through their format and keep the stored letters; a
    // copy of the box's RTF keeps both.
    void sheetHeadingsKeepTheirLetters_data() {
        QTest::addColumn<QString>("song");
        QTest::addColumn<QString>("text");
        QTest::newRow("headings among chords") << u"    Estrofe\r\nC  G\r\nLetra\r\n    Final"_s
                                               << u"    Estrofe\r\nC  G\r\nLetra\r\n    Final"_s;
        QTest::newRow("accents, escapes, percent")
            << u"C\r\n    Refrão {x} \\ 50%"_s << u"C\r\n    Refrão {x} \\ 50"_s;
        // The unindented CODA reads as a chord line and is transposed by two semitones, C to D, D
        // to E and A to B, giving DOEB. The indented headings with the same letters must stay as
        // stored.
        QTest::newRow("same words as a lyric line")
            << u"    coda\r\nCODA\r\n    coda"_s << u"    coda\r\nDOEB\r\n    coda"_s;
        // The part after the LF has no indent of its own, so one heading is expected in the count,
        // though the box shows two lines.
        QTest::newRow("lone LF inside a heading")
            << u"    Fim\nde tudo\r\nC"_s << u"    Fim\r\nde tudo\r\nC"_s;
        // Both halves begin with four blanks, so the break made by the "£" leaves two headings.
        QTest::newRow("pound sign splits a heading")
            << u"    Um£    Dois"_s << u"    Um\r\n    Dois"_s;
        // The first CR ends the heading and the CR LF after it ends an empty line, so a blank line
        // appears between "Intro" and "C".
        QTest::newRow("lone CR ends a heading, another follows")
            << u"    Intro\r\r\nC\r\n    Final"_s << u"    Intro\r\n\r\nC\r\n    Final"_s;
        QTest::newRow("lone LF ends a heading, another follows")
            << u"    Intro\n\r\n    Final"_s << u"    Intro\r\n\r\n    Final"_s;
    }
    void sheetHeadingsKeepTheirLetters() {
        QFETCH(QString, song);
        QFETCH(QString, text);
        RichTextBox box;
        // Only the row with CODA is transposed; the others are rendered in their own key.
        const Sheet sheet = renderSheet(song, song.contains(u"CODA"_s) ? 2 : 0, 0, true);
        // The sheet's RTF must equal what Formata_Cifra returns for the same arguments, so both
        // ways of filling a box start from the same rendering.
        QCOMPARE(sheet.rtf, Formata_Cifra(song, song.contains(u"CODA"_s) ? 2 : 0, 0, true));
        box.setSheet(sheet);
        QCOMPARE(box.Text(), text);
        // Loading a sheet is not an edit: with an undo step left behind, Ctrl+Z could take the
        // sheet out of the box.
        QVERIFY(!box.document()->isUndoAvailable());
        QCOMPARE(box.SelStart(), 0);
        int headings = 0;
        for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
            // Four leading blanks mark a heading in these songs, which allows a count from the
            // document without asking the sheet.
            if (!block.text().startsWith(u"    "_s))
                continue;
            ++headings;
            const QTextCharFormat format = block.begin().fragment().charFormat();
            // AllUppercase changes how the letters are drawn and not the block's text, which is
            // how the box can show capitals while Text returns "Estrofe".
            QCOMPARE(format.fontCapitalization(), QFont::AllUppercase);
            QVERIFY(format.fontWeight() >= QFont::Bold);
        }
        // Compares the headings found in the document with the lines the sheet marks as headings,
        // so a heading lost or added while filling the box is noticed.
        QCOMPARE(headings, int(std::count_if(sheet.lines.cbegin(), sheet.lines.cend(),
                                             [](const SheetLine& line) { return line.heading; })));
        RichTextBox copy;
        copy.setTextRTF(box.TextRTF());
        QCOMPARE(copy.Text(), text);
        // Run has no field for capitalization, so equal runs do not prove that the headings'
        // capitals were copied; the loop below checks that.
        QCOMPARE(runsOf(*copy.document()), runsOf(*box.document()));
        for (QTextBlock block = copy.document()->begin(); block.isValid(); block = block.next())
            if (block.text().startsWith(u"    "_s))
                QCOMPARE(block.begin().fragment().charFormat().fontCapitalization(),
                         QFont::AllUppercase);
    }

    // A box in which the song is edited shows every "%" where the song has it and a "£" inside
    // its line: Text gives the song back byte for byte, also from a copy of its RTF, and what
    // is typed next to them is kept as typed.
    void editingSheetKeepsEveryCharacter_data() {
        QTest::addColumn<QString>("song");
        QTest::addColumn<QString>("text"); // the song, where the box cannot hold it as stored
        const QString alto = u"\"alto\" 50% \u00A3"
                             u"5\tfim"_s;
        QTest::newRow("percent and pound sign") << alto << alto;
        QTest::newRow("among chords and headings")
            << u"C%  G\u00A3"
               u"Am\r\n    Refr\u00E3o 100%\u00A3    fim\r\n%\r\n\u00A3\r\nLetra"_s
            << QString();
        QTest::newRow("lyric line first, chord line after a pound sign") << u"Um \u00A3"
                                                                            u"D  A\u00A3"_s
                                                                         << QString();
        QTest::newRow("only signs") << u"%\u00A3%"_s << QString();
        QTest::newRow("pound sign at both ends") << u"\u00A3"
                                                    u"C\u00A3"_s
                                                 << QString();
        QTest::newRow("escapes next to the signs") << u"{50%} \\\u00A3\\ %"_s << QString();
        // Without the "%", the CR and LF would form one line break. The box keeps it as one break
        // and shows the sign before it, so the song does not gain a line.
        QTest::newRow("percent inside a line break") << u"C\r%\nLetra"_s << u"C%\r\nLetra"_s;
        // No LF follows here, so the CR is a break of its own and the "%" opens the next line.
        QTest::newRow("percent after a lone CR in a chord line") << u"G\r%b"_s << u"G\r\n%b"_s;
        QTest::newRow("lone LF next to a percent")
            << u"    Fim %\nde tudo %\r\nC"_s << u"    Fim %\r\nde tudo %\r\nC"_s;
    }
    void editingSheetKeepsEveryCharacter() {
        QFETCH(QString, song);
        QFETCH(QString, text);
        // An empty text column stands for a song that comes back exactly as stored.
        if (text.isEmpty())
            text = song;
        RichTextBox box;
        box.setSheet(renderSheet(song, 0, -6, true), RichTextBox::SheetUse::Editing);
        QCOMPARE(box.Text(), text);
        QVERIFY(!box.document()->isUndoAvailable());
        // The box adds signs on top of the rendered sheet, but a freshly loaded song must not
        // count as changed by the user.
        QVERIFY(!box.document()->isModified());
        QCOMPARE(box.SelStart(), 0);
        RichTextBox copy;
        // The copy is filled through setTextRTF and gets no Sheet, so "%" and "£" have to be
        // present in the RTF as ordinary characters.
        copy.setTextRTF(box.TextRTF());
        QCOMPARE(copy.Text(), text);
        // Viewing, the box shows the sheet as rendered, its headings' letters as stored.
        RichTextBox viewing;
        viewing.setSheet(renderSheet(song, 0, -6, true));
        // The viewing text follows from the editing one: "%" disappears and each "£" turns into a
        // line break, so "50% £5" reads "50 ", a break, then "5".
        QCOMPARE(viewing.Text(), QString(text).remove(u'%').replace(u'\u00A3', u"\r\n"_s));
    }

    // Chord lines keep their look around the signs, transposed with the sheet.
    void editingSheetFormats() {
        RichTextBox box;
        box.setSheet(renderSheet(u"C%  Bb\u00A3Letra 50%"_s, 2, 0, true),
                     RichTextBox::SheetUse::Editing);
        QCOMPARE(box.Text(), u"D%  C\u00A3Letra 50%"_s);
        // Two runs within one line: the "£" keeps the chord format of the line it ends, and the
        // lyric format starts right after it.
        const QList<Run> expected = {{u"D%  C\u00A3"_s, true, chordColour, 17.0, true},
                                     {u"Letra 50%"_s, false, QColor(), 17.0, true}};
        QCOMPARE(runsOf(*box.document()), expected);
    }

    void typedNextToTheSigns() {
        RichTextBox box;
        box.setSheet(renderSheet(u"Cem% de amor\u00A3fim"_s, 0, 0, true),
                     RichTextBox::SheetUse::Editing);
        // Index 3 lies between "Cem" and "%", so Backspace removes the "m" and the "n" lands
        // directly before the sign.
        box.setSelStart(3);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, u"n"_s);
        QCOMPARE(box.Text(), u"Cen% de amor\u00A3fim"_s);
        // One past the "£" puts the caret between the sign and "fim"; the typed "o " must not move
        // or replace the sign.
        box.setSelStart(int(box.Text().indexOf(u'\u00A3')) + 1);
        QTest::keyClicks(&box, u"o "_s);
        QCOMPARE(box.Text(), u"Cen% de amor\u00A3o fim"_s);
    }

    void typedIntoTheEmptyLines_data() {
        // The empty paragraphs around a sheet become lines of the song once typed into: "Am"
        // before "Letra" gives "Am", a break and "Letra". In the empty song both paragraphs exist,
        // so typing into the last one leaves an empty line above it.
        QTest::addColumn<QString>("song");
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<QString>("text");
        QTest::newRow("first line") << u"Letra"_s << false << u"Am\r\nLetra"_s;
        QTest::newRow("last line") << u"Letra"_s << true << u"Letra\r\nAm"_s;
        QTest::newRow("last line after a chord line") << u"C"_s << true << u"C\r\nAm"_s;
        QTest::newRow("empty song") << QString() << true << u"\r\nAm"_s;
    }
    void typedIntoTheEmptyLines() {
        QFETCH(QString, song);
        QFETCH(bool, atEnd);
        QFETCH(QString, text);
        RichTextBox box;
        box.setTextRTF(Formata_Cifra(song, 0, 0, true));
        box.moveCursor(atEnd ? QTextCursor::End : QTextCursor::Start);
        QTest::keyClicks(&box, u"Am"_s);
        QCOMPARE(box.Text(), text);
        // Typed text takes the sheet's size, whichever empty line it went into.
        QTextCursor typed(box.document());
        // charFormat describes the character before the cursor. characterCount includes the final
        // paragraph mark, so the end lies at count - 1, and count - 2 falls between "A" and "m".
        // At the start, position 1 is that same spot.
        typed.setPosition(atEnd ? box.document()->characterCount() - 2 : 1);
        QCOMPARE(typed.charFormat().font().pointSizeF(), 17.0);
        RichTextBox again;
        // The text with the typed line is rendered as a new song, which must hold that line too.
        again.setTextRTF(Formata_Cifra(box.Text(), 0, 0, true));
        QCOMPARE(again.Text(), text);
        // Typed away again, the line is still the user's.
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClick(&box, Qt::Key_Backspace);
        // The emptied line still counts, so its break remains: "Letra" with the last line used
        // reads as "Letra" and CR LF, where the untouched sheet gave plain "Letra".
        QCOMPARE(box.Text(), atEnd ? song + u"\r\n"_s : u"\r\n"_s + song);
    }

    void typedLineBreak() {
        RichTextBox box;
        box.setTextRTF(Formata_Cifra(u"Um\r\nDois"_s, 0, 0, true));
        // Index 2 is the end of "Um", so Enter opens a new line between the two existing ones.
        box.setSelStart(2);
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClicks(&box, u"x"_s);
        QCOMPARE(box.Text(), u"Um\r\nx\r\nDois"_s);
    }

    // Shift+Enter breaks the line as Enter does: Text, SelStart and the stored text agree.
    void typedSoftBreak() {
        RichTextBox box;
        box.setTextRTF(Formata_Cifra(u"Um\r\nDois"_s, 0, 0, true));
        box.setSelStart(1);
        // QTextEdit answers Shift+Enter with a U+2028 inside the paragraph, a single character
        // where Text counts CR LF as two.
        QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(box.Text(), u"U\r\nm\r\nDois"_s);
        // "U" and CR LF make three characters before the caret; after the "x" it stands at 4.
        QCOMPARE(box.SelStart(), 3);
        QTest::keyClicks(&box, u"x"_s);
        QCOMPARE(box.Text(), u"U\r\nxm\r\nDois"_s);
        QCOMPARE(box.SelStart(), 4);
        QVERIFY(!box.Text().contains(QChar::LineSeparator));
    }

    // A paste inserts plain text in the typing format; every break is a line break and the
    // blanks stay as they are.
    void pasteIsPlainText_data() {
        // Each paste lands after "Let" in "Letra", so the expected texts begin with "Let" and end
        // with "ra". No-break blanks from a page come out as ordinary blanks, unlike those that a
        // song already holds.
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("plain"); // "" for a page that offers HTML only
        QTest::addColumn<QString>("text");
        QTest::newRow("page with soft breaks")
            << u"<b style='color:red'>Am&nbsp;&nbsp;G</b><br>Letra"_s
            << u"Am\u00A0\u00A0G\u2028Letra"_s << u"LetAm  G\r\nLetrara"_s;
        QTest::newRow("HTML only")
            << u"<p><b>C</b>&nbsp;&nbsp;&nbsp;G<br>Lá</p>"_s << QString() << u"LetC   G\r\nLára"_s;
        QTest::newRow("plain lines") << QString() << u"C  G\r\nUm\rDois\nTrês\u2029Fim"_s
                                     << u"LetC  G\r\nUm\r\nDois\r\nTrês\r\nFimra"_s;
        QTest::newRow("blanks kept") << QString() << u"  E    B/D#  "_s << u"Let  E    B/D#  ra"_s;
        // A vertical tab counts as a line break, so two in a row leave an empty line between
        // "Letra" and "Fim".
        QTest::newRow("word processor line break")
            << QString() << u"C  G\vLetra\v\vFim"_s << u"LetC  G\r\nLetra\r\n\r\nFimra"_s;
    }
    void pasteIsPlainText() {
        QFETCH(QString, html);
        QFETCH(QString, plain);
        QFETCH(QString, text);
        RichTextBox box;
        box.setTextRTF(Formata_Cifra(u"Letra"_s, 0, 0, true));
        box.setSelStart(3);
        auto* data = new QMimeData;
        if (!html.isEmpty())
            data->setHtml(html);
        if (!plain.isEmpty())
            data->setText(plain);
        // The clipboard takes ownership of the data, so it is not deleted here.
        QApplication::clipboard()->setMimeData(data);
        box.paste();
        QCOMPARE(box.Text(), text);
        // Checks every run, pasted or not: the red and bold of the first page must not come in,
        // and the pasted text takes the sheet's lyric format.
        for (const Run& run : runsOf(*box.document())) {
            QVERIFY(!run.bold);
            QCOMPARE(run.colour, QColor());
            QCOMPARE(run.points, 17.0);
            QVERIFY(run.fixedPitch);
        }
        // A read-only box (the viewer outside edit state) takes no paste.
        box.setReadOnly(true);
        box.paste();
        QCOMPARE(box.Text(), text);
    }

    // \line read from RTF ends a line; a soft break written by the writer reads back as one.
    void rtfLineBreaks() {
        RichTextBox read;
        read.setTextRTF(u"{\\rtf1 a\\line b\\par c}"_s);
        QCOMPARE(read.Text(), u"a\r\nb\r\nc"_s);
        // The \line makes a paragraph of its own, like \par; a soft break kept inside one
        // paragraph would give a count of 2.
        QCOMPARE(read.document()->blockCount(), 3);

        RichTextBox written;
        written.setTextRTF(Formata_Cifra(u"Letra"_s, 0, 0, true));
        QTextCursor cursor(written.document());
        cursor.movePosition(QTextCursor::End);
        // Inserting through a cursor bypasses the box's key and paste handling, which leaves a
        // real U+2028 in the document for the writer to meet.
        cursor.insertText(u"um\u2028dois"_s);
        const QString rtf = written.TextRTF();
        QVERIFY(rtf.contains(u"um\\line dois"_s));
        RichTextBox again;
        again.setTextRTF(rtf);
        QCOMPARE(again.Text(), u"Letra\r\num\r\ndois"_s);
    }

    void textSetAndRead_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("lines") << u"a\r\n\r\nb\r\n"_s << u"a\r\n\r\nb\r\n"_s;
        QTest::newRow("no-break space") << u"x\u00A0y"_s << u"x\u00A0y"_s;
        QTest::newRow("lone breaks become line breaks") << u"a\nb\rc"_s << u"a\r\nb\r\nc"_s;
        QTest::newRow("soft breaks become line breaks") << u"a\u2028b\u2029c"_s << u"a\r\nb\r\nc"_s;
    }
    void textSetAndRead() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        RichTextBox box;
        // The sheet loaded first sets the format that setText is then expected to keep: 17 points,
        // fixed pitch, not bold.
        box.setTextRTF(Formata_Cifra(u"Letra"_s, 0, 0, true));
        box.setText(text);
        QCOMPARE(box.Text(), expected);
        for (const Run& run : runsOf(*box.document())) {
            QVERIFY(!run.bold);
            QVERIFY(run.fixedPitch);
            QCOMPARE(run.points, 17.0);
        }
    }

    // TextRTF read from one box and set into another shows the same text and formats.
    void rtfCopiedBoxToBox_data() {
        QTest::addColumn<QString>("song");
        QTest::addColumn<QString>("typed"); // typed at the end of the first box
        QTest::newRow("song") << u"Am7  G/B\r\nQuero cantar\r\n    Refrão"_s << QString();
        QTest::newRow("lyric first") << u"Letra {x} \\ 50%\r\nC  G"_s << QString();
        QTest::newRow("empty first line") << u"\r\nLetra"_s << QString();
        QTest::newRow("empty song") << QString() << QString();
        QTest::newRow("characters to escape") << u"Ação\tß € 🎵 \u00A0 “”"_s << QString();
        QTest::newRow("typed into the last line") << u"Letra"_s << u"fim"_s;
        QTest::newRow("typed line break at the end") << u"Letra"_s << u"fim\n"_s;
    }
    void rtfCopiedBoxToBox() {
        QFETCH(QString, song);
        QFETCH(QString, typed);
        RichTextBox first;
        // Three semitones up and size step 2, so the copy has to carry 18 points and transposed
        // chords, not just default values.
        first.setTextRTF(Formata_Cifra(song, 3, 2, true));
        first.moveCursor(QTextCursor::End);
        for (const QChar c : typed) {
            // A line feed in the typed column is sent as the Enter key, so the break is made by
            // the box's own key handling.
            if (c == u'\n')
                QTest::keyClick(&first, Qt::Key_Return);
            else
                QTest::keyClicks(&first, QString(c));
        }
        RichTextBox second;
        second.setTextRTF(first.TextRTF());
        QCOMPARE(second.Text(), first.Text());
        QCOMPARE(runsOf(*second.document()), runsOf(*first.document()));
        RichTextBox third;
        third.setTextRTF(second.TextRTF());
        QCOMPARE(third.Text(), first.Text());
        // The RTF of the second and third boxes must be identical: once the reader has taken in
        // the writer's output, another copy changes nothing.
        QCOMPARE(third.TextRTF(), second.TextRTF());
    }

    void plainTextCopiedAsRtf() {
        RichTextBox first;
        first.setTextRTF(Formata_Cifra(u"Letra"_s, 0, 0, true));
        // With setText the trailing empty line is part of the text, not a sheet's closing
        // paragraph. The RTF has to keep the two apart, or the copy would read "a".
        first.setText(u"a\r\n"_s);
        RichTextBox second;
        second.setTextRTF(first.TextRTF());
        QCOMPARE(second.Text(), u"a\r\n"_s);
    }

    // What the reader takes from RTF that other writers produce.
    void readsRtf_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("text");
        // Of the five blanks after \b, the first ends the control word and the other four are
        // text.
        QTest::newRow("one blank is the delimiter")
            << u"{\\rtf1 x\\par \\cf1\\b     \\cf0\\b0}"_s << u"x\r\n    "_s;
        QTest::newRow("raw CR LF is ignored") << u"{\\rtf1 a\r\nb\r\n\\par c}"_s << u"ab\r\nc"_s;
        QTest::newRow("backslash before CR LF ends one paragraph")
            << u"{\\rtf1 a\\\r\nb}"_s << u"a\r\nb"_s;
        // A CR LF pair is skipped as mere line wrapping of the RTF source, while a CR or LF alone
        // ends a line. So "a" and "b" join, and "c" and "d" stand on lines of their own.
        QTest::newRow("lone CR and LF end their line")
            << u"{\\rtf1 a\r\nb\rc\nd}"_s << u"ab\r\nc\r\nd"_s;
        // The bytes are read in Windows-1252, where E9 is "é" and 80 is the euro sign; in Latin-1,
        // 80 would be a control character.
        QTest::newRow("code page escape") << u"{\\rtf1 caf\\'e9 \\'80!}"_s << u"café €!"_s;
        QTest::newRow("unicode with its stand-in")
            << u"{\\rtf1\\uc1 a\\u8220?b\\u-10180?\\u-8267?}"_s << u"a“b🎵"_s;
        QTest::newRow("two stand-ins") << u"{\\rtf1\\uc2 \\u233\\'65\\'65z}"_s << u"éz"_s;
        QTest::newRow("escaped symbols")
            << u"{\\rtf1 \\\\ \\{ \\} a\\~b}"_s << u"\\ { } a\u00A0b"_s;
        QTest::newRow("tabs and line") << u"{\\rtf1 a\\tab b}"_s << u"a\tb"_s;
        QTest::newRow("soft breaks end their line")
            << u"{\\rtf1 a\u2028b\\u8232?c\u2029d}"_s << u"a\r\nb\r\nc\r\nd"_s;
        QTest::newRow("ignorable destinations skipped")
            << u"{\\rtf1{\\*\\generator Writer 1.0;}{\\stylesheet{\\s0 Normal;}}x}"_s << u"x"_s;
        QTest::newRow("font and colour tables are no text")
            << u"{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}y}"_s << u"y"_s;
        QTest::newRow("text after the closing brace") << u"{\\rtf1 z}\r\nlixo"_s << u"z"_s;
    }
    void readsRtf() {
        QFETCH(QString, rtf);
        QFETCH(QString, text);
        RichTextBox box;
        box.setTextRTF(rtf);
        QCOMPARE(box.Text(), text);
    }

    void colourZeroIsTheDefault() {
        RichTextBox box;
        box.setTextRTF(
            u"{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\cf1 a\\cf0 b\\cf1\\b c\\plain d}"_s);
        // The four letters must give four runs: \cf0 clears the red for "b" without setting
        // another colour, and \plain clears both the red and the bold for "d".
        const QList<Run> runs = runsOf(*box.document());
        QCOMPARE(runs.size(), 4);
        QCOMPARE(runs[0].colour, QColor(255, 0, 0));
        QCOMPARE(runs[1].colour, QColor());
        QCOMPARE(runs[2].colour, QColor(255, 0, 0));
        QVERIFY(runs[2].bold);
        QCOMPARE(runs[3].colour, QColor());
        QVERIFY(!runs[3].bold);
    }

    void selStartRoundTrip_data() {
        QTest::addColumn<QString>("song");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("lineAtCaret");
        QTest::addColumn<int>("column");
        // "Letra" starts the sheet after the empty first paragraph.
        QTest::newRow("start") << u"Letra\r\nC  G\r\nFim"_s << 0 << u"Letra"_s << 0;
        QTest::newRow("inside line 0") << u"Letra\r\nC  G\r\nFim"_s << 3 << u"Letra"_s << 3;
        // "Letra" has five characters and its CR LF two, so index 7 starts the second line. That
        // line ends at 11, its break at 13, and index 14 is column 1 of "Fim".
        QTest::newRow("line break counts two") << u"Letra\r\nC  G\r\nFim"_s << 7 << u"C  G"_s << 0;
        QTest::newRow("third line") << u"Letra\r\nC  G\r\nFim"_s << 14 << u"Fim"_s << 1;
        QTest::newRow("end") << u"Letra\r\nC  G\r\nFim"_s << 16 << u"Fim"_s << 3;
        // No empty paragraph precedes a chord line, so the mapping between index and document
        // position differs from the rows above: "C" and CR LF take 3, and 4 is column 1.
        QTest::newRow("chord line first") << u"C\r\nLetra"_s << 4 << u"Letra"_s << 1;
    }
    void selStartRoundTrip() {
        QFETCH(QString, song);
        QFETCH(int, index);
        QFETCH(QString, lineAtCaret);
        QFETCH(int, column);
        RichTextBox box;
        box.setTextRTF(Formata_Cifra(song, 0, 0, true));
        box.setSelStart(index);
        QCOMPARE(box.SelStart(), index);
        QCOMPARE(box.textCursor().block().text(), lineAtCaret);
        QCOMPARE(box.textCursor().positionInBlock(), column);
    }

    void selStartBeyondTheEndIsTheEnd() {
        RichTextBox box;
        box.setTextRTF(Formata_Cifra(u"Um\r\nDois"_s, 0, 0, true));
        // An index past the end stops at the end of Text, here 8: two letters, the break counted
        // as two, and four letters.
        box.setSelStart(100);
        QCOMPARE(box.SelStart(), box.Text().size());
        box.moveCursor(QTextCursor::End); // into the empty last line, left out of Text
        QCOMPARE(box.SelStart(), box.Text().size());
        box.moveCursor(QTextCursor::Start); // the empty first paragraph
        QCOMPARE(box.SelStart(), 0);
    }

    void selStartScrolls_data() {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown box") << true;
        QTest::newRow("never shown") << false;
    }
    void selStartScrolls() {
        QFETCH(bool, shown);
        RichTextBox box;
        box.resize(300, 200);
        if (shown) {
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
        }
        box.setTextRTF(Formata_Cifra(sampleSong(120), 0, 0, true));
        // Guards the checks below: if the song fitted the box, the top and the bottom would be the
        // same position and prove nothing.
        QVERIFY(box.maximumThumb() > 0);
        QCOMPARE(box.thumb(), 0);
        box.setSelStart(int(box.Text().size()));
        // The sheet's empty last line lies below the caret, yet moving to the end of Text has to
        // scroll all the way down.
        QCOMPARE(box.thumb(), box.maximumThumb());
        QCOMPARE(box.SelStart(), box.Text().size());
        box.setSelStart(0);
        QCOMPARE(box.thumb(), 0);
        QCOMPARE(box.SelStart(), 0);
    }

    void largestPositionOnANeverShownBox() {
        RichTextBox box;
        box.resize(300, 200);
        box.setTextRTF(Formata_Cifra(sampleSong(120), 0, 0, true));
        const int largest = box.maximumThumb();
        QVERIFY(largest > 0);
        // Read straight from the scroll bar after maximumThumb, to show that both agree before the
        // box has been on screen.
        QCOMPARE(box.verticalScrollBar()->maximum(), largest);
        box.setThumb(largest / 2);
        QCOMPARE(box.thumb(), largest / 2);
        // A position past the end is held at the largest one.
        box.setThumb(largest + 500);
        QCOMPARE(box.thumb(), largest);
        // A bigger font makes the document longer at once.
        box.setTextRTF(Formata_Cifra(sampleSong(120), 0, 16, true));
        QVERIFY(box.maximumThumb() > largest);
        // Loading a new sheet returns to the top, although the box was at the bottom of the
        // previous one.
        QCOMPARE(box.thumb(), 0);
    }

    // Laid out at the box's size: the same largest position as the box gets once shown, also
    // for a box inside a window that has not been shown.
    void neverShownMatchesShown() {
        const QString rtf = Formata_Cifra(sampleSong(90), 0, 0, true);
        QWidget window;
        window.resize(500, 400);
        auto* inside = new RichTextBox(&window);
        inside->setGeometry(10, 10, 320, 240);
        inside->setTextRTF(rtf);
        const int neverShown = inside->maximumThumb();
        QVERIFY(neverShown > 0);

        RichTextBox alone;
        alone.resize(320, 240);
        alone.setTextRTF(rtf);
        // A box without a parent and one inside a window, both 320 by 240, must wrap and measure
        // the song alike.
        QCOMPARE(alone.maximumThumb(), neverShown);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Showing the window must not shift the range, or a position set beforehand would point at
        // another part of the song.
        QCOMPARE(inside->maximumThumb(), neverShown);
    }

    void shortDocumentHasLargestPositionZero() {
        RichTextBox box;
        box.resize(300, 400);
        box.setTextRTF(Formata_Cifra(u"C  G\r\nLetra"_s, 0, 0, true));
        QCOMPARE(box.maximumThumb(), 0);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.maximumThumb(), 0);
    }

    void backColor_data() {
        QTest::addColumn<unsigned int>("bbggrr");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("edit state grey") << 0xC0C0C0u << QColor(192, 192, 192);
        QTest::newRow("white") << 0xFFFFFFu << QColor(255, 255, 255);
        // The low byte is red, so 0x0000FF is pure red and not blue. The grey and white rows have
        // three equal bytes and would pass with the order reversed.
        QTest::newRow("byte order") << 0x0000FFu << QColor(255, 0, 0);
    }
    void backColor() {
        QFETCH(unsigned int, bbggrr);
        QFETCH(QColor, colour);
        RichTextBox box;
        box.setBackColor(bbggrr);
        // The colour is read from the viewport, the widget that paints the area behind the text.
        QCOMPARE(box.viewport()->palette().color(QPalette::Base), colour);
    }

    void twipsGeometry() {
        RichTextBox box;
        box.setTwipsGeometry(150, 300, 4500, 3000);
        // A pixel is 15 twips here: 150 / 15 = 10, 300 / 15 = 20, 4500 / 15 = 300 and 3000 / 15 =
        // 200. With multiples of 15, the getters below can return the exact twips.
        QCOMPARE(box.geometry(), QRect(10, 20, 300, 200));
        QCOMPARE(box.twipsLeft(), 150);
        QCOMPARE(box.twipsTop(), 300);
        QCOMPARE(box.twipsWidth(), 4500);
        QCOMPARE(box.twipsHeight(), 3000);
    }

    void gotFocusCarriesTheIndex() {
        QWidget window;
        auto* one = new RichTextBox(&window);
        auto* two = new RichTextBox(&window);
        one->Index = 1;
        two->Index = 2;
        two->move(0, 200);
        window.show();
        // Keyboard focus reaches a widget once its window is active, so without this wait setFocus
        // might send no focus event.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy spy(two, &RichTextBox::gotFocus);
        two->setFocus();
        QTRY_COMPARE(spy.size(), 1);
        // The signal's first argument is the box's own Index, by which a receiver shared by
        // several boxes can tell them apart.
        QCOMPARE(spy.at(0).at(0).toInt(), 2);
    }
};

QTEST_MAIN(TestRichTextBox)
#include "tst_rich_text_box.moc"
