// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shape control: an ellipse, circle or rounded square with a colour, drawn inside its
// rectangle. It takes no input.

#include <QColor>
#include <QWidget>

namespace ui {

class Shape : public QWidget {
    Q_OBJECT
  public:
    enum class Kind { Oval, Circle, RoundedSquare };

    Shape(Kind kind, const QColor& colour, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Kind kind_;
    QColor colour_;
};

}  // namespace ui
