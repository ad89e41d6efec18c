// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The quiz panel in front during a try: the question, the flag, the answer box with its OK
// buttons, the counters and the way on (next region, change, retries). The correct-answer
// panel belongs to the window, because it lies over the map. Their widgets are private: the
// quiz's procedures (QuizFlow) drive them, and tests find them by their object names.

#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {
class Shape;
}

namespace quiz {

class QuizFlow;

class QuizPanel : public QFrame {
    Q_OBJECT
  public:
    explicit QuizPanel(QWidget* parent);

    static constexpr int kWidth = 7020;
    static constexpr int kHeight = 6180;

    // The count box: the questions left, with its あと, or 終 alone once the try is over.
    void showCount(int remaining);
    void showTryOver();
    // The flag of the question, which the region maps load.
    QLabel* flagPicture() const { return picFlag; }

  private:
    friend class QuizFlow;

    ui::Shape* shpYukisaki;
    QLabel* lblLabels1;     // "行　先"
    QLabel* Label3;         // the destination country's name; holds the expected name
    QLabel* lblLabels2;     // the answer's label
    QLineEdit* txtFields0;  // hidden: 首都
    QLineEdit* txtFields1;  // hidden: 首都2
    QLabel* picFlag;
    QPushButton* cmdData;
    QFrame* PicMimi;
    QLabel* Label2;
    QLineEdit* txtKaisuu;
    QLabel* lblMatigai;
    QLineEdit* txtMatigai;
    QLineEdit* Text1;
    QComboBox* Combo1;
    // 位置当て問題: the question where the answer box stands, and the line under it that says a
    // click fell on sea or on land of no quiz country.
    QLabel* lblWhere;
    QLabel* lblPointNotice;
    QPushButton* cmdInset;  // アメリカ: hides and shows the island inset
    QPushButton* cmdOK;
    QPushButton* cmdreTryOk;
    QToolButton* imgRetry;  // clickable pictures
    QToolButton* imgRetry2;
    QPushButton* cmdNext;
    QPushButton* cmdTiikihenkou;
};

// The correct-answer panel shown over the map after a wrong answer.
class AnswerPanel : public QFrame {
    Q_OBJECT
  public:
    explicit AnswerPanel(QWidget* parent);

  private:
    friend class QuizFlow;

    QLabel* lblAnswer;
    QLabel* lblSlipHint;  // 入力のゆれを許す would have taken the answer
};

}  // namespace quiz
