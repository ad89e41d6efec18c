// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An option button whose caption wraps onto several lines inside the button's rectangle, as
// the layout's narrow, two-line-high option buttons need. Qt's QRadioButton draws one line.

#include <QRadioButton>

#include "ui/drawn_text.h"

class QFontMetrics;

namespace ui {

// The caption's lines when it breaks only at spaces and before "(" within width pixels, joined
// by line breaks; an empty text when a part does not fit a line by itself.
QString breakAtWordGaps(const QString& caption, const QFontMetrics& metrics, int width);

class WrapOption : public QRadioButton {
    Q_OBJECT
  public:
    explicit WrapOption(const QString& caption, QWidget* parent = nullptr);

    // The caption as paintEvent draws it.
    DrawnText drawnText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

}  // namespace ui
