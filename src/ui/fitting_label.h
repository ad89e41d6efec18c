// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A one-line label that draws its text smaller when it would not fit its width, so that long
// country names stay whole. The text itself is never changed.

#include <QLabel>

namespace ui {

class FittingLabel : public QLabel {
    Q_OBJECT
  public:
    explicit FittingLabel(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
