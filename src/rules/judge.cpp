// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/judge.h"

#include "data/recordset.h"

namespace rules {

Question currentQuestion(const data::Recordset& questions) {
    const auto text = [&](const char* field) {
        return questions.field(QString::fromUtf8(field)).toString();
    };
    return {text("国名"), text("国名2"), text("首都"), text("首都2"), {}};
}

QString foldSlips(const QString& text) {
    // NFKC already turns the ideographic space into an ASCII one; only those are trimmed, not
    // tabs or line breaks, which no one types by slip into a one-line box.
    const QString folded = text.normalized(QString::NormalizationForm_KC);
    qsizetype begin = 0;
    qsizetype end = folded.size();
    while (begin < end && folded.at(begin) == QLatin1Char(' ')) ++begin;
    while (end > begin && folded.at(end - 1) == QLatin1Char(' ')) --end;
    return folded.mid(begin, end - begin);
}

Judgement judge(QuizType type, const Question& question, bool detailedNames, const QString& typed,
                bool forgiveSlips) {
    const QString& shownName = detailedNames ? question.name : question.shortName;
    const QString foldedTyped = foldSlips(typed);
    bool rightWhenForgiven = false;
    // An empty field accepts nothing: a region whose 首都2 is left empty must not take an empty
    // answer as right, nor a field of spaces an answer of spaces.
    const auto matches = [&](const QString& field) {
        if (field.isEmpty()) return false;
        if (typed == field) return true;
        const QString foldedField = foldSlips(field);
        if (!foldedField.isEmpty() && foldedTyped == foldedField) rightWhenForgiven = true;
        return false;
    };
    Judgement result;
    if (traits(type).answered == Answered::Capital) {
        result.right = matches(question.capital) || matches(question.capital2);
        for (const QString& other : question.otherCapitals)
            result.right = result.right || matches(other);
        result.correctAnswer = question.capital;
        result.missText = shownName + QLatin1Char('\t') + question.capital;
    } else {
        result.right = matches(shownName);
        result.correctAnswer = shownName;
        result.missText = shownName;
    }
    if (!result.right && rightWhenForgiven) {
        if (forgiveSlips)
            result.right = true;
        else
            result.slipOnly = true;
    }
    return result;
}

}  // namespace rules
