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

// One more answer of a country: its card as FSRS leaves it (a new card at the first answer),
// and the count of answers right or wrong.
void addAnswer(CountrySchedule& country, const Answer& answer, const FsrsScheduler& scheduler);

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

// The end of the local day of `now`: what 今日の復習 and the counts of due reviews take as
// "today", so that a country falling due later today is counted already.
QDateTime endOfDay(const QDateTime& now);

// The countries due by the end of today (most overdue first, at most `most`).
inline DueReviews dueToday(const QVector<CountrySchedule>& schedule, const QDateTime& now,
                           int most = kMostReviewsAtOnce) {
    return dueReviews(schedule, endOfDay(now), most);
}

// The reviews due today of one learner, region and quiz type, from the log's records: what
// 今日の復習 asks and the region list counts.
DueReviews reviewsDueToday(const QVector<ReadRecord>& records, const ProgressChoice& choice,
                           const QVector<CountryRow>& countries, const QDateTime& now);

// How likely the learner is to recall the country now; nothing for a country never asked.
std::optional<double> recallNow(const CountrySchedule& country, const QDateTime& now,
                                const FsrsScheduler& scheduler = FsrsScheduler());

}  // namespace rules
