// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/grade_progress.h"

#include <QHash>
#include <algorithm>

namespace grades {

namespace {

struct Tally {
    MissedCountry shown;
    qsizetype lastRecord = -1;  // the place in the log of the last try that missed it
    qsizetype lastPlace = -1;   // and the place of the mistake in that try
};

}  // namespace

QStringList learnersOf(const QVector<ReadRecord>& records) {
    QStringList names;
    for (const ReadRecord& r : records)
        if (!names.contains(r.userName)) names << r.userName;
    return names;
}

Progress progressOf(const QVector<ReadRecord>& records, const ProgressChoice& choice,
                    const QVector<CountryRow>& countries) {
    Progress progress;
    const MistakeCountries index(countries);
    QHash<QString, Tally> tallies;  // by country, or by the text that matches none

    for (qsizetype at = 0; at < records.size(); ++at) {
        const ReadRecord& r = records[at];
        if (r.userName != choice.learner || r.regionName != choice.regionName ||
            r.quizTypeName != choice.quizTypeName)
            continue;

        if (r.when.isValid()) {
            TryPoint point;
            point.when = r.when;
            point.total = r.gradedTotal;
            point.mistakes = int(r.mistakes.size());
            const int right = std::max(0, point.total - point.mistakes);
            point.percentRight =
                point.total > 0 ? 100.0 * right / point.total : (point.mistakes == 0 ? 100.0 : 0.0);
            point.retryOnly = r.retryOnly;
            point.faultless = r.faultlessFullTry();
            progress.tries << point;
        } else {
            ++progress.triesWithoutTime;
        }

        for (qsizetype place = 0; place < r.mistakes.size(); ++place) {
            const QString& mistake = r.mistakes[place];
            const int found = index.find(mistake);
            const QString key = found < 0 ? QStringLiteral("text:") + mistake
                                          : QStringLiteral("id:%1").arg(countries[found].id);
            Tally& t = tallies[key];
            if (t.shown.times == 0) {
                t.shown.country = found < 0 ? mistake : countries[found].shortName;
                t.shown.countryId = found < 0 ? 0 : countries[found].id;
            }
            ++t.shown.times;
            t.lastRecord = at;
            t.lastPlace = place;
            t.shown.lastMissed = r.dateText + QLatin1Char(' ') + r.timeText;
        }
    }

    std::stable_sort(progress.tries.begin(), progress.tries.end(),
                     [](const TryPoint& a, const TryPoint& b) { return a.when < b.when; });

    QVector<Tally> sorted;
    sorted.reserve(tallies.size());
    for (const Tally& t : std::as_const(tallies)) sorted << t;
    std::sort(sorted.begin(), sorted.end(), [](const Tally& a, const Tally& b) {
        if (a.shown.times != b.shown.times) return a.shown.times > b.shown.times;
        if (a.lastRecord != b.lastRecord) return a.lastRecord > b.lastRecord;
        if (a.lastPlace != b.lastPlace) return a.lastPlace > b.lastPlace;
        return a.shown.country < b.shown.country;
    });
    for (const Tally& t : sorted) progress.mostMissed << t.shown;
    return progress;
}

QList<int> mostMissedCountryIds(const Progress& progress, int most) {
    QList<int> ids;
    for (const MissedCountry& m : progress.mostMissed) {
        if (ids.size() >= most) break;
        if (m.countryId > 0) ids << m.countryId;
    }
    return ids;
}

}  // namespace grades
