// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The splash window shown while the main window loads, the version window of the ヘルプ menu,
// and the notice shown during shutdown.

#include <QDialog>
#include <QWidget>

class QLabel;
class QPushButton;

namespace ui {
class ButtonRoles;
}

namespace app {

class frmSplashworld : public QWidget {
    Q_OBJECT
  public:
    frmSplashworld();
    void Form_Load();

  private:
    QLabel* imgPlane2;
    QLabel* Image1;
    QLabel* lblProductName;
    QLabel* lblVersion;
};

class frmAboutWorld : public QDialog {
    Q_OBJECT
  public:
    explicit frmAboutWorld(QWidget* parent = nullptr);
    void Form_Load();
    void cmdOK_Click();
    void setVisible(bool visible) override;

  protected:
    void reject() override;  // Escape and the close box hide the window like OK

  private:
    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* Label1;
    QPushButton* cmdOK;
    QLabel* lblLicence;  // the legal notice, below the window's own contents
    ui::ButtonRoles* roles_;
};

class frmWait : public QWidget {
    Q_OBJECT
  public:
    frmWait();
    void Form_Load();

  private:
    QLabel* Label1;
};

// The orange of the splash and version windows.
inline const QColor kProductOrange(255, 128, 0);

}  // namespace app
