// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/word_lines.h"

#include <QFontMetrics>

namespace ui {

// Cuts a name into words and fills lines with words, measuring each candidate line without its
// outer spaces so that a trailing space pushes nothing over. Words keep their gap characters, so
// joining them restores the text.
QStringList linesBetweenWords(const QStringList& words, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : words) {
        if (metrics.horizontalAdvance(word.trimmed()) > width) return {};
        if (!line.isEmpty() && metrics.horizontalAdvance((line + word).trimmed()) > width) {
            lines << line.trimmed();
            line.clear();
        }
        line += word;
    }
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
    return lines;
}

namespace {

bool isNameGap(QChar c) {
    return c.isSpace() || c == QChar(0x30FB) || c == QChar(0xFF65) || c == QLatin1Char('=') ||
           c == QChar(0xFF1D);
}

// Characters that never begin a line.
const QString kNoLineStart = QStringLiteral(
    "！？!?、。，．,.）)」』】・ー々ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ");

}  // namespace

QStringList nameWords(const QString& name) {
    QStringList words;
    // One gap anywhere makes the whole name break only at gaps.
    const bool hasGaps = std::any_of(name.begin(), name.end(), isNameGap);
    QString word;
    for (int i = 0; i < name.size(); ++i) {
        word += name[i];
        // A surrogate pair stays whole.
        if (name[i].isHighSurrogate() && i + 1 < name.size()) continue;
        const bool last = i + 1 == name.size();
        // A run of gaps stays with the word before it, and a gap at the very end cuts nothing.
        // Without gaps, ラッキー becomes ラッ and キー, as neither ッ nor ー may start a line.
        const bool ends = hasGaps ? isNameGap(name[i]) && !(last || isNameGap(name[i + 1]))
                                  : !last && !kNoLineStart.contains(name[i + 1]);
        if (ends) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty()) words << word;
    return words;
}

}  // namespace ui
