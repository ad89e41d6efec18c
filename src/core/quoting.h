// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a message quotes of the data (a field's value, a typed text) is cut to its start: a
// field of 10,000 characters would make the message box taller than the screen and put its OK
// button out of reach.

#include <QString>

namespace core {

inline constexpr qsizetype kLongestQuote = 200;

// The text, or its first kLongestQuote characters followed by "…".
inline QString quoted(const QString& text) {
    if (text.size() <= kLongestQuote) return text;
    qsizetype cut = kLongestQuote;
    if (text.at(cut - 1).isHighSurrogate()) --cut;  // never half a character
    return text.left(cut) + QChar(u'…');
}

}  // namespace core
