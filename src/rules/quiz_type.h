// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five quiz types, numbered by their option button, each described by one row: what it
// asks (the map and flight, the flag, the destination's name), how the learner answers (the
// typed field, the word list beside it) and so how the answer is judged. Set-up, judging and
// leaving a try read these rows instead of testing type numbers: another quiz type is one more
// row.

#include <QString>

namespace rules {

enum class QuizType {
    Capital = 0,
    FlagWithMap = 1,
    FlagWithoutMap = 2,
    CountryName = 3,
    Pointing = 4
};
inline constexpr int kQuizTypeCount = 5;

// What the learner gives: the capital of the named country, the country's name, or (位置当て問題)
// the country's place, clicked on the map.
enum class Answered { Capital, CountryName, Place };

struct QuizTypeTraits {
    QuizType type;
    QString caption;  // the option button's caption
    QString name;     // quizTypeName: the window caption and the grade record
    // What it asks.
    bool showMap;               // the region map and the flight are shown
    bool showsFlag;             // picFlag and cmdData are visible during a try
    bool showsDestinationName;  // 行　先 and the country's name stand above the answer
    // How it is answered, and so judged.
    Answered answered;
    bool offersSuffixes;  // the word list (国, 共和国, ...) beside the answer box
};

const QuizTypeTraits& traits(QuizType type);

// The quiz type of an option button index, or false for anything else (no selection).
bool quizTypeOf(int index, QuizType* type);

}  // namespace rules
