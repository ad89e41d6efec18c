// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/grade_progress.h"

#include <QHash>
#include <algorithm>
#include <limits>

#include "rules/answer_history.h"

namespace rules {

namespace {

// When a mistake was made, for "last missed": the record's date and time, then its place in
// the log and in the try. A record whose date cannot be read comes before every dated one.
struct MissedAt {
    QDateTime when;
    // A Tally's first MissedAt keeps these -1 values and an invalid time, so it sorts before any
    // real miss and the first mistake recorded replaces it.
    qsizetype record = -1;
    qsizetype place = -1;

    // Two undated records are equal in both time tests, because Qt treats invalid date-times as
    // equal, so their place in the log decides.
    bool operator<(const MissedAt& other) const {
        if (when.isValid() != other.when.isValid()) return !when.isValid();
        if (when != other.when) return when < other.when;
        if (record != other.record) return record < other.record;
        return place < other.place;
    }
};

struct Tally {
    MissedCountry shown;
    MissedAt last;  // the latest try that missed it
};

}  // namespace

QStringList learnersOf(const QVector<ReadRecord>& records) {
    QStringList names;
    for (const ReadRecord& r : records)
        if (!names.contains(r.userName)) names << r.userName;
    return names;
}

// One pass over the records fills the time line and the tallies together. The last-five shares are
// then added from the answer history, and this must come before the final sort, which orders by
// them.
Progress progressOf(const QVector<ReadRecord>& records, const ProgressChoice& choice,
                    const QVector<CountryRow>& countries, const QDateTime& now) {
    Progress progress;
    const MistakeCountries index(countries);
    QHash<QString, Tally> tallies;  // by country, or by the text that matches none

    for (qsizetype at = 0; at < records.size(); ++at) {
        const ReadRecord& r = records[at];
        if (r.userName != choice.learner || r.regionName != choice.regionName ||
            r.quizTypeName != choice.quizTypeName)
            continue;

        // Only the time line needs a date: the mistakes of an undated record are still tallied
        // below.
        if (r.when.isValid()) {
            TryPoint point;
            point.when = r.when;
            point.total = r.gradedTotal;
            point.mistakes = int(r.mistakes.size());
            // More mistakes than questions count as none right, so the percentage cannot go below
            // 0. With 20 questions and 3 mistakes, 17 are right, which gives 85.
            const int right = std::max(0, point.total - point.mistakes);
            point.percentRight =
                point.total > 0 ? 100.0 * right / point.total : (point.mistakes == 0 ? 100.0 : 0.0);
            point.retryOnly = r.retryOnly;
            point.faultless = r.faultlessFullTry();
            (now.isValid() && point.when > now ? progress.futureTries : progress.tries) << point;
        } else {
            ++progress.triesWithoutTime;
        }

        for (qsizetype place = 0; place < r.mistakes.size(); ++place) {
            const QString& mistake = r.mistakes[place];
            const int found = index.find(mistake);
            // The prefixes keep the two kinds of key apart, so a mistake text that happens to read
            // like an id cannot join a country's tally. Different texts found as one country share
            // its id key and are counted together.
            const QString key = found < 0 ? QStringLiteral("text:") + mistake
                                          : QStringLiteral("id:%1").arg(countries[found].id);
            Tally& t = tallies[key];
            // A count of zero means operator[] has just created the entry, so the caption and id
            // are set once.
            if (t.shown.times == 0) {
                t.shown.country = found < 0 ? mistake : countries[found].shortName;
                t.shown.countryId = found < 0 ? 0 : countries[found].id;
            }
            ++t.shown.times;
            const MissedAt missed{r.when, at, place};
            if (t.last < missed) {
                t.last = missed;
                t.shown.lastMissed = r.dateText + QLatin1Char(' ') + r.timeText;
            }
        }
    }

    // The sort is stable, so tries with the same time keep the order of the log.
    for (QVector<TryPoint>* tries : {&progress.tries, &progress.futureTries}) {
        std::stable_sort(tries->begin(), tries->end(),
                         [](const TryPoint& a, const TryPoint& b) { return a.when < b.when; });
    }

    // The answers as the history replays them: only a country's own tries and retries.
    const QDateTime until =
        now.isValid() ? now
                      : QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::max() / 2);
    progress.history = rules::answerHistory(records, choice, countries, until);
    const QVector<rules::CountryHistory>& history = progress.history;
    for (Tally& t : tallies) {
        // Texts without a country keep lastFiveAsked at 0, which sends them to the end of the
        // sort.
        if (t.shown.countryId <= 0) continue;
        for (const rules::CountryHistory& h : history) {
            if (h.countryId != t.shown.countryId) continue;
            // With 8 answers this starts at index 3 and reads 3 to 7; with 3 answers the
            // difference is -2 and is raised to 0.
            const qsizetype from = std::max<qsizetype>(0, h.answers.size() - 5);
            for (qsizetype i = from; i < h.answers.size(); ++i) {
                ++t.shown.lastFiveAsked;
                t.shown.lastFiveRight += h.answers[i].right ? 1 : 0;
            }
            break;
        }
    }

