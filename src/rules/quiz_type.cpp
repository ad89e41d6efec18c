// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/quiz_type.h"

#include <array>

namespace rules {

// Holds the fixed table that describes each quiz type and turns a button index into a type. The
// table is built on the first call and lives until the program ends, so callers may keep the
// returned reference.
const QuizTypeTraits& traits(QuizType type) {
    static const std::array<QuizTypeTraits, kQuizTypeCount> rows = {{
        {.type = QuizType::Capital,
         .caption = QStringLiteral("首都当て問題"),
         .name = QStringLiteral("首都当て問題"),
         .showMap = true,
         .showsFlag = true,
         .showsDestinationName = true,
         .answered = Answered::Capital,
         .offersSuffixes = false},
        {.type = QuizType::FlagWithMap,
         .caption = QStringLiteral("国旗当て問題  (地図表示)"),
         .name = QStringLiteral("国旗当て問題(map有り)"),
         .showMap = true,
         .showsFlag = true,
         .showsDestinationName = false,
         .answered = Answered::CountryName,
         .offersSuffixes = true},
        {.type = QuizType::FlagWithoutMap,
         .caption = QStringLiteral("国旗当て問題(地図非表示)"),
         .name = QStringLiteral("国旗当て問題(map無し)"),
         .showMap = false,
         .showsFlag = true,
         .showsDestinationName = false,
         .answered = Answered::CountryName,
         .offersSuffixes = true},
        {.type = QuizType::CountryName,
         .caption = QStringLiteral("国名当て問題"),
         .name = QStringLiteral("国名当て問題"),
         .showMap = true,
         .showsFlag = false,
         .showsDestinationName = false,
         .answered = Answered::CountryName,
         .offersSuffixes = true},
        {.type = QuizType::Pointing,
         .caption = QStringLiteral("位置当て問題"),
         .name = QStringLiteral("位置当て問題"),
         .showMap = true,
         .showsFlag = false,
         .showsDestinationName = false,
         .answered = Answered::Place,
         .offersSuffixes = false},
    }};
    // The enum value is the row's position, and the row's own type field is not compared with it.
    // Rows must therefore stand in enum order: CountryName = 3 reads the fourth row. With a larger
    // kQuizTypeCount but no new row, the last entry would be empty and still compile.
    return rows[static_cast<int>(type)];
}

bool quizTypeOf(int index, QuizType* type) {
    // Checked before the cast, since traits does no range check of its own. On false, type keeps
    // its old value.
    if (index < 0 || index >= kQuizTypeCount) return false;
    *type = static_cast<QuizType>(index);
    return true;
}

}  // namespace rules
