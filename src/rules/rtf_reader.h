// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plain text out of an RTF document. Written by hand: no well-kept C++ library reads RTF, and
// the grade log needs only its text. Formatting is dropped; what common editors write for text
// is understood: code-page bytes (\'hh, Shift-JIS under \ansicpg932 or a \fcharset128 font),
// \uN with its \ucN fallback, \par, \line, \tab, table cells and rows (a tab ends each cell, a
// line break each row), escaped \ { }, and the destinations that hold no text (font and colour
// tables, style sheets, document info, pictures, \*\... groups, \bin). A UTF-8 byte-order mark
// before the document is skipped.
// The reader runs in one pass over the bytes and never fails on damaged RTF: it reads what it
// can. Only input that is not RTF at all is refused.

#include <QByteArray>
#include <QString>

namespace rules {

struct RtfText {
    bool isRtf = false;  // false: the bytes do not start an RTF document; text is empty
    QString text;        // line breaks are LF
};

// A \par that ends the document closes its last paragraph and adds no empty line, as
// rich-text editors read their own files back.
RtfText readRtf(const QByteArray& bytes);

}  // namespace rules
