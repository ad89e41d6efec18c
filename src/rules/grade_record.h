// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of one grade record: who graded when, which region and quiz type, the mistakes and
// the count line. Plain values in, text out, so that the record is tested without windows and
// the grading routine only gathers the quiz state and hands the text on.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace rules {

struct GradeInputs {
    QString userName;
    QString regionName;
    QString quizTypeName;
    QDateTime when;          // the moment of grading, from the caller's clock
    bool retryOnly = false;  // a retry of listed countries rather than a full try
    bool review = false;     // of the retries, 今日の復習 (captioned 復習, not リトライ)
    int gradedTotal = 0;     // questions of the try
    QStringList mistakes;    // the mistake texts in the order they were made
};

// The main window's caption during a try, which the record repeats.
QString tryCaption(const QString& regionName, const QString& quizTypeName, bool retryOnly,
                   bool review = false);

// The record: LF line breaks, beginning with an empty line, ending in the asterisk line with no
// break after it, so that records can be concatenated into the log as they are.
QString gradeRecord(const GradeInputs& inputs);

// A full try without a single mistake is celebrated with the region-passed screen.
inline bool isPerfectFullTry(const GradeInputs& inputs) {
    return !inputs.retryOnly && !inputs.review && inputs.mistakes.isEmpty();
}

// The mistakes-only retry is offered after any try with mistakes.
inline bool offersRetryOfMistakes(const GradeInputs& inputs) {
    return !inputs.mistakes.isEmpty();
}

}  // namespace rules
