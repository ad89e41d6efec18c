// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout names Windows fonts; Debian has none of them. Substitutions registered once at
// start map them to the IPA fonts, so every layout font name works. Qt's own Japanese strings
// (はい / いいえ on message boxes) come from its translator.

#include <QFont>
#include <QString>

class QApplication;

namespace ui {

inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kMincho = QStringLiteral("ＭＳ 明朝");

void installFontSubstitutions();
void installJapaneseTranslator(QApplication& app);

// The smallest size a text drawn smaller to fit its box may take, in points.
constexpr double kSmallestReadablePoints = 8.0;

// A layout font: family, size in points (fractions allowed), weight.
QFont layoutFont(const QString& family, double points, bool bold = false);

}  // namespace ui
