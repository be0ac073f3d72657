#pragma once
// Reads an RTF document into a QTextDocument: the font and colour tables, paragraphs, bold,
// capitals, colour and size, tabs, line breaks (\line ends a paragraph as \par does), the escaped
// characters,
// \'hh (code page 1252) and \uN. Every run is set in the sheet's monospaced font; other
// destinations are skipped.
#include <QStringView>

class QTextDocument;

struct RtfContent {
    // The first paragraph ended before any text or character formatting: the renderer's empty
    // first paragraph.
    bool leadingPad = false;
    // The last paragraph, after at least one other, holds nothing: the renderer's empty last line.
    bool trailingPad = false;
};

// Replaces the document's content.
RtfContent readRtf(QStringView rtf, QTextDocument& document);
