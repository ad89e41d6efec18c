// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A push button whose caption wraps onto several lines inside the button, as the layout's
// small two-line buttons need, breaking only between the words it was given. Qt's QPushButton
// draws one line.

#include <QPushButton>
#include <QStringList>

#include "ui/drawn_text.h"

namespace ui {

class WrapButton : public QPushButton {
    Q_OBJECT
  public:
    // The caption is the words joined; it breaks only between them.
    explicit WrapButton(const QStringList& words, QWidget* parent = nullptr);

    // The caption as paintEvent draws it.
    DrawnText drawnText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QStringList words_;
};

}  // namespace ui
