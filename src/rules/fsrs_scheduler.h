// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The FSRS spaced-repetition scheduler, ported by hand: no C++ implementation is packaged for
// Debian. This is a port of ts-fsrs 5 (npm), the reference implementation, with its defaults:
// the FSRS-6 weights, desired retention 0.9, learning steps 1 min and 10 min, relearning step
// 10 min, short-term scheduling on, no fuzz, maximum interval 36,500 days. It keeps ts-fsrs's
// rounding (stability and difficulty to 8 decimals at the same places, JavaScript's
// Math.round) and its day arithmetic (elapsed days are UTC calendar days; a due time is the
// review time plus whole days or minutes), so that it agrees with it exactly;
// tools/fsrs-check replays generated histories through both.
//
// Times are milliseconds since the epoch, as a JavaScript Date holds them.

#include <QtGlobal>
#include <array>

namespace rules {

enum class Rating { Again = 1, Hard = 2, Good = 3, Easy = 4 };
enum class CardState { New = 0, Learning = 1, Review = 2, Relearning = 3 };

// What the scheduler knows of one card after its reviews (ts-fsrs's Card).
struct Card {
    qint64 due = 0;
    double stability = 0;
    double difficulty = 0;
    int elapsedDays = 0;
    int scheduledDays = 0;
    int reps = 0;
    int lapses = 0;
    int learningSteps = 0;
    CardState state = CardState::New;
    qint64 lastReview = 0;  // only once reps > 0
};

struct FsrsParameters {
    std::array<double, 21> w = {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
    double requestRetention = 0.9;
    int maximumInterval = 36500;
    std::array<int, 2> learningStepsMinutes = {1, 10};
    int relearningStepMinutes = 10;
};

class FsrsScheduler {
  public:
    explicit FsrsScheduler(const FsrsParameters& parameters = FsrsParameters());

    // A card never reviewed, due at `now`.
    static Card newCard(qint64 now);

    // The card after a review at `now` graded `rating` (ts-fsrs's next()). `now` must not lie
    // before the card's last review.
    Card next(const Card& card, qint64 now, Rating rating) const;

    // The probability of recalling the card at `now`, 0 for a card never reviewed (ts-fsrs's
    // get_retrievability without formatting).
    double retrievability(const Card& card, qint64 now) const;

  private:
    struct Memory {
        double difficulty;
        double stability;
    };

    double forgettingCurve(double elapsedDays, double stability) const;
    double initDifficulty(Rating g) const;
    Memory nextMemory(Memory m, int t, Rating g, double r, bool rGiven) const;
    int nextInterval(double stability) const;
    void applyLearningSteps(Card* next, const Card& current, qint64 now, Rating g,
                            CardState toState) const;

    FsrsParameters p_;
    double decay_;
    double factor_;
    double intervalModifier_;
    double initialEasyDifficulty_;
    double expW8_;
    double shortTermDivisor_;
};

}  // namespace rules
