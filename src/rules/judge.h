// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Judging one typed answer, without widgets: the comparison is exact (half-width and
// full-width forms, spaces and ideographic spaces are characters of their own), and a wrong
// answer yields the correct answer shown to the learner and the text kept for the grade record.
// With 入力のゆれを許す the slips of typing are forgiven (foldSlips); without it, a wrong answer
// says whether they were all that was wrong.

#include <QString>
#include <QStringList>

#include "rules/quiz_type.h"

namespace data {
class Recordset;
}

namespace rules {

// The fields of the question's country that judging reads.
struct Question {
    QString name;               // 国名
    QString shortName;          // 国名2
    QString capital;            // 首都
    QString capital2;           // 首都2
    QStringList otherCapitals;  // further forms in common use, accepted as 首都2 is
};

// The current record of a question table (region table or retry table).
Question currentQuestion(const data::Recordset& questions);

struct Judgement {
    bool right = false;
    QString correctAnswer;  // shown after a wrong answer: the capital, or the expected name
    QString missText;       // the grade record's line: name, or name TAB capital
    // Wrong, but right had the slips been forgiven: only spaces at the ends or half-width and
    // full-width forms differ. Never true when they are forgiven.
    bool slipOnly = false;
};

// The answer as 入力のゆれを許す compares it: Unicode NFKC (half-width katakana to full-width,
// voiced marks joined; full-width letters, digits and the ideographic space to ASCII), then
// spaces removed at either end. Inner spaces, ー, ・, ヴ and 〜 stay as they are.
QString foldSlips(const QString& text);

// detailedNames: 詳細表記 is checked, so names are the full 国名. forgiveSlips: 入力のゆれを許す
// is checked, so answer and expected text are compared after foldSlips.
Judgement judge(QuizType type, const Question& question, bool detailedNames, const QString& typed,
                bool forgiveSlips = false);

}  // namespace rules
