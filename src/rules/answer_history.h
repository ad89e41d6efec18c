// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Each country's answers in one region and quiz type, out of the grade records: when it was
// asked and whether the answer was right. A full try asks every country of its region, right
// unless among its mistakes. A mistakes-only retry asks the mistakes of the try before it (of the
// same learner, region and quiz type), which its record does not name again: when that try's
// mistakes are as many as the retry's questions and hold every mistake of the retry, they are
// the countries it asked; otherwise only the retry's own mistakes are known to have been asked.
// A review (今日の復習) asked the countries due by the end of its day, most overdue first, as
// many as its questions: the schedule replayed from the answers before it names them (again,
// only its own mistakes when that does not account for the record).
// Records whose date cannot be read, and records dated after `now`, are left out. No widgets,
// no database: the region's countries are handed in.

#include <QDateTime>
#include <QVector>

#include "rules/grade_record_reader.h"
#include "rules/mistake_countries.h"

namespace rules {

struct ProgressChoice;  // rules/grade_progress.h

struct Answer {
    qint64 at = 0;  // milliseconds since the epoch
    bool right = false;
};

struct CountryHistory {
    int countryId = 0;
    QVector<Answer> answers;  // in order of time; empty for a country never asked
};

// One entry per country, in the order of `countries`.
QVector<CountryHistory> answerHistory(const QVector<rules::ReadRecord>& records,
                                      const rules::ProgressChoice& choice,
                                      const QVector<rules::CountryRow>& countries,
                                      const QDateTime& now);

}  // namespace rules
