// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/grade_record.h"

namespace rules {

namespace {

const QString kBreak = QStringLiteral("\n");
const QString kTab = QStringLiteral("\t");

QString spaces(int count) {
    return QString(count, QLatin1Char(' '));
}

// A fixed year/month/day date: the short date of a Japanese desktop, and independent of the
// locale the program happens to run under.
QString dateText(const QDate& date) {
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

// Hours without a leading zero (9:05:07, 21:05:07).
QString timeText(const QTime& time) {
    return time.toString(QStringLiteral("H:mm:ss"));
}

}  // namespace

QString tryCaption(const QString& regionName, const QString& quizTypeName, bool retryOnly,
                   bool review) {
    QString caption = regionName + QStringLiteral("  ") + quizTypeName;
    if (review)
        caption += QStringLiteral("復習");
    else if (retryOnly)
        caption += QStringLiteral("リトライ");
    return caption;
}

QString gradeRecord(const GradeInputs& in) {
    QString record;
    record +=
        kBreak + in.userName + kTab + dateText(in.when.date()) + kTab + timeText(in.when.time());

    // 今日の復習 is written as a retry of listed countries, under its own caption.
    const bool listed = in.retryOnly || in.review;
    record += kBreak + kTab + tryCaption(in.regionName, in.quizTypeName, listed, in.review);
    if (!listed) record += QStringLiteral("  $$$$$");

    const QString total = QString::number(in.gradedTotal);
    if (in.mistakes.isEmpty()) {
        if (listed)
            record += kBreak + spaces(45) + total + QStringLiteral("問 リトライ正解");
        else
            record += kBreak + spaces(49) + total + QStringLiteral("問 全問正解");
    } else {
        for (const QString& mistake : in.mistakes) record += kBreak + mistake + kBreak;
        record += kBreak + spaces(48) + QStringLiteral("間違い  ") +
                  QString::number(in.mistakes.size()) + QLatin1Char('/') + total;
    }

    record += kBreak + QString(45, QLatin1Char('*'));
    return record;
}

}  // namespace rules
