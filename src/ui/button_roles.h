// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The default button (Enter) and cancel button (Escape) of a window or of the panel in front.
// Qt gives default buttons only to dialogs; the main window needs them too, so each window
// carries one of these. Enter presses the push button that has the focus, when one has it, and
// the default button otherwise; a held Enter presses once, not once per auto-repeat.

#include <QObject>
#include <QPointer>
#include <QPushButton>

class QWidget;

namespace ui {

class ButtonRoles : public QObject {
    Q_OBJECT
  public:
    explicit ButtonRoles(QWidget* window);

    void setDefault(QPushButton* button);
    void setCancel(QPushButton* button);
    QPushButton* defaultButton() const { return default_; }
    QPushButton* cancelButton() const { return cancel_; }

  private:
    QPushButton* enterTarget() const;
    void press(QPushButton* button);

    QWidget* window_;
    QPointer<QPushButton> default_;
    QPointer<QPushButton> cancel_;
};

}  // namespace ui
