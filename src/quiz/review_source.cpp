// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/review_source.h"

#include <QFileInfo>

#include "core/regions.h"
#include "core/runtime_error.h"
#include "rules/grade_log.h"
#include "rules/grade_progress.h"
#include "rules/quiz_state.h"

namespace quiz {

// Works out the due reviews from two caches, the grade log's records and the countries by region,
// each filled on first use. The records are checked against the file at every call, while a
// region's countries stay as first read.
rules::DueReviews ReviewSource::dueToday(int region, const QString& quizTypeName,
                                         const QDateTime& now) {
    const rules::ProgressChoice choice{state_.userName, core::regions()[region].caption,
                                       quizTypeName};
    return rules::reviewsDueToday(records(), choice, countries(region), now);
}

const QVector<rules::ReadRecord>& ReviewSource::records() {
    const QString path = rules::gradeLogPath(state_.startDir);
    const QFileInfo file(path);
    // A missing log counts as size 0 with a null time. This differs from the initial -1, so the
    // first call still goes through the reading below.
    const qint64 size = file.exists() ? file.size() : 0;
    const QDateTime modified = file.exists() ? file.lastModified() : QDateTime();
    if (size != logSize_ || modified != logModified_) {
        // Forgotten first: a log that cannot be read now is read again next time.
        logSize_ = -1;
        records_ = rules::readGradeRecords(rules::loadGradeLog(path)).records;
        // Stored only once the reading has succeeded, with values taken before it.
        logSize_ = size;
        logModified_ = modified;
    }
    return records_;
}

const QVector<rules::CountryRow>& ReviewSource::countries(int region) {
    if (const auto it = countries_.constFind(region); it != countries_.cend()) return *it;
    if (!state_.db) {
        throw core::RuntimeError(core::kErrObjectClosed,
                                 QStringLiteral("データベースが開いていません。"));
    }
    return countries_[region] = rules::countryRowsOf(*state_.db, core::regions()[region].table);
}

}  // namespace quiz
