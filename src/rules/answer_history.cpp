// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/answer_history.h"

#include <algorithm>
#include <numeric>

#include "rules/grade_progress.h"
#include "rules/mistake_countries.h"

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

// The countries a retry asked, from the mistakes of the try before it.
QVector<int> askedByRetry(const QVector<int>& retryMistakes, int retryTotal,
                          const QVector<int>* previousMistakes) {
    if (!previousMistakes || previousMistakes->size() != retryTotal) return retryMistakes;
    for (const int c : retryMistakes)
        if (!previousMistakes->contains(c)) return retryMistakes;
    return *previousMistakes;
}

}  // namespace

QVector<CountryHistory> answerHistory(const QVector<rules::ReadRecord>& records,
                                      const rules::ProgressChoice& choice,
                                      const QVector<rules::CountryRow>& countries,
                                      const QDateTime& now) {
    QVector<CountryHistory> history(countries.size());
    for (qsizetype i = 0; i < countries.size(); ++i) history[i].countryId = countries[i].id;

    const rules::MistakeCountries index(countries);
    const qint64 nowMs = now.toMSecsSinceEpoch();
    QVector<int> previousMistakes;
    bool havePrevious = false;
    QVector<char> missed(countries.size());

    for (const rules::ReadRecord& r : records) {
        if (r.userName != choice.learner || r.regionName != choice.regionName ||
            r.quizTypeName != choice.quizTypeName)
            continue;
        const QVector<int> mistakes = mistakeCountries(r, index);
        QVector<int> asked;
        if (r.retryOnly) {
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
        for (const int c : asked) history[c].answers << Answer{at, missed[c] == 0};
    }

    // The log is in the order of writing; a clock set back puts a later record before an
    // earlier one.
    for (CountryHistory& h : history)
        std::stable_sort(h.answers.begin(), h.answers.end(),
                         [](const Answer& a, const Answer& b) { return a.at < b.at; });
    return history;
}

}  // namespace rules
