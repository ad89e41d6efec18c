// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/answer_history.h"

#include <QHash>
#include <algorithm>
#include <numeric>

#include "rules/fsrs_scheduler.h"
#include "rules/grade_progress.h"
#include "rules/mistake_countries.h"
#include "rules/review_schedule.h"

namespace rules {

namespace {

// The countries (indexes in the region's list) that a record's mistakes name, in their order;
// texts that name no country are passed over.
QVector<int> mistakeCountries(const rules::ReadRecord& r, const rules::MistakeCountries& index) {
    QVector<int> found;
    for (const QString& mistake : r.mistakes) {
        const int at = index.find(mistake);
        if (at >= 0 && !found.contains(at)) found << at;
    }
    return found;
}

bool holdsAll(const QVector<int>& list, const QVector<int>& items) {
    for (const int c : items)
        if (!list.contains(c)) return false;
    return true;
}

// The countries a retry asked, from the mistakes of the try before it.
QVector<int> askedByRetry(const QVector<int>& retryMistakes, int retryTotal,
                          const QVector<int>* previousMistakes) {
    if (!previousMistakes || previousMistakes->size() != retryTotal ||
        !holdsAll(*previousMistakes, retryMistakes))
        return retryMistakes;
    return *previousMistakes;
}

// Each country's card as the answers so far leave it, brought up to date only when a review
// asks for it and then only by the answers added since, so that the countries a review asked
// are known without replaying every answer before it again. A country whose answers came out
// of order of time (a clock set back) is replayed whole.
class CardsSoFar {
  public:
    explicit CardsSoFar(QVector<CountryHistory>& history)
        : history_(history),
          sofar_(history.size()),
          folded_(history.size()),
          stale_(history.size()) {
        for (qsizetype c = 0; c < history.size(); ++c) sofar_[c].countryId = history[c].countryId;
    }

    void add(int c, const Answer& a) {
        QVector<Answer>& answers = history_[c].answers;
        if (!answers.isEmpty() && a.at < answers.back().at) stale_[c] = 1;
        answers << a;
        latest_ = std::max(latest_, a.at);
    }

    // The schedule at `at`, as scheduleOf() makes it from the answers given up to then.
    QVector<CountrySchedule> scheduleAt(qint64 at) {
        QVector<CountrySchedule> schedule(history_.size());
        for (qsizetype c = 0; c < history_.size(); ++c) {
            if (latest_ > at || stale_[c]) {
                schedule[c] = replayed(c, at);
                continue;
            }
            const QVector<Answer>& answers = history_[c].answers;
            for (; folded_[c] < answers.size(); ++folded_[c])
                addAnswer(sofar_[c], answers[folded_[c]], scheduler_);
            schedule[c] = sofar_[c];
        }
        return schedule;
    }

  private:
    CountrySchedule replayed(qsizetype c, qint64 at) const {
        QVector<Answer> answers = history_[c].answers;
        std::stable_sort(answers.begin(), answers.end(),
                         [](const Answer& a, const Answer& b) { return a.at < b.at; });
        CountrySchedule s;
        s.countryId = history_[c].countryId;
        for (const Answer& a : answers) {
            if (a.at > at) break;
            addAnswer(s, a, scheduler_);
        }
        return s;
    }

    QVector<CountryHistory>& history_;
    FsrsScheduler scheduler_;
    QVector<CountrySchedule> sofar_;
    QVector<qsizetype> folded_;  // answers already in sofar_
    QVector<char> stale_;
    qint64 latest_ = 0;
};

// The countries a review asked: the first `total` due by the end of its day, in the order they
// were asked (most overdue first), from the answers before it. The countries due when the
// review started are still due when it is recorded, later the same day or after, and keep
// their order, since no answer of the learner lies between; a country falling due in between
// comes after them all. When the replay does not account for the record (fewer due than it
// asked, or a mistake among none of them), only its own mistakes are known to have been asked.
QVector<int> askedByReview(const rules::ReadRecord& r, const QVector<int>& reviewMistakes,
                           CardsSoFar& cards, const QHash<int, int>& indexOfId) {
    const QDateTime endOfItsDay = endOfDay(r.when);
    const DueReviews due =
        dueReviews(cards.scheduleAt(r.when.toMSecsSinceEpoch()), endOfItsDay, r.gradedTotal);
    QVector<int> asked;
    for (const int id : due.countryIds) asked << indexOfId.value(id);
    if (asked.size() != r.gradedTotal || !holdsAll(asked, reviewMistakes)) return reviewMistakes;
    return asked;
}

}  // namespace

QVector<CountryHistory> answerHistory(const QVector<rules::ReadRecord>& records,
                                      const rules::ProgressChoice& choice,
                                      const QVector<rules::CountryRow>& countries,
                                      const QDateTime& now) {
    QVector<CountryHistory> history(countries.size());
    QHash<int, int> indexOfId;
    for (qsizetype i = 0; i < countries.size(); ++i) {
        history[i].countryId = countries[i].id;
        indexOfId.insert(countries[i].id, int(i));
    }

    const rules::MistakeCountries index(countries);
    const qint64 nowMs = now.toMSecsSinceEpoch();
    QVector<int> previousMistakes;
    bool havePrevious = false;
    QVector<char> missed(countries.size());
    CardsSoFar cards(history);

    for (const rules::ReadRecord& r : records) {
        if (r.userName != choice.learner || r.regionName != choice.regionName ||
            r.quizTypeName != choice.quizTypeName)
            continue;
        const QVector<int> mistakes = mistakeCountries(r, index);
        QVector<int> asked;
        if (r.review) {
            if (r.when.isValid()) asked = askedByReview(r, mistakes, cards, indexOfId);
        } else if (r.retryOnly) {
            asked =
                askedByRetry(mistakes, r.gradedTotal, havePrevious ? &previousMistakes : nullptr);
        } else {
            asked.resize(countries.size());
            std::iota(asked.begin(), asked.end(), 0);
        }
        previousMistakes = mistakes;
        havePrevious = true;

        if (!r.when.isValid()) continue;
        const qint64 at = r.when.toMSecsSinceEpoch();
        if (at > nowMs) continue;
        std::fill(missed.begin(), missed.end(), 0);
        for (const int c : mistakes) missed[c] = 1;
        for (const int c : asked) cards.add(c, Answer{at, missed[c] == 0});
    }

    // The log is in the order of writing; a clock set back puts a later record before an
    // earlier one.
    for (CountryHistory& h : history)
        std::stable_sort(h.answers.begin(), h.answers.end(),
                         [](const Answer& a, const Answer& b) { return a.at < b.at; });
    return history;
}

}  // namespace rules
