// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The set-up frame: quiz type and region, and OK to start a try. Its widgets are private: the
// quiz's procedures (QuizFlow) drive them, and tests find them by their object names.

#include <QFrame>
#include <array>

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

  private:
    friend class QuizFlow;

    QLabel* Labdanwo0;
    std::array<QRadioButton*, 5> optWhich;
    QListWidget* lstTiiki;
    QLabel* Label4;
    QPushButton* cmdFra1ok;
    QPushButton* Command1;
};

}  // namespace quiz
