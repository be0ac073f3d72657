#include "sheet/rich_text_box.h"

#include "platform/colour.h"
#include "platform/guard.h"
#include "platform/units.h"
#include "sheet/formata_cifra.h"
#include "sheet/rtf_reader.h"
#include "sheet/rtf_writer.h"
#include "sheet/sheet_format.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

using namespace Qt::Literals::StringLiterals;

namespace {

bool isEmptyBlock(const QTextBlock& block) {
    return block.length() == 1;
}

// The blocks that Text holds: the renderer's empty first paragraph and empty last line are left
// out while they are empty.
struct Shown {
    QTextBlock first;
    QTextBlock last;
};

Shown shownBlocks(const QTextDocument& document, bool leadingPad, bool trailingPad) {
    Shown shown{document.firstBlock(), document.lastBlock()};
    if (leadingPad && document.blockCount() > 1 && isEmptyBlock(shown.first))
        shown.first = shown.first.next();
    if (trailingPad && shown.last.blockNumber() > shown.first.blockNumber() &&
        isEmptyBlock(shown.last))
        shown.last = shown.last.previous();
    return shown;
}

bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Splits plain text at CR LF, and at a CR, an LF or a soft break on its own.
QStringList plainLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!isLineBreak(c))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    connect(document(), &QTextDocument::contentsChanged, this,
            guard([this] { forgetEmptyPads(); }));
}

void RichTextBox::setTextRTF(const QString& rtf) {
    const bool undo = isUndoRedoEnabled();
    setUndoRedoEnabled(false);
    const RtfContent content = readRtf(rtf, *document());
    setUndoRedoEnabled(undo);
    m_leadingPad = content.leadingPad;
    m_trailingPad = content.trailingPad;
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
    layOutNow();
    verticalScrollBar()->setValue(0);
}

void RichTextBox::setSheet(const Sheet& sheet, SheetUse use) {
    setTextRTF(sheet.rtf);
    const bool undo = isUndoRedoEnabled();
    setUndoRedoEnabled(false);
    keepStoredLines(sheet.lines, use);
    setUndoRedoEnabled(undo);
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
    layOutNow();
    verticalScrollBar()->setValue(0);
}

namespace {

QTextCharFormat firstFormat(const QTextBlock& block) {
    return block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
}

// Replaces a paragraph's text in the format of its first character; a heading's shows in
// capitals.
void replaceText(QTextCursor& cursor, const QTextBlock& block, const QString& text, bool heading) {
    QTextCharFormat format = firstFormat(block);
    cursor.setPosition(block.position());
    if (heading) {
        format.setFontCapitalization(QFont::AllUppercase);
        cursor.setBlockCharFormat(format);
    }
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    cursor.insertText(text, format);
}

} // namespace

// The sheet's lines follow one another in its paragraphs (after the empty first one that a
// lyric line 0 brings), one paragraph per piece of a line that the reader ended at a lone CR or
// LF. Each paragraph is checked against the text the sheet shows before its text is replaced.
void RichTextBox::keepStoredLines(const QList<SheetLine>& lines, SheetUse use) {
    const bool editing = use == SheetUse::Editing;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    QTextBlock block = document()->firstBlock();
    if (m_leadingPad)
        block = block.next();
    std::vector<int> pounds; // the paragraphs that end at a "£" of the song
    for (const SheetLine& line : lines) {
        // Viewing, only a heading's letters change; its "%" signs stay deleted.
        QString kept = line.stored;
        if (!editing && line.heading)
            kept.remove(u'%');
        else if (!editing)
            kept = line.shown;
        const QStringList shownPieces = plainLines(line.shown);
        const QStringList keptPieces = plainLines(kept);
        if (keptPieces.size() != shownPieces.size())
            break;
        bool matches = true;
        for (qsizetype piece = 0; piece < shownPieces.size(); ++piece) {
            if (!block.isValid() || block.text() != shownPieces[piece]) {
                matches = false; // not the sheet these lines came with
                break;
            }
            if (line.heading || keptPieces[piece] != shownPieces[piece])
                replaceText(cursor, block, keptPieces[piece], line.heading);
            if (piece + 1 == shownPieces.size() && editing && line.endsAtPound)
                pounds.push_back(block.blockNumber());
            block = block.next();
        }
        if (!matches)
            break;
    }
    // From the last to the first, so that the paragraph numbers before each join stay valid.
    for (auto number = pounds.rbegin(); number != pounds.rend(); ++number) {
        const QTextBlock ending = document()->findBlockByNumber(*number);
        if (!ending.next().isValid())
            continue;
        cursor.setPosition(ending.position() + ending.length() - 1);
        cursor.insertText(u"\u00A3"_s);
        cursor.deleteChar(); // the next line goes on in this paragraph
    }
    cursor.endEditBlock();
}

QString RichTextBox::TextRTF() const {
    const QTextDocument& doc = *document();
    const Shown shown = shownBlocks(doc, m_leadingPad, m_trailingPad);
    RtfLayout layout;
    layout.leadingPad = shown.first.blockNumber() == 1;
    // A reader leaves out an empty last paragraph that follows another; when that paragraph is
    // part of Text, one more is written for the reader to leave out.
    const QTextBlock last = doc.lastBlock();
    const bool readerDropsLast =
        isEmptyBlock(last) && last.blockNumber() > shown.first.blockNumber();
    layout.extraTrailingPad = readerDropsLast && shown.last == last;
    return writeRtf(doc, layout);
}

QString RichTextBox::Text() const {
    const Shown shown = shownBlocks(*document(), m_leadingPad, m_trailingPad);
    QString text;
    text.reserve(document()->characterCount() + document()->blockCount());
    for (QTextBlock block = shown.first; block.isValid(); block = block.next()) {
        if (block != shown.first)
            text.append(u"\r\n");
        text.append(block.text());
        if (block == shown.last)
            break;
    }
    return text;
}

