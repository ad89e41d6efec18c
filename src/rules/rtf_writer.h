// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An RTF document from plain text. Written by hand: no well-kept C++ library writes RTF, and the
// grade log needs only plain paragraphs.

#include <QByteArray>
#include <QString>
#include <optional>

namespace rules {

// One paragraph per LF-separated line; \ { } escaped; tabs as \tab. Every character outside
// ASCII is written as \uN (characters beyond U+FFFF as a surrogate pair) followed by its
// Shift-JIS bytes as the fallback for code-page-932 readers, or '?' where Shift-JIS has no such
// character. readRtf() gives the text back unchanged.
QByteArray writeRtf(const QString& text);

// More text for a document that writeRtf wrote, without reading or encoding its old text again:
// the document's first `kept` bytes followed by `continuation` read as the old text followed by
// the new.
struct RtfContinuation {
    qsizetype kept = 0;
    QByteArray continuation;
};
// Nothing when the document is not one that writeRtf writes (an older program's, a hand-edited
// one): it must then be read and written again whole.
std::optional<RtfContinuation> continueRtf(const QByteArray& document, const QString& text);

}  // namespace rules
