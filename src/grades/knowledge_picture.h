// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours of the map of what the learner knows: five steps of how likely a country is to
// be recalled now, grey for a country never asked, and the map picture tinted by them through
// its picture of country numbers. No widgets.

#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>
#include <optional>

#include "rules/country_index.h"

namespace grades {

inline constexpr int kRecallSteps = 5;

// The step of a probability of recall: 0 (least likely) to kRecallSteps - 1; -1 for none.
int recallStep(std::optional<double> recall);
QColor recallStepColour(int step);    // grey for -1
QString recallStepCaption(int step);  // "95% 以上", …, "未出題" for -1

// The map picture with every pixel of a country recoloured in its colour, its shading kept
// (borders stay dark); sea and land of no quiz country as they are. colourOf[number] is the
// colour of country `number` (an invalid colour leaves it as drawn). The picture may have more
// pixels than the numbers (a 2× map): each pixel takes the number under its place.
QImage tintedMap(const QImage& map, const rules::CountryIndex& index,
                 const QVector<QColor>& colourOf);

}  // namespace grades
