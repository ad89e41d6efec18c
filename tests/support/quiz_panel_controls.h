// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of the quiz's panels (quiz panel, set-up frame, mode panel) as a test reaches
// them: by their object names, as the black-box tests find them by their accessible names.
// The panels keep their widgets private.

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace quiz {
class AnswerPanel;
class ModePanel;
class QuizPanel;
class SetupFrame;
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

struct SetupFrameControls {
    explicit SetupFrameControls(quiz::SetupFrame* frame);

    std::array<QRadioButton*, 5> optWhich;  // the quiz types
    QListWidget* lstTiiki;                  // the regions
    QPushButton* cmdFra1ok;
    QPushButton* Command1;  // モード変更

    const SetupFrameControls* operator->() const { return this; }
};

inline SetupFrameControls setupControls(quiz::SetupFrame* frame) {
    return SetupFrameControls(frame);
}

struct ModePanelControls {
    explicit ModePanelControls(quiz::ModePanel* panel);

    QRadioButton* optMondai;  // 学　習
    QRadioButton* optData;    // データ検索
    QPushButton* cmdSentakuok;

    const ModePanelControls* operator->() const { return this; }
};

inline ModePanelControls modeControls(quiz::ModePanel* panel) {
    return ModePanelControls(panel);
}

// The labels of the correct-answer panel: the answer, and the hint that 入力のゆれを許す would
// have taken it.
QLabel* answerLabel(quiz::AnswerPanel* panel);
QLabel* slipHintLabel(quiz::AnswerPanel* panel);

}  // namespace testing_world
