// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label that keeps its whole text in sight: it draws the text smaller when it would not fit
// its box, down to a size that can still be read, and, when it may take several lines, breaks it
// only between the words it was given. The text itself is never changed.

#include <QLabel>
#include <QStringList>

#include "ui/drawn_text.h"
#include "ui/fonts.h"

namespace ui {

class FittingLabel : public QLabel {
    Q_OBJECT
  public:
    explicit FittingLabel(QWidget* parent = nullptr);

    // How many lines the text may take (1 by default). The text is drawn at the largest size at
    // which it fits, on one line if it can, else on as few lines as it needs at that size.
    void setMaxLines(int lines);
    // Sets the text, which may break only between these words (joined they are the text). A
    // text set by setText is one word.
    void setWords(const QStringList& words);

    // The text as paintEvent draws it: the lines it broke into, in the font it has shrunk to.
    DrawnText drawnText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int maxLines_ = 1;
    QStringList words_;
};

}  // namespace ui
