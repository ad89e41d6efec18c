// SPDX-License-Identifier: GPL-3.0-or-later
#include "grades/try_end_window.h"

#include "rules/quiz_state.h"
#include "ui/button_roles.h"

namespace grades {

// Turns QDialog's reject() into the end of the try: it emits tryEnded() and then hides the window,
// without calling QDialog::reject(), so the dialog's own finished() and rejected() are not
// emitted.
TryEndWindow::TryEndWindow(rules::AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state),
      roles_(new ui::ButtonRoles(this)) {}

void TryEndWindow::setBackButton(QPushButton* button) {
    roles_->setDefault(button);
    roles_->setCancel(button);
}

void TryEndWindow::endTryAndHide() {
    emit tryEnded();
    hide();
}

void TryEndWindow::reject() {
    endTryAndHide();
}

}  // namespace grades
