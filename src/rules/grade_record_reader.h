// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grade records read back out of the grade log's plain text: the reverse of gradeRecord().
// Text between records that is not a record (a learner's own notes, what a word processor
// added, a record cut off in the middle) is passed over, so one damaged record costs only
// itself. No widgets: the progress window and its tests use it alike.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

namespace rules {

struct ReadRecord {
    QString userName;
    QString dateText;  // as written: the date and time of the record's first line
    QString timeText;
    // Local time (as an offset from UTC), invalid when the date is in a form that is not
    // understood.
    QDateTime when;
    QString regionName;
    QString quizTypeName;
    bool retryOnly = false;  // a retry of listed countries rather than a full try
    // Of the retries, 今日の復習: it asked the countries due for review, which its record does
    // not name (answer_history.h works them out).
    bool review = false;
    int gradedTotal = 0;
    QStringList mistakes;  // in the order they were made

    // A full try without a mistake: the region's certificate.
    bool faultlessFullTry() const { return !retryOnly && mistakes.isEmpty(); }
};

struct GradeLogReading {
    QVector<ReadRecord> records;  // in the order of the log
    int linesPassedOver = 0;      // non-empty lines that belong to no record
};

// Every record of the log text. Line breaks may be LF or CR LF.
GradeLogReading readGradeRecords(const QString& logText);

}  // namespace rules
