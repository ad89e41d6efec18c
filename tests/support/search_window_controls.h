// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of the search window (frmKensaku) as a test reaches them: by their object
// names. The window keeps its widgets private.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <memory>

#include "search/frm_kensaku.h"
#include "support/find_control.h"

namespace testing_world {

struct SearchWindowControls {
    explicit SearchWindowControls(const search::frmKensaku* window)
        : Opt1{control<QRadioButton>(window, "Opt1(0)"), control<QRadioButton>(window, "Opt1(1)")},
          txtKunimei(control<QLineEdit>(window, "txtKunimei")),
          Combo1(control<QComboBox>(window, "Combo1")),
          lblSeisiki(control<QLabel>(window, "lblSeisiki")),
          txtKuniSeisiki(control<QLineEdit>(window, "txtKuniSeisiki")),
          txtSyutomei(control<QLineEdit>(window, "txtSyutomei")),
          picFlag(control<QLabel>(window, "picFlag")),
          cmdOK(control<QPushButton>(window, "cmdOK")),
          cmdData(control<QPushButton>(window, "cmdData")),
          cmdReset(control<QPushButton>(window, "cmdReset")),
          cmdClose(control<QPushButton>(window, "cmdClose")) {}

    std::array<QRadioButton*, 2> Opt1;  // search by 国名, by 首都名
    QLineEdit* txtKunimei;
    QComboBox* Combo1;
    QLabel* lblSeisiki;
    QLineEdit* txtKuniSeisiki;
    QLineEdit* txtSyutomei;
    QLabel* picFlag;
    QPushButton* cmdOK;
    QPushButton* cmdData;
    QPushButton* cmdReset;
    QPushButton* cmdClose;

    // So that a test writes w->cmdOK as it would with the window itself.
    const SearchWindowControls* operator->() const { return this; }
};

inline SearchWindowControls searchControls(const search::frmKensaku* window) {
    return SearchWindowControls(window);
}
inline SearchWindowControls searchControls(const search::frmKensaku& window) {
    return SearchWindowControls(&window);
}
inline SearchWindowControls searchControls(const std::unique_ptr<search::frmKensaku>& window) {
    return SearchWindowControls(window.get());
}

}  // namespace testing_world
