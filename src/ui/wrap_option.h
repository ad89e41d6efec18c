#pragma once
// An option button whose caption wraps onto several lines inside the button's rectangle, as
// the layout's narrow, two-line-high option buttons need. Qt's QRadioButton draws one line.

#include <QRadioButton>

namespace ui {

class WrapOption : public QRadioButton {
    Q_OBJECT
  public:
    explicit WrapOption(const QString& caption, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

}  // namespace ui
