// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/quiz_type.h"

#include <array>

namespace quiz {

const QuizTypeTraits& traits(QuizType type) {
    static const std::array<QuizTypeTraits, kQuizTypeCount> rows = {{
        {QuizType::Capital, QStringLiteral("首都当て問題"), QStringLiteral("首都当て問題"), true,
         Answered::Capital, true},
        {QuizType::FlagWithMap, QStringLiteral("国旗当て問題  (地図表示)"),
         QStringLiteral("国旗当て問題(map有り)"), true, Answered::CountryName, true},
        {QuizType::FlagWithoutMap, QStringLiteral("国旗当て問題(地図非表示)"),
         QStringLiteral("国旗当て問題(map無し)"), false, Answered::CountryName, true},
        {QuizType::CountryName, QStringLiteral("国名当て問題"), QStringLiteral("国名当て問題"),
         true, Answered::CountryName, false},
    }};
    return rows[static_cast<int>(type)];
}

bool quizTypeOf(int index, QuizType* type) {
    if (index < 0 || index >= kQuizTypeCount) return false;
    *type = static_cast<QuizType>(index);
    return true;
}

}  // namespace quiz
