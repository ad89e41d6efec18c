#pragma once
// The set-up frame: quiz type and region, and OK to start a try.

#include <QFrame>
#include <array>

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

    // The selected QuizType (the index of the checked option), or -1.
    int selectedQuizType() const;

    QLabel* Labdanwo0;
    std::array<QRadioButton*, 4> optWhich;
    QListWidget* lstTiiki;
    QLabel* Label4;
    QPushButton* cmdFra1ok;
    QPushButton* Command1;
};

// The captions of the region list, by Region number.
const std::array<QString, 7>& regionCaptions();

}  // namespace quiz
