// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The set-up frame: quiz type and region, and OK to start a try. Its widgets are private: the
// quiz's procedures (QuizFlow) drive them, and tests find them by their object names.

#include <QDateTime>
#include <QFrame>
#include <array>
#include <optional>

#include "core/regions.h"
#include "rules/quiz_type.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace quiz {

class SetupFrame : public QFrame {
    Q_OBJECT
  public:
    explicit SetupFrame(QWidget* parent);

    static constexpr int kWidth = 5565;
    static constexpr int kHeight = 5310;

    // The selected quiz type. The options are exclusive and the Load selects one, so there is
    // always one.
    rules::QuizType selectedQuizType() const;
    // The selected region list index. The list always keeps one entry selected once the Load
    // has chosen アジア; before that, -1.
    int selectedRegion() const;
    // The frame as the main window's Load leaves it: 国名当て問題 and アジア chosen.
    void showLoadState();

    // What the region list and 今日の復習 say of the reviews due today for the chosen quiz
    // type: each region's count after its name (nothing when 0), and 今日の復習 enabled when the
    // chosen region has any, else disabled and naming the day the next one falls due (kept
    // so as the learner chooses another region).
    struct ReviewsShown {
        std::array<int, core::kRegionCount> dueCount{};
        std::array<std::optional<QDate>, core::kRegionCount> nextDue;
    };
    void showReviews(const ReviewsShown& reviews);
    // The log could not be read: no counts, and 今日の復習 left to say why when pressed.
    void showNoReviews();

  private:
    friend class QuizFlow;

    void showReviewChoice();
    std::optional<ReviewsShown> reviews_;  // none when the log could not be read

    QLabel* Labdanwo0;
    std::array<QRadioButton*, 5> optWhich;
    QListWidget* lstTiiki;
    QLabel* Label4;
    QPushButton* cmdFra1ok;
    QPushButton* Command1;
    QPushButton* cmdReview = nullptr;  // 今日の復習
};

}  // namespace quiz
