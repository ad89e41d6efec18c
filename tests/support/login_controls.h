// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of the name dialog as a test reaches them: by their object names. The dialog
// keeps its widgets private.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/frm_login.h"
#include "support/find_control.h"

namespace testing_world {

struct LoginControls {
    explicit LoginControls(const app::frmLogin* dialog)
        : txtUserName(control<QLineEdit>(dialog, "txtUserName")),
          chkName(control<QCheckBox>(dialog, "chkName")),
          cmdOK(control<QPushButton>(dialog, "cmdOK")),
          cmdCancel(control<QPushButton>(dialog, "cmdCancel")) {}

    QLineEdit* txtUserName;
    QCheckBox* chkName;  // 名前を保存
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // So that a test writes login->cmdOK as it would with the dialog itself.
    const LoginControls* operator->() const { return this; }
};

inline LoginControls loginControls(const app::frmLogin* dialog) {
    return LoginControls(dialog);
}
inline LoginControls loginControls(const app::frmLogin& dialog) {
    return LoginControls(&dialog);
}

}  // namespace testing_world
