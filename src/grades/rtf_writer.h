#pragma once
// An RTF document from plain text. Written by hand: no well-kept C++ library writes RTF, and the
// grade log needs only plain paragraphs.

#include <QByteArray>
#include <QString>

namespace grades {

// One paragraph per LF-separated line; \ { } escaped; tabs as \tab. Every character outside
// ASCII is written as \uN (characters beyond U+FFFF as a surrogate pair) followed by its
// Shift-JIS bytes as the fallback for code-page-932 readers, or '?' where Shift-JIS has no such
// character. readRtf() gives the text back unchanged.
QByteArray writeRtf(const QString& text);

}  // namespace grades
