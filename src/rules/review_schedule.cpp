// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/review_schedule.h"

#include <algorithm>

#include "rules/grade_progress.h"

namespace rules {

// Replays each country's answers through the FSRS scheduler in list order, giving one card and a
// set of counts per country. A cutoff time then splits the cards into those due and the earliest
// one still to come. The list for today chains these steps from the log's records and uses the end
// of the local day as the cutoff. Nothing is kept between calls, so the same records, choice and
// time give the same result.
void addAnswer(CountrySchedule& s, const Answer& a, const FsrsScheduler& scheduler) {
    if (!s.asked()) s.card = FsrsScheduler::newCard(a.at);
    s.card = scheduler.next(s.card, a.at, a.right ? Rating::Good : Rating::Again);
    // Counted last, because asked() reads these counts and must still be false when the first
    // answer creates the card.
    ++(a.right ? s.timesRight : s.timesWrong);
}

QVector<CountrySchedule> scheduleOf(const QVector<CountryHistory>& history,
                                    const FsrsScheduler& scheduler) {
    QVector<CountrySchedule> schedule;
    schedule.reserve(history.size());
    for (const CountryHistory& h : history) {
        // A country without answers still gets an entry, with its defaults, so the result lines up
        // with the history.
        CountrySchedule s;
        s.countryId = h.countryId;
        for (const Answer& a : h.answers) addAnswer(s, a, scheduler);
        if (!h.answers.isEmpty()) {
            s.lastRight = h.answers.back().right;
            // With 8 answers the window starts at index 3; with 3 answers it starts at 0 and the
            // share is taken over 3. Three right out of the last five gives 0.6.
            const qsizetype from = std::max<qsizetype>(0, h.answers.size() - 5);
            int right = 0;
            for (qsizetype i = from; i < h.answers.size(); ++i) right += h.answers[i].right;
            s.shareRightLastFive = double(right) / double(h.answers.size() - from);
        }
        schedule << s;
    }
    return schedule;
}

DueReviews dueReviews(const QVector<CountrySchedule>& schedule, const QDateTime& now, int most) {
    const qint64 nowMs = now.toMSecsSinceEpoch();
    // Pointers into `schedule`, which stays unchanged here, so sorting moves no cards.
    QVector<const CountrySchedule*> due;
    std::optional<qint64> next;
    for (const CountrySchedule& s : schedule) {
        if (!s.asked()) continue;
        // A card due exactly at `now` counts as due; later ones compete for nextDue.
        if (s.card.due <= nowMs)
            due << &s;
        else if (!next || s.card.due < *next)
            next = s.card.due;
    }
    // Most overdue first; of equal due times, the country first in the table.
    std::stable_sort(due.begin(), due.end(),
                     [](const CountrySchedule* a, const CountrySchedule* b) {
                         return a->card.due < b->card.due;
                     });
    DueReviews result;
    // Counted before the limit applies: 30 due with `most` at 20 gives a count of 30 and 20 ids.
    result.dueCount = int(due.size());
    for (qsizetype i = 0; i < due.size() && i < most; ++i) result.countryIds << due[i]->countryId;
    if (next) result.nextDue = QDateTime::fromMSecsSinceEpoch(*next);
    return result;
}

QDateTime endOfDay(const QDateTime& now) {
    return QDateTime(now.date(), QTime(23, 59, 59, 999));  // local time, as the records'
}

DueReviews reviewsDueToday(const QVector<ReadRecord>& records, const ProgressChoice& choice,
                           const QVector<CountryRow>& countries, const QDateTime& now) {
    return dueToday(scheduleOf(answerHistory(records, choice, countries, now)), now);
}

std::optional<double> recallNow(const CountrySchedule& country, const QDateTime& now,
                                const FsrsScheduler& scheduler) {
    if (!country.asked()) return std::nullopt;
    return scheduler.retrievability(country.card, now.toMSecsSinceEpoch());
}

}  // namespace rules
