#pragma once
// Writes a QTextDocument as RTF that the reader (rtf_reader.h) loads again: the paragraphs with
// their bold, capitals, colour and size, in the sheet's one font.
#include <QString>

class QTextDocument;

struct RtfLayout {
    // Write the first paragraph as the renderer's empty first paragraph (a bare \par).
    bool leadingPad = false;
    // Add an empty last paragraph, so that a reader leaves it out and keeps the one before it.
    bool extraTrailingPad = false;
};

QString writeRtf(const QTextDocument& document, RtfLayout layout);
