// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mode panel in front of the set-up frame: learning or data search. Its widgets are
// private: the quiz's procedures (QuizFlow) drive them, and tests find them by their object
// names.

#include <QFrame>

class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class ButtonRoles;
}

namespace quiz {

class ModePanel : public QFrame {
    Q_OBJECT
  public:
    explicit ModePanel(QWidget* parent);

    static constexpr int kWidth = 5805;
    static constexpr int kHeight = 5550;

    // 学　習 chosen, and its OK the button Enter presses.
    void chooseLearning(ui::ButtonRoles* roles);
    // The keys go to the choice of the panel in front.
    void focusChoice();

  private:
    friend class QuizFlow;

    QLabel* Label1;
    QLabel* Label5;
    QRadioButton* optMondai;
    QRadioButton* optData;
    QPushButton* cmdSentakuok;
};

}  // namespace quiz
