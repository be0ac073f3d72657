#pragma once
// The rich-text box that shows a song sheet: a QTextEdit that reads the RTF the renderer writes
// (and its own), gives its content back as RTF and as plain text with CR LF line breaks, and
// offers the caret, scroll and geometry operations the windows use.
#include <QString>
#include <QTextEdit>

struct Sheet;
struct SheetLine;

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // Replaces the content with the RTF document; the layout is done at once, at the box's size.
    void setTextRTF(const QString& rtf);
    // Shows a rendered sheet; its headings keep their letters as stored and show in capitals
    // through their format, so that Text gives them back as stored and typing into them as typed.
    // A box in which the song is edited also shows every "%" where the song has it and a "£" of
    // the song inside its line, not as a line break, so that Text gives back every character
    // that was not changed (the sheet must show its chord lines).
    enum class SheetUse { Viewing, Editing };
    void setSheet(const Sheet& sheet, SheetUse use = SheetUse::Viewing);
    QString TextRTF() const;
    // The content as plain text, lines joined by CR LF, every character kept.
    QString Text() const;
    // "" empties the box, and text typed into it then takes the box's own font.
    void setText(const QString& text);

    // The caret as an index into Text (a line break counts two); setting it scrolls the caret
    // into view.
    int SelStart() const;
    void setSelStart(int position);

    void setBackColor(unsigned int bbggrr);

    // The vertical scroll position in pixels, and its largest value.
    int thumb() const;
    void setThumb(int position);
    int maximumThumb() const;

    QString Tag;
    int Index = 0;

    void setTwipsGeometry(int left, int top, int width, int height);
    int twipsLeft() const;
    int twipsTop() const;
    int twipsWidth() const;
    int twipsHeight() const;

signals:
    void gotFocus(int index);

protected:
    void focusInEvent(QFocusEvent* event) override;
    // A song line ends with a line break: Shift+Enter breaks the line as Enter does, and a paste
    // inserts plain text whose every kind of break is a line break (blanks kept as they are, for
    // the chords' alignment).
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void layOutNow() const;
    void keepStoredLines(const QList<SheetLine>& lines, SheetUse use);
    void forgetEmptyPads();

    // The renderer's empty first paragraph and empty last line are left out of Text while they
    // stay empty.
    bool m_leadingPad = false;
    bool m_trailingPad = false;
};
