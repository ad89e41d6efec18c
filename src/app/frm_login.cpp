// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frm_login.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/settings_store.h"
#include "core/platform.h"
#include "core/runtime_error.h"
#include "ui/button_roles.h"
#include "ui/controls.h"
#include "ui/error_guard.h"
#include "ui/fonts.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "ui/twips.h"

namespace app {

frmLogin::frmLogin(QWidget* parent) : QDialog(parent), roles_(new ui::ButtonRoles(this)) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("テラヴィア"));
    setFixedSize(ui::tw(4080), ui::tw(1800));
    setFont(ui::layoutFont(ui::kPGothic, 10.5));

    lblLabels0 = ui::laidOut(new QLabel(QStringLiteral("名　前:"), this), "lblLabels(0)", 105, 195,
                             1080, 300);
    txtUserName = ui::laidOut(new QLineEdit(this), "txtUserName", 1290, 135, 2565, 405);
    txtUserName->setAccessibleName(QStringLiteral("名　前:"));
    lblLabels0->setBuddy(txtUserName);
    chkName = ui::laidOut(new QCheckBox(QStringLiteral("名前を保存"), this), "chkName", 1290, 645,
                          2400, 330);
    cmdOK = ui::laidOut(new QPushButton(QStringLiteral("OK"), this), "cmdOK", 495, 1170, 1380, 450);
    cmdCancel = ui::laidOut(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), "cmdCancel", 2190, 1170,
                            1380, 450);

    roles_->setDefault(cmdOK);
    roles_->setCancel(cmdCancel);
    // toggled also fires when code changes the box, which Form_Load relies on to lock a remembered
    // name; clicked would answer only to the user.
    connect(chkName, &QCheckBox::toggled, this, &frmLogin::chkName_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
}

void frmLogin::Form_Load() {
    ui::guarded(this, [this] {
        adjustSize();
        ui::placeWindow(this, ui::centredLeftTwips(ui::windowWidthTwips(this)), 1500);
        const QString remembered = getSetting(QStringLiteral("chkname"), QStringLiteral("false"));
        if (remembered != QLatin1String("false")) {
            chkName->setChecked(true);  // raises its click: the name box is disabled
            const QString name = getSetting(QStringLiteral("txtname"), QString());
            txtUserName->setText(name);
            // A tick remembered without a name (a store edited by hand, or half written by an
            // older version) would refuse every OK with the box shut: it opens for the name.
            if (name.isEmpty()) txtUserName->setEnabled(true);
        } else {
            chkName->setChecked(false);
        }
    });
}

void frmLogin::chkName_Click() {
    txtUserName->setEnabled(!chkName->isChecked());
}

namespace {

constexpr int kMaxNameLength = 40;

// Why a typed name cannot be used, or an empty text when it can. The name goes into the window,
// the grade log and the settings store: control characters would break the log's lines.
QString nameProblem(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("名前が入力されていません！");
    // size() counts UTF-16 units: 40 pass and 41 are refused, and a character outside the basic
    // plane counts as two.
    if (name.size() > kMaxNameLength)
        return QStringLiteral("名前は%1文字以内で入力してください。").arg(kMaxNameLength);
    // U+2028 and U+2029 have separator categories of their own, neither control nor format, so
    // they are tested by value.
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return QStringLiteral("名前に使えない文字（改行やタブなど）が含まれています。");
    }
    return QString();
}

}  // namespace

void frmLogin::cmdOK_Click() {
    ui::guarded(this, [this] {
        const QString name = txtUserName->text();
        const QString problem = nameProblem(name);
        if (!problem.isEmpty()) {
            QApplication::beep();
            ui::message(this, problem, ui::Buttons::Ok, ui::Icon::Exclamation);
            txtUserName->setFocus();
            return;
        }
        // Remembering the name is a convenience: a store that cannot be written is reported
        // once and the learner goes on with the typed name.
        try {
            if (chkName->isChecked()) {
                saveSettings({{QStringLiteral("chkname"), QStringLiteral("true")},
                              {QStringLiteral("txtname"), name}});
            } else {
                saveSettings({{QStringLiteral("chkname"), QStringLiteral("false")}});
            }
        } catch (const core::RuntimeError& error) {
            ui::message(this, error.description(), ui::Buttons::Ok, ui::Icon::Exclamation);
        }
        userName_ = name;
        confirmed_ = true;
        hide();
    });
}

void frmLogin::cmdCancel_Click() {
    confirmed_ = false;
    hide();
    core::endProgram();
}

// QDialog::reject is not called: the answer travels in confirmed_, not in the dialog's result
// code.
void frmLogin::reject() {
    cmdCancel_Click();
}

std::optional<QString> askUserName() {
    frmLogin login;
    login.Form_Load();
    ui::showModal(&login);
    // An accepted name is dropped too when the program's end has been requested meanwhile; launch
    // turns the empty result into exit code 0.
    if (!login.confirmed() || core::programEndRequested()) return std::nullopt;
    return login.userName();
}

}  // namespace app
