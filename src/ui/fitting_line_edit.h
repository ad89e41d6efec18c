// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A one-line text box that draws a text too long for it in a smaller font, down to a size that
// can still be read, so that a value shown in a read-only box is seen whole.

#include <QFont>
#include <QLineEdit>

namespace ui {

class FittingLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit FittingLineEdit(QWidget* parent = nullptr);

    // The layout's font, used whenever the text fits in it.
    void setNominalFont(const QFont& font);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void refit();
    QFont nominal_;
};

}  // namespace ui
