// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Judging one typed answer, without widgets: the comparison is exact (half-width and
// full-width forms, spaces and ideographic spaces are characters of their own), and a wrong
// answer yields the correct answer shown to the learner and the text kept for the grade record.

#include <QString>

#include "rules/quiz_type.h"

namespace data {
class Recordset;
}

namespace quiz {

// The fields of the question's country that judging reads.
struct Question {
    QString name;       // 国名
    QString shortName;  // 国名2
    QString capital;    // 首都
    QString capital2;   // 首都2
};

// The current record of a question table (region table or retry table).
Question currentQuestion(const data::Recordset& questions);

struct Judgement {
    bool right = false;
    QString correctAnswer;  // shown after a wrong answer: the capital, or the expected name
    QString missText;       // the grade record's line: name, or name TAB capital
};

// detailedNames: 詳細表記 is checked, so names are the full 国名.
Judgement judge(QuizType type, const Question& question, bool detailedNames, const QString& typed);

}  // namespace quiz
