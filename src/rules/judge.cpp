// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/judge.h"

#include "data/recordset.h"

namespace quiz {

Question currentQuestion(const data::Recordset& questions) {
    const auto text = [&](const char* field) {
        return questions.field(QString::fromUtf8(field)).toString();
    };
    return {text("国名"), text("国名2"), text("首都"), text("首都2")};
}

Judgement judge(QuizType type, const Question& question, bool detailedNames, const QString& typed) {
    const QString& shownName = detailedNames ? question.name : question.shortName;
    Judgement result;
    if (traits(type).answered == Answered::Capital) {
        // An empty field accepts nothing: a region whose 首都2 is left empty must not take an
        // empty answer as right.
        const auto matches = [&](const QString& field) {
            return !field.isEmpty() && typed == field;
        };
        result.right = matches(question.capital) || matches(question.capital2);
        result.correctAnswer = question.capital;
        result.missText = shownName + QLatin1Char('\t') + question.capital;
    } else {
        result.right = !shownName.isEmpty() && typed == shownName;
        result.correctAnswer = shownName;
        result.missText = shownName;
    }
    return result;
}

}  // namespace quiz
