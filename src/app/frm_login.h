// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The name dialog shown before anything else: the learner's name, optionally remembered between
// runs in the settings store.

#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ButtonRoles;
}

namespace app {

class frmLogin : public QDialog {
    Q_OBJECT
  public:
    explicit frmLogin(QWidget* parent = nullptr);

    // Positions the dialog and fills it from the settings store.
    void Form_Load();

    bool confirmed() const { return confirmed_; }
    // The name that OK accepted.
    const QString& userName() const { return userName_; }

    void chkName_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

  protected:
    void reject() override;  // Escape and the frame's close box cancel

  private:
    QLabel* lblLabels0;
    QLineEdit* txtUserName;
    QCheckBox* chkName;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    ui::ButtonRoles* roles_;
    bool confirmed_ = false;
    QString userName_;
};

// Shows the name dialog modally. Returns the accepted name, or nothing when the learner
// cancelled it (the program ends then).
std::optional<QString> askUserName();

}  // namespace app
