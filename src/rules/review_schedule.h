// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the learner should review: each country's FSRS card replayed from its answers (right is
// Good, wrong is Again), recomputed whenever the log is read and kept nowhere else, and from
// the cards the countries due now, how likely each is to be recalled now and the share right
// over its last five answers.

#include <QDateTime>
#include <QList>
#include <QVector>
#include <optional>

#include "rules/answer_history.h"
#include "rules/fsrs_scheduler.h"

namespace rules {

struct CountrySchedule {
    int countryId = 0;
    Card card;  // a new card for a country never asked
    int timesRight = 0;
    int timesWrong = 0;
    bool lastRight = false;         // only when asked at all
    double shareRightLastFive = 0;  // 0 to 1, over the last five answers (or fewer)

    bool asked() const { return timesRight + timesWrong > 0; }
};

// One entry per country of the history, in its order.
QVector<CountrySchedule> scheduleOf(const QVector<CountryHistory>& history,
                                    const FsrsScheduler& scheduler = FsrsScheduler());

struct DueReviews {
    QList<int> countryIds;  // due at `now`, most overdue first, at most `most`
    int dueCount = 0;       // all that are due, also beyond `most`
    // The earliest due time after `now`, when some asked country is not yet due.
    std::optional<QDateTime> nextDue;
};

inline constexpr int kMostReviewsAtOnce = 20;

DueReviews dueReviews(const QVector<CountrySchedule>& schedule, const QDateTime& now,
                      int most = kMostReviewsAtOnce);

// How likely the learner is to recall the country now; nothing for a country never asked.
std::optional<double> recallNow(const CountrySchedule& country, const QDateTime& now,
                                const FsrsScheduler& scheduler = FsrsScheduler());

}  // namespace rules
