// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/try_model.h"

namespace rules {

// Keeps the state of one try. Full tries and retries all go through begin, which resets position
// and mistakes; judging only records mistakes, and nextQuestion moves the position. Retries reuse
// the region and type that start stored, so start must come first.
void TryModel::start(int region, rules::QuizType type, int questionCount,
                     const std::function<double()>& random01) {
    // A count the order cannot hold throws here, before the region, type or position change.
    if (options.randomOrder)
        rules::randomOrder(order_, questionCount, random01);
    else
        rules::sequentialOrder(order_, questionCount);
    region_ = region;
    type_ = type;
    begin(RetryKind::None, questionCount);
}

void TryModel::retryMistakes(int questionCount) {
    begin(RetryKind::MistakesOnly, questionCount);
}

void TryModel::review(int questionCount) {
    begin(RetryKind::Review, questionCount);
}

void TryModel::begin(RetryKind kind, int questionCount) {
    retry_ = kind;
    count_ = questionCount;
    position_ = 1;
    mistakes_.clear();
    active_ = true;
    over_ = false;
}

rules::Judgement TryModel::judgeAnswer(const rules::Question& question, const QString& typed) {
    rules::Judgement j =
        rules::judge(type_, question, options.detailedNames, typed, options.forgiveSlips);
    if (!j.right) mistakes_ << j.missText;
    return j;
}

rules::PointJudgement TryModel::judgeClick(const rules::Question& question, int askedCountry,
                                           const rules::Pointed& clicked,
                                           const QString& clickedName) {
    rules::PointJudgement j =
        rules::judgePointing(question, askedCountry, clicked, clickedName, options.detailedNames);
    if (j.outcome == rules::PointOutcome::Wrong) mistakes_ << j.missText;
    return j;
}

bool TryModel::nextQuestion() {
    // Stops at count_ + 1: with 3 questions, position 3 becomes 4 and further calls leave it
    // there.
    if (!allAnswered()) ++position_;
    return !allAnswered();
}

void TryModel::end() {
    // active_ stays set, so running() turns false while active() holds until leave().
    over_ = true;
}

void TryModel::leave() {
    active_ = false;
}

bool TryModel::ignoresAnswer(const QString& typed) {
    return typed == QLatin1String("*");
}

int TryModel::questionOffset() const {
    // Retries bypass order_: position 1 gives offset 0.
    if (isRetry()) return position_ - 1;
    return position_ >= 1 && position_ <= rules::kMaxQuestions ? order_[position_] : 0;
}

}  // namespace rules
