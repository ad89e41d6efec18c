// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One try, without widgets: the region and quiz type, the options in force, the question order
// and the position in it, the one list of mistakes, the retry kind and whether the try runs or
// is over. The windows show it and ask it to change; its transitions are the functions below.

#include <QString>
#include <QVector>
#include <functional>

#include "rules/judge.h"
#include "rules/point_judging.h"
#include "rules/question_order.h"
#include "rules/quiz_type.h"

namespace rules {

// The 設定 menu: the options a try is asked and judged with.
struct TryOptions {
    bool detailedNames = false;  // 詳細表記: the full 国名 is asked instead of 国名2
    bool randomOrder = true;     // ランダム出題, else 順次出題
    bool mistakeSound = true;    // 爆発音あり: a wrong answer barks
    bool forgiveSlips = false;  // 入力のゆれを許す: spaces at the ends, half- and full-width forms
    int flightInterval = 50;  // the flight timer's interval in ms (速い 10, 普通 50, 遅い 80)
};

// A full try asks every country of the region; a mistakes-only retry asks the countries of a
// list (the last try's mistakes, or the countries missed most), in the order of that list; a
// review (今日の復習) asks the same way the countries due for review, most overdue first.
enum class RetryKind { None, MistakesOnly, Review };

class TryModel {
  public:
    TryOptions options;

    // A full try of the region's questionCount countries, in the order the options ask for.
    // random01 draws the random order. Throws for a count the order cannot hold.
    void start(int region, rules::QuizType type, int questionCount,
               const std::function<double()>& random01);
    // The mistakes-only retry of questionCount countries of the try that ran last (same region
    // and quiz type): its list of mistakes starts empty.
    void retryMistakes(int questionCount);
    // 今日の復習 of questionCount countries of the region the set-up started, asked as the
    // mistakes-only retry asks its list.
    void review(int questionCount);
    // Judges the answer to the current question; a wrong one is added to the mistakes.
    rules::Judgement judgeAnswer(const rules::Question& question, const QString& typed);
    // Judges a click of 位置当て問題 on the current question's country; a wrong one is added to
    // the mistakes, sea and grey land add nothing.
    rules::PointJudgement judgeClick(const rules::Question& question, int askedCountry,
                                     const rules::Pointed& clicked, const QString& clickedName);
    // Moves on after an answer; false when the answer was the last one.
    bool nextQuestion();
    // The last answer is given: the try is over, its mistakes wait for grading.
    void end();
    // No try runs any more (the grade window closed, the set-up frame is back).
    void leave();

    // An answer of "*" is not taken: the box keeps it and nothing happens.
    static bool ignoresAnswer(const QString& typed);

    int region() const { return region_; }
    rules::QuizType quizType() const { return type_; }
    const rules::QuizTypeTraits& kind() const { return rules::traits(type_); }
    bool showsMap() const { return kind().showMap; }
    RetryKind retryKind() const { return retry_; }
    bool isRetry() const { return retry_ != RetryKind::None; }
    bool isReview() const { return retry_ == RetryKind::Review; }

    int questionCount() const { return count_; }
    // 1-based; questionCount() + 1 once every question is answered.
    int position() const { return position_; }
    // What the count box shows: the questions not yet answered, the current one included.
    int remaining() const { return count_ - position_ + 1; }
    bool allAnswered() const { return position_ > count_; }
    // The current question's record, counted from the first record of its table: the region
    // table's order in a full try, the retry table's own order in a retry.
    int questionOffset() const;
    const rules::QuestionOrder& order() const { return order_; }

    // The grade record's line of each wrong answer, in the order they were made.
    const QVector<QString>& mistakes() const { return mistakes_; }
    int mistakeCount() const { return int(mistakes_.size()); }

    // A try has started and has not been left: set-up, mode and search wait for it.
    bool active() const { return active_; }
    // The last answer has been given (the count box reads 終).
    bool over() const { return over_; }
    // A try runs and still takes answers: what the grade windows and the display size refuse.
    bool running() const { return active_ && !over_; }

  private:
    // Asks questionCount questions from the first, with no mistakes yet.
    void begin(RetryKind kind, int questionCount);

    int region_ = -1;
    rules::QuizType type_ = rules::QuizType::CountryName;
    RetryKind retry_ = RetryKind::None;
    rules::QuestionOrder order_{};
    int count_ = 0;
    int position_ = 0;
    QVector<QString> mistakes_;
    bool active_ = false;
    bool over_ = false;
};

}  // namespace rules
