// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window that ends the try when the learner closes it (the grade window, the region-passed
// screen). Its 戻る is both the default and the cancel button, and however it closes (戻る,
// Escape, the frame's close box) it tells that the try has ended, so that no try runs afterwards
// and the main window's two setting menus come back. It is only hidden, never destroyed, so
// that it is loaded once.

#include <QDialog>
#include <QPointer>

class QPushButton;

namespace rules {
struct AppState;
}
namespace ui {
class ButtonRoles;
}

namespace grades {

class TryEndWindow : public QDialog {
    Q_OBJECT
  signals:
    // The learner has closed the window: the try is over for everyone.
    void tryEnded();

  protected:
    TryEndWindow(rules::AppState& state, QWidget* parent);

    // Makes the button this window's 戻る: Enter and Escape press it.
    void setBackButton(QPushButton* button);
    // What 戻る does.
    void endTryAndHide();
    void reject() override;  // Escape and the frame's close box close like 戻る

    rules::AppState& state_;

  private:
    ui::ButtonRoles* roles_;
};

}  // namespace grades
