// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mode panel in front of the set-up frame: learning or data search.

#include <QFrame>

class QLabel;
class QPushButton;
class QRadioButton;

namespace quiz {

class ModePanel : public QFrame {
    Q_OBJECT
  public:
    explicit ModePanel(QWidget* parent);

    static constexpr int kWidth = 5805;
    static constexpr int kHeight = 5550;

    QLabel* Label1;
    QLabel* Label5;
    QRadioButton* optMondai;
    QRadioButton* optData;
    QPushButton* cmdSentakuok;
};

}  // namespace quiz