void RichTextBox::setText(const QString& text) {
    // Emptied, the box types in its own font again (a sheet read into it set the sheet's font).
    QTextCharFormat format;
    if (text.isEmpty()) {
        document()->setDefaultFont(font());
        format.setFont(font());
    } else {
        const int halfPoints = qMax(2, qRound(document()->defaultFont().pointSizeF() * 2));
        format = sheetFormat(halfPoints, false);
    }
    const bool undo = isUndoRedoEnabled();
    setUndoRedoEnabled(false);
    document()->clear();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.setBlockCharFormat(format);
    bool first = true;
    for (const QString& line : plainLines(text)) {
        if (!first)
            cursor.insertBlock(QTextBlockFormat(), format);
        first = false;
        cursor.insertText(line, format);
    }
    cursor.endEditBlock();
    setUndoRedoEnabled(undo);
    m_leadingPad = false;
    m_trailingPad = false;
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
    layOutNow();
}

int RichTextBox::SelStart() const {
    const Shown shown = shownBlocks(*document(), m_leadingPad, m_trailingPad);
    const int position = textCursor().selectionStart();
    const QTextBlock caretBlock = document()->findBlock(position);
    if (caretBlock.blockNumber() < shown.first.blockNumber())
        return 0;
    int index = 0;
    for (QTextBlock block = shown.first; block.isValid(); block = block.next()) {
        if (block == caretBlock)
            return index + position - block.position();
        if (block == shown.last)
            return index + block.length() -
                   1; // in the left-out last line: behind the last character
        index += block.length() - 1 + 2;
    }
    return index;
}

void RichTextBox::setSelStart(int position) {
    layOutNow();
    const Shown shown = shownBlocks(*document(), m_leadingPad, m_trailingPad);
    int index = 0;
    int target = shown.last.position() + shown.last.length() - 1;
    QTextBlock caretBlock = shown.last;
    for (QTextBlock block = shown.first; block.isValid(); block = block.next()) {
        const int length = block.length() - 1;
        if (position <= index + length) {
            target = block.position() + qMax(0, position - index);
            caretBlock = block;
            break;
        }
        if (position == index + length + 1) { // between CR and LF: the end of the line
            target = block.position() + length;
            caretBlock = block;
            break;
        }
        if (block == shown.last)
            break;
        index += length + 2;
    }
    QTextCursor cursor = textCursor();
    cursor.setPosition(target);
    setTextCursor(cursor);
    ensureCursorVisible();
    // The lines left out of Text still show above the first line and below the last one.
    QScrollBar* bar = verticalScrollBar();
    const QRect caret = cursorRect();
    if (caretBlock == shown.first &&
        caret.bottom() + bar->value() - bar->minimum() < viewport()->height())
        bar->setValue(bar->minimum());
    if (caretBlock == shown.last && caret.top() + bar->value() - bar->maximum() >= 0)
        bar->setValue(bar->maximum());
}

void RichTextBox::setBackColor(unsigned int bbggrr) {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, windowsColour(bbggrr));
    setPalette(colours);
}

int RichTextBox::thumb() const {
    return verticalScrollBar()->value();
}

void RichTextBox::setThumb(int position) {
    layOutNow();
    verticalScrollBar()->setValue(position);
}

int RichTextBox::maximumThumb() const {
    layOutNow();
    return verticalScrollBar()->maximum();
}

void RichTextBox::setTwipsGeometry(int left, int top, int width, int height) {
    setGeometry(twipsRect(left, top, width, height));
}

int RichTextBox::twipsLeft() const {
    return pixelsToTwips(x());
}
int RichTextBox::twipsTop() const {
    return pixelsToTwips(y());
}
int RichTextBox::twipsWidth() const {
    return pixelsToTwips(width());
}
int RichTextBox::twipsHeight() const {
    return pixelsToTwips(height());
}

void RichTextBox::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly() && event->matches(QKeySequence::InsertLineSeparator)) {
        QTextCursor cursor = textCursor();
        cursor.insertBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly() || !source)
        return;
    QString text = source->hasText() ? source->text()
                   : source->hasHtml()
                       ? QTextDocumentFragment::fromHtml(source->html()).toPlainText()
                       : QString();
    if (text.isEmpty())
        return;
    text.replace(u"\r\n"_s, u"\n"_s);
    for (QChar& c : text) {
        // A vertical tab is the line break word processors put on the clipboard.
        if (isLineBreak(c) || c == u'\v')
            c = u'\n'; // insertText makes a paragraph of each
        else if (c == QChar::Nbsp)
            c = u' '; // pages align chords with no-break spaces: they are the song's blanks
    }
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void RichTextBox::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    emit gotFocus(Index);
}

// A box that is not shown gets its resize events only when it is shown; the scroll range would
// stay unknown until then. Laying the document out at the box's size now gives it at once.
void RichTextBox::layOutNow() const {
    auto* self = const_cast<RichTextBox*>(this);
    if (!isVisible()) {
        QResizeEvent box(size(), size());
        QCoreApplication::sendEvent(self, &box);
        QResizeEvent port(viewport()->size(), QSize());
        QCoreApplication::sendEvent(viewport(), &port);
    }
    document()->documentLayout()->documentSize(); // finishes a lazy layout
}

void RichTextBox::forgetEmptyPads() {
    // Once the user has typed into the empty first or last line, it is part of Text.
    if (m_leadingPad && !isEmptyBlock(document()->firstBlock()))
        m_leadingPad = false;
    if (m_trailingPad && !isEmptyBlock(document()->lastBlock()))
        m_trailingPad = false;
}
