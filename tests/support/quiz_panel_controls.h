// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of the quiz panel as a test reaches them: by their object names, as the
// black-box tests find them by their accessible names. The panel keeps its widgets private.

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace quiz {
class AnswerPanel;
class QuizPanel;
}  // namespace quiz

namespace testing_world {

struct QuizPanelControls {
    explicit QuizPanelControls(quiz::QuizPanel* panel);

    quiz::QuizPanel* panel;
    QLabel* Label3;  // the destination country's name
    QLabel* lblLabels2;
    QLineEdit* txtFields0;  // hidden: 首都
    QLabel* picFlag;
    QPushButton* cmdData;
    QLabel* Label2;
    QLineEdit* txtKaisuu;
    QLineEdit* txtMatigai;
    QLineEdit* Text1;
    QComboBox* Combo1;
    QPushButton* cmdOK;
    QPushButton* cmdreTryOk;
    QToolButton* imgRetry;
    QToolButton* imgRetry2;
    QPushButton* cmdNext;
    QPushButton* cmdTiikihenkou;

    bool isVisible() const;
    // So that a test writes panel()->Text1 as it would with the panel itself.
    const QuizPanelControls* operator->() const { return this; }
};

inline QuizPanelControls quizControls(quiz::QuizPanel* panel) {
    return QuizPanelControls(panel);
}

// The label of the correct-answer panel.
QLabel* answerLabel(quiz::AnswerPanel* panel);

}  // namespace testing_world
