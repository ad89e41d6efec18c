// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One cell of 成績の推移's overview: for a learner, region and quiz type, the share right of
// the last full try and of the best one (a mistakes-only retry asks only what was missed, so
// its share says nothing of the region), whether a faultless full try earned the region's
// certificate, and how many countries are due for review by the end of today. No widgets.

#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

#include "rules/grade_progress.h"

namespace grades {

struct OverviewCell {
    int fullTries = 0;
    double lastPercent = 0;  // of the latest full try by date; only when fullTries > 0
    double bestPercent = 0;
    bool certificate = false;
    int dueToday = 0;
};

OverviewCell overviewCell(const QVector<rules::ReadRecord>& records,
                          const rules::ProgressChoice& choice,
                          const QVector<rules::CountryRow>& countries, const QDateTime& now);

// "前回 80% 最高 100% ★ 復習 3"; "記録なし" without a full try (and its reviews, if any).
QString overviewText(const OverviewCell& cell);

}  // namespace grades
