// SPDX-License-Identifier: GPL-3.0-or-later
// Written by hand after ts-fsrs 5's BasicScheduler and FSRSAlgorithm (the scheduler it uses
// while short-term scheduling is on). Each step keeps the reference's order of operations and
// its rounding, since a due day follows from Math.round of a product and one rounding more or
// less moves it.
#include "rules/fsrs_scheduler.h"

#include <algorithm>
#include <cmath>

namespace rules {

namespace {

constexpr double kMinStability = 1e-3;
constexpr double kMaxStability = 36500;
constexpr qint64 kMsPerDay = 24LL * 60 * 60 * 1000;
constexpr qint64 kMsPerMinute = 60LL * 1000;

// JavaScript's Math.round: halves go up, towards +infinity.
double jsRound(double x) {
    const double down = std::floor(x);
    return x - down >= 0.5 ? down + 1 : down;
}

double roundTo8(double x) {
    return jsRound(x * 1e8) / 1e8;
}

double clamp(double value, double low, double high) {
    return std::min(std::max(value, low), high);
}

qint64 floorDiv(qint64 a, qint64 b) {
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days between the UTC calendar dates of two times.
int calendarDaysBetween(qint64 earlier, qint64 later) {
    return int(floorDiv(later, kMsPerDay) - floorDiv(earlier, kMsPerDay));
}

int grade(Rating g) {
    return static_cast<int>(g);
}

// The minutes of the next learning or relearning step for a grade, and the step it leads to;
// 0 minutes where no step applies and the card goes to long-term review.
struct Step {
    double minutes = 0;
    int next = 0;
};

Step learningStep(const FsrsParameters& p, CardState state, int current, Rating g) {
    const bool relearning = state == CardState::Relearning || state == CardState::Review;
    int steps[2] = {p.learningStepsMinutes[0], p.learningStepsMinutes[1]};
    int count = 2;
    if (relearning) {
        steps[0] = p.relearningStepMinutes;
        count = 1;
    }
    if (current >= count) return {};
    if (state == CardState::Review) {
        if (g == Rating::Again) return {double(steps[std::max(0, current)]), 0};
        return {};
    }
    switch (g) {
        case Rating::Again:
            return {double(steps[0]), 0};
        case Rating::Hard:
            return {count == 1 ? jsRound(steps[0] * 1.5) : jsRound((steps[0] + steps[1]) / 2.0),
                    current};
        case Rating::Good:
            if (current + 1 < count && steps[current + 1] != 0)
                return {double(steps[current + 1]), current + 1};
            return {};
        case Rating::Easy:
            return {};
    }
    return {};
}

}  // namespace

FsrsScheduler::FsrsScheduler(const FsrsParameters& parameters) : p_(parameters) {
    decay_ = -p_.w[20];
    factor_ = roundTo8(std::exp(std::pow(decay_, -1) * std::log(0.9)) - 1);
    intervalModifier_ = roundTo8((std::pow(p_.requestRetention, 1 / decay_) - 1) / factor_);
    // Terms of the formulas that depend on the weights alone, worked out once.
    initialEasyDifficulty_ = initDifficulty(Rating::Easy);
    expW8_ = std::exp(p_.w[8]);
    shortTermDivisor_ = std::exp(p_.w[17] * p_.w[18]);
}

Card FsrsScheduler::newCard(qint64 now) {
    Card card;
    card.due = now;
    return card;
}

double FsrsScheduler::forgettingCurve(double elapsedDays, double stability) const {
    return roundTo8(std::pow(1 + factor_ * elapsedDays / stability, decay_));
}

double FsrsScheduler::initDifficulty(Rating g) const {
    return roundTo8(p_.w[4] - std::exp((grade(g) - 1) * p_.w[5]) + 1);
}

FsrsScheduler::Memory FsrsScheduler::nextMemory(Memory m, int t, Rating g, double r,
                                                bool rGiven) const {
    const auto& w = p_.w;
    if (m.difficulty == 0 && m.stability == 0)
        return {clamp(initDifficulty(g), 1, 10), std::max(w[grade(g) - 1], 0.1)};
    if (!rGiven) r = forgettingCurve(t, m.stability);
    const double d = m.difficulty;
    const double s = m.stability;
    double newS;
    if (t == 0) {
        const double sinc = std::pow(s, -w[19]) * std::exp(w[17] * (grade(g) - 3 + w[18]));
        const double masked = g >= Rating::Hard ? std::max(sinc, 1.0) : sinc;
        newS = roundTo8(clamp(s * masked, kMinStability, kMaxStability));
    } else if (g == Rating::Again) {
        const double afterFail = roundTo8(clamp(
            w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp((1 - r) * w[14]),
            kMinStability, kMaxStability));
        const double lowest = s / shortTermDivisor_;
        newS = clamp(roundTo8(lowest), kMinStability, afterFail);
    } else {
        const double hardPenalty = g == Rating::Hard ? w[15] : 1;
        const double easyBonus = g == Rating::Easy ? w[16] : 1;
        newS =
            roundTo8(clamp(s * (1 + expW8_ * (11 - d) * std::pow(s, -w[9]) *
                                        (std::exp((1 - r) * w[10]) - 1) * hardPenalty * easyBonus),
                           kMinStability, kMaxStability));
    }
    // Difficulty: a linear step damped towards 10, then a pull back to the initial difficulty
    // of an Easy.
    const double delta = -w[6] * (grade(g) - 3);
    const double damped = roundTo8(delta * (10 - d) / 9);
    const double reverted = roundTo8(w[7] * initialEasyDifficulty_ + (1 - w[7]) * (d + damped));
    return {clamp(reverted, 1, 10), newS};
}

int FsrsScheduler::nextInterval(double stability) const {
    const double days =
        std::min(std::max(1.0, jsRound(stability * intervalModifier_)), double(p_.maximumInterval));
    return int(jsRound(days));
}

void FsrsScheduler::applyLearningSteps(Card* next, const Card& current, qint64 now, Rating g,
                                       CardState toState) const {
    const Step step = learningStep(p_, current.state, current.learningSteps, g);
    const double minutes = std::max(0.0, step.minutes);
    const int nextStep = std::max(0, step.next);
    if (minutes > 0 && minutes < 1440) {
        next->learningSteps = nextStep;
        next->scheduledDays = 0;
        next->state = toState;
        next->due = now + qint64(jsRound(minutes)) * kMsPerMinute;
        return;
    }
    next->state = CardState::Review;
    if (minutes >= 1440) {
        next->learningSteps = nextStep;
        next->due = now + qint64(jsRound(minutes)) * kMsPerMinute;
        next->scheduledDays = int(std::floor(minutes / 1440));
    } else {
        next->learningSteps = 0;
        const int interval = nextInterval(next->stability);
        next->scheduledDays = interval;
        next->due = now + interval * kMsPerDay;
    }
}

Card FsrsScheduler::next(const Card& card, qint64 now, Rating rating) const {
    // The card as it stands at this review: elapsed days counted, one review more.
    Card current = card;
    const int elapsed = card.state != CardState::New && card.reps > 0
                            ? calendarDaysBetween(card.lastReview, now)
                            : 0;
    current.lastReview = now;
    current.elapsedDays = elapsed;
    current.reps += 1;

    const Memory memory{current.difficulty, current.stability};
    auto withMemory = [&](Memory m) {
        Card c = current;
        c.difficulty = m.difficulty;
        c.stability = m.stability;
        return c;
    };

    if (card.state == CardState::New || card.state == CardState::Learning ||
        card.state == CardState::Relearning) {
        Card next = withMemory(nextMemory(memory, elapsed, rating, 0, false));
        const CardState toState = card.state == CardState::New ? CardState::Learning : card.state;
        applyLearningSteps(&next, current, now, rating, toState);
        return next;
    }

    // Review.
    const double r = forgettingCurve(elapsed, current.stability);
    if (rating == Rating::Again) {
        Card again = withMemory(nextMemory(memory, elapsed, Rating::Again, r, true));
        applyLearningSteps(&again, current, now, Rating::Again, CardState::Relearning);
        again.lapses += 1;
        return again;
    }
    // Hard's interval is bounded by Good's, Good's by Hard's, Easy's by Good's: only the
    // intervals up to the grade given are needed.
    const auto intervalOf = [&](Rating g) {
        return nextInterval(nextMemory(memory, elapsed, g, r, true).stability);
    };
    Card next = withMemory(nextMemory(memory, elapsed, rating, r, true));
    const int good =
        rating == Rating::Good ? nextInterval(next.stability) : intervalOf(Rating::Good);
    const int hard = std::min(intervalOf(Rating::Hard), good);
    const int goodAfterHard = std::max(good, hard + 1);
    const int days = rating == Rating::Hard ? hard
                     : rating == Rating::Good
                         ? goodAfterHard
                         : std::max(intervalOf(Rating::Easy), goodAfterHard + 1);
    next.scheduledDays = days;
    next.due = now + days * kMsPerDay;
    next.state = CardState::Review;
    next.learningSteps = 0;
    return next;
}

double FsrsScheduler::retrievability(const Card& card, qint64 now) const {
    if (card.state == CardState::New) return 0;
    const double days =
        std::max(std::floor(double(now - card.lastReview) / double(kMsPerDay)), 0.0);
    return forgettingCurve(days, roundTo8(card.stability));
}

}  // namespace rules
