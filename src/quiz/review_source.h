// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the set-up frame's reviews are worked out from: the grade log's records, read again only
// when the file has changed (the frame asks each time it comes to the front and at every change
// of quiz type), and each region's countries, read once from the database.

#include <QDateTime>
#include <QHash>
#include <QVector>

#include "rules/review_schedule.h"

namespace rules {
struct AppState;
}

namespace quiz {

class ReviewSource {
  public:
    explicit ReviewSource(const rules::AppState& state) : state_(state) {}

    // The learner's reviews due today in a region and quiz type. Throws core::RuntimeError
    // when the log or the region's table cannot be read.
    rules::DueReviews dueToday(int region, const QString& quizTypeName, const QDateTime& now);

  private:
    const QVector<rules::ReadRecord>& records();
    const QVector<rules::CountryRow>& countries(int region);

    const rules::AppState& state_;
    QVector<rules::ReadRecord> records_;
    qint64 logSize_ = -1;  // of the file records_ were read from; -1 before the first reading
    QDateTime logModified_;
    QHash<int, QVector<rules::CountryRow>> countries_;
};

}  // namespace quiz
