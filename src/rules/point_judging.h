// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Judging a click of 位置当て問題, without widgets: sea and land of no quiz country only ask
// again, the asked country's land (or target) is right, and another country is wrong. A wrong
// click is kept as a mistake of 国名当て問題 would be, so that the retries and the grade record
// read it unchanged.

#include <QString>

#include "rules/judge.h"
#include "rules/pointing_targets.h"

namespace rules {

enum class PointOutcome { Sea, OtherLand, Right, Wrong };

struct PointJudgement {
    PointOutcome outcome = PointOutcome::Sea;
    // Sea and land of no quiz country: the short line under the question; nothing is counted.
    QString notice;
    // Wrong: what was clicked and what was asked, for the 間違い box.
    QString correction;
    // Wrong: the grade record's line, the asked country's name.
    QString missText;

    // Right and wrong answers move the try on; sea and grey land do not.
    bool counts() const { return outcome == PointOutcome::Right || outcome == PointOutcome::Wrong; }
};

// The name a question asks for: 国名 with 詳細表記, else 国名2.
QString askedName(const Question& question, bool detailedNames);

// 「ケニア」はどこ？
QString pointingQuestion(const Question& question, bool detailedNames);

// askedCountry: the question's country number; clickedName: the name of the country clicked
// (read only when a country other than the asked one was found), in the same form as askedName.
PointJudgement judgePointing(const Question& asked, int askedCountry, const Pointed& clicked,
                             const QString& clickedName, bool detailedNames);

}  // namespace rules
