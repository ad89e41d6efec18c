// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A learner's progress in one region and quiz type, out of the grade records: the share
// answered right in each try, over time, and the countries missed most often. Mistake texts
// are mapped back to the region's countries (the name as the try showed it, short or detailed;
// in the capital quiz also the capital), and a text that matches no country is counted under
// its own text. No widgets: the progress window draws what this computes.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include "rules/answer_history.h"
#include "rules/grade_record_reader.h"
#include "rules/mistake_countries.h"

namespace rules {

// Whose tries, and of which region and quiz type, as the records name them.
struct ProgressChoice {
    QString learner;
    QString regionName;    // the region list's caption
    QString quizTypeName;  // the quiz type's name in the window caption
};

struct TryPoint {
    QDateTime when;
    double percentRight = 0;  // 0 to 100
    int total = 0;
    int mistakes = 0;
    bool retryOnly = false;
    bool faultless = false;  // a full try without a mistake: the certificate's
};

struct MissedCountry {
    QString country;    // the country's short name, or the mistake's own text
    int countryId = 0;  // 0 when the text matches no country of the region
    int times = 0;
    QString lastMissed;  // date and time of the last try that missed it, as written
    // Its last five answers (or fewer) of the choice, as the answer history has them; none
    // for a text that matches no country.
    int lastFiveAsked = 0;
    int lastFiveRight = 0;

    bool hasLastFive() const { return lastFiveAsked > 0; }
    double shareRightLastFive() const {
        return hasLastFive() ? double(lastFiveRight) / lastFiveAsked : 0;
    }
};

struct Progress {
    QVector<TryPoint> tries;  // in order of time
    // The least share right over the last five answers first, so that a country learned since
    // falls down the list; of equal shares the most often missed, then the last missed first.
    // Texts that match no country (of unknown share) come after the countries.
    QVector<MissedCountry> mostMissed;
    int triesWithoutTime = 0;  // tries whose date is in no known form: not on the time line
    // Tries dated after the moment of reading (a clock set wrong): not on the time line either,
    // where one would stretch it over the years between; in order of time.
    QVector<TryPoint> futureTries;
    // Each country's answers up to the moment of reading, as the last-five shares were taken
    // from them: the schedule of reviews is worked out from the same replay.
    QVector<CountryHistory> history;
};

// The names of the learners in the records, in the order they first appear.
QStringList learnersOf(const QVector<ReadRecord>& records);

// The tries of the choice and its most missed countries. "Last missed" is the latest by date
// and time (a record with no readable date before every dated one), whatever the log's order.
// With `now` valid, tries dated after it are set apart in futureTries.
Progress progressOf(const QVector<ReadRecord>& records, const ProgressChoice& choice,
                    const QVector<CountryRow>& countries, const QDateTime& now = QDateTime());

// The time line of a chart from `first` to `last`: from the start of the first day to the start
// of a day after the last, with a tick at every day, or at every week or few weeks (from a
// Monday) when the span is longer, at most eight ticks in all; labels with the year.
struct TimeScale {
    QDateTime min;
    QDateTime max;
    int tickCount = 2;
    QString format;
};
TimeScale timeScaleOf(const QDateTime& first, const QDateTime& last);

// The countries of the region among the most missed, in the table's order, at most `most`.
QList<int> mostMissedCountryIds(const Progress& progress, int most = 10);

// What the progress window asks the quiz to do: a retry of these countries of the region, in
// this order, asked as the mistakes-only retry asks its questions.
struct RetryRequest {
    int region = -1;
    int quizType = -1;
    QList<int> countryIds;
};

}  // namespace rules
