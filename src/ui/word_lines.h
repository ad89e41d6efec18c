// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Line breaking between words. Qt breaks Japanese text between any two characters, so a
// wrapped caption may read "中東地域合 / 格！"; these break only where the caller says a word
// ends.

#include <QStringList>

class QFontMetrics;

namespace ui {

// The lines of the words (joined they are the text), filled greedily within `width` pixels and
// broken only between two words; spaces at the end of a line are dropped. Empty when one word
// alone is wider than the line.
QStringList linesBetweenWords(const QStringList& words, const QFontMetrics& metrics, int width);

// A learner's name in words: it breaks after its spaces and after ・ (or = and ＝). A name
// without any is broken between its characters, as Japanese text is, but never before a small
// kana, a long vowel mark or a closing mark.
QStringList nameWords(const QString& name);

}  // namespace ui
