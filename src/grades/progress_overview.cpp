// SPDX-License-Identifier: GPL-3.0-or-later
#include "grades/progress_overview.h"

#include "rules/answer_history.h"
#include "rules/review_schedule.h"

namespace grades {

// Boils one learner's records for one region and quiz type down to a cell of figures, then words
// that cell. Retries are left out of the percentages, and without a full try both stay 0, so the
// text goes by fullTries to tell no record from a real 0 %.
OverviewCell overviewCell(const QVector<rules::ReadRecord>& records,
                          const rules::ProgressChoice& choice,
                          const QVector<rules::CountryRow>& countries, const QDateTime& now) {
    OverviewCell cell;
    const rules::Progress progress = rules::progressOf(records, choice, countries, now);
    for (const rules::TryPoint& t : progress.tries) {  // in order of time
        if (t.retryOnly) continue;
        // The first full try sets the best outright and later ones can only raise it: 60, 80, 70
        // leaves a best of 80 and a last of 70.
        cell.bestPercent =
            cell.fullTries == 0 ? t.percentRight : std::max(cell.bestPercent, t.percentRight);
        cell.lastPercent = t.percentRight;
        cell.certificate = cell.certificate || t.faultless;
        ++cell.fullTries;
    }
    const QVector<rules::CountrySchedule> schedule = rules::scheduleOf(progress.history);
    cell.dueToday = rules::dueToday(schedule, now).dueCount;
    return cell;
}

QString overviewText(const OverviewCell& cell) {
    QString text = cell.fullTries == 0 ? QStringLiteral("記録なし")
                                       : QStringLiteral("前回 %1% 最高 %2%")
                                             .arg(qRound(cell.lastPercent))
                                             .arg(qRound(cell.bestPercent));
    if (cell.certificate) text += QStringLiteral(" ★");
    if (cell.dueToday > 0) text += QStringLiteral(" 復習 %1").arg(cell.dueToday);
    return text;
}

}  // namespace grades