    // A QHash has no dependable order, so the tallies are copied out and the comparison below
    // settles the order.
    QVector<Tally> sorted;
    sorted.reserve(tallies.size());
    for (const Tally& t : std::as_const(tallies)) sorted << t;
    std::sort(sorted.begin(), sorted.end(), [](const Tally& a, const Tally& b) {
        // This test must come first: an entry with nothing asked would give two zero products
        // below and tie with every share.
        if (a.shown.hasLastFive() != b.shown.hasLastFive()) return a.shown.hasLastFive();
        // Compared as whole fractions: 1/3 and 2/6 are one share.
        const qint64 shareA = qint64(a.shown.lastFiveRight) * b.shown.lastFiveAsked;
        // For 2 of 5 against 1 of 2 the products are 4 and 5, so 2 of 5 comes first.
        const qint64 shareB = qint64(b.shown.lastFiveRight) * a.shown.lastFiveAsked;
        if (shareA != shareB) return shareA < shareB;
        if (a.shown.times != b.shown.times) return a.shown.times > b.shown.times;
        if (a.last < b.last || b.last < a.last) return b.last < a.last;
        return a.shown.country < b.shown.country;
    });
    for (const Tally& t : sorted) progress.mostMissed << t.shown;
    return progress;
}

TimeScale timeScaleOf(const QDateTime& first, const QDateTime& last) {
    constexpr int kMostTicks = 8;
    QDate start = first.date();
    // The end is the day after the last one, and a `last` before `first` is treated as the first
    // day.
    const QDate end = std::max(last.date(), start).addDays(1);
    qint64 stepDays = 1;
    // Seven days still fit with daily ticks, since both ends are marked and that makes eight.
    if (start.daysTo(end) > kMostTicks - 1) {
        start = start.addDays(1 - start.dayOfWeek());  // the Monday of its week
        const qint64 weeks = (start.daysTo(end) + 6) / 7;
        // Rounds the weeks up over seven intervals. A span of 60 days from the Monday is 9 weeks,
        // so a step is 14 days; 5 steps then reach day 70 with 6 ticks.
        stepDays = 7 * ((weeks + kMostTicks - 2) / (kMostTicks - 1));
    }
    const qint64 steps = (start.daysTo(end) + stepDays - 1) / stepDays;
    TimeScale scale;
    scale.min = QDateTime(start, QTime(0, 0));
    scale.max = QDateTime(start.addDays(steps * stepDays), QTime(0, 0));
    scale.tickCount = int(steps) + 1;
    scale.format = QStringLiteral("yyyy/MM/dd");
    return scale;
}

QList<int> mostMissedCountryIds(const Progress& progress, int most) {
    QList<int> ids;
    for (const MissedCountry& m : progress.mostMissed) {
        // Tested before adding, so a `most` of 0 or less gives an empty list. Texts without a
        // country are skipped and do not use up a place.
        if (ids.size() >= most) break;
        if (m.countryId > 0) ids << m.countryId;
    }
    return ids;
}

}  // namespace rules
