// SPDX-License-Identifier: GPL-3.0-or-later
#include "grades/try_end_window.h"

#include <QAction>
#include <QMenu>

#include "rules/quiz_state.h"
#include "ui/button_roles.h"

namespace grades {

TryEndWindow::TryEndWindow(quiz::AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state),
      roles_(new ui::ButtonRoles(this)) {}

void TryEndWindow::setBackButton(QPushButton* button) {
    roles_->setDefault(button);
    roles_->setCancel(button);
}

void TryEndWindow::endTryAndHide() {
    state_.noTryActive = true;
    for (QMenu* menu : {mnuKunimei.data(), mnuHouhou.data()})
        if (menu) menu->menuAction()->setEnabled(true);
    hide();
}

void TryEndWindow::reject() {
    endTryAndHide();
}

}  // namespace grades
