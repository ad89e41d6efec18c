// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The region-passed screen: the certificate picture with the region and the learner's name on
// it, shown after a full try without a mistake. It is loaded once at start-up and only hidden
// when it closes; its texts are set at every showing.

#include "grades/try_end_window.h"
#include "ui/fitting_label.h"

class QLabel;
class QPushButton;

namespace grades {

class frmTassei : public TryEndWindow {
    Q_OBJECT
  public:
    explicit frmTassei(rules::AppState& state, QWidget* parent = nullptr);

    static constexpr int kClientWidth = 9810;
    static constexpr int kClientHeight = 8160;

    // Loads the certificate picture. A picture that cannot be read does not stop the start-up:
    // the screen then names the file each time it is shown.
    void Form_Load();
    // At every showing: the region and the name. Shows the picture's problem, if it has one.
    void Form_Activate();
    // 戻る: no try is running any more; the main window's two setting menus come back.
    void Command1_Click();

  private:
    QLabel* Image1;  // the certificate
    QLabel* Image2;
    ui::FittingLabel* Label1;  // region 地域合格！
    ui::FittingLabel* Label2;  // region 旅行
    QLabel* Label3;
    ui::FittingLabel* Label4;  // the learner's name
    QPushButton* Command1;

    // Loads the picture; returns the problem's description, or an empty text.
    QString loadCertificate();

    QString pictureProblem_;
};

}  // namespace grades
