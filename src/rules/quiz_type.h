// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four quiz types, numbered by their option button, with one row of traits each: what the
// set-up shows, what is asked and which fields answer it. Set-up, judging and leaving a try
// read these rows instead of testing type numbers.

#include <QString>

namespace quiz {

enum class QuizType { Capital = 0, FlagWithMap = 1, FlagWithoutMap = 2, CountryName = 3 };
inline constexpr int kQuizTypeCount = 4;

// What the learner types: the capital of the named country, or the country's name.
enum class Answered { Capital, CountryName };

struct QuizTypeTraits {
    QuizType type;
    QString caption;  // the option button's caption
    QString name;     // quizTypeName: the window caption and the grade record
    bool showMap;     // the region map and the flight are shown
    Answered answered;
    bool showsFlag;  // picFlag and cmdData are visible during a try
};

const QuizTypeTraits& traits(QuizType type);

// The quiz type of an option button index, or false for anything else (no selection).
bool quizTypeOf(int index, QuizType* type);

}  // namespace quiz
