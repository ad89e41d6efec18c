// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/point_judging.h"

namespace rules {

// Words the pointing question and judges the click that answers it. The question and the
// correction both take the country's name from askedName, so they agree on the short or detailed
// form.
QString askedName(const Question& question, bool detailedNames) {
    return detailedNames ? question.name : question.shortName;
}

QString pointingQuestion(const Question& question, bool detailedNames) {
    return QStringLiteral("「%1」はどこ？").arg(askedName(question, detailedNames));
}

PointJudgement judgePointing(const Question& asked, int askedCountry, const Pointed& clicked,
                             const QString& clickedName, bool detailedNames) {
    PointJudgement j;
    // A click without a country number is no answer, even if its ground says Country; that case
    // gets the notice for other land.
    if (clicked.ground != Ground::Country || clicked.country == 0) {
        const bool sea = clicked.ground == Ground::Sea;
        j.outcome = sea ? PointOutcome::Sea : PointOutcome::OtherLand;
        j.notice =
            sea ? QStringLiteral("そこは海です") : QStringLiteral("そこは出題国ではありません");
        return j;
    }
    if (clicked.country == askedCountry) {
        j.outcome = PointOutcome::Right;
        return j;
    }
    j.outcome = PointOutcome::Wrong;
    const QString name = askedName(asked, detailedNames);
    // Both names go into one arg call, so a percent sign and digit inside the first name would not
    // be taken for a placeholder.
    j.correction = QStringLiteral("そこは%1です。%2はここです。").arg(clickedName, name);
    // The same line as a wrong typed name of this country.
    j.missText = judge(QuizType::CountryName, asked, detailedNames, QString()).missText;
    return j;
}

}  // namespace rules
