// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/mode_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ui/button_roles.h"
#include "ui/controls.h"
#include "ui/fonts.h"

namespace quiz {

// Every child is created with the panel as its parent, so Qt deletes it together with the panel.
// Nothing is connected or checked here: QuizFlow connects the OK button, and chooseLearning()
// makes the choice.
ModePanel::ModePanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PicSentaku"));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Sunken);
    ui::keepOwnBackground(this);
    ui::place(this, 0, 0, kWidth, kHeight);

    Label1 =
        ui::laidOut(new QLabel(QStringLiteral("モード選択"), this), "Label1", 2205, 300, 1530, 315);
    Label1->setFont(ui::layoutFont(ui::kPGothic, 12, true));
    Label1->setAlignment(Qt::AlignCenter);
    Label5 = ui::laidOut(new QLabel(QStringLiteral("どちらを実行しますか？"), this), "Label5", 1005,
                         810, 4005, 390);
    Label5->setFont(ui::layoutFont(ui::kPGothic, 14, true));
    Label5->setAlignment(Qt::AlignCenter);
    // The two radio buttons share a parent, so Qt makes them exclusive without a button group:
    // checking one unchecks the other.
    optMondai = ui::laidOut(new QRadioButton(QStringLiteral("学　習"), this), "optMondai", 1200,
                            1425, 1995, 570);
    optMondai->setFont(ui::layoutFont(ui::kPGothic, 14, true));
    optData = ui::laidOut(new QRadioButton(QStringLiteral("データ検索"), this), "optData", 1200,
                          2910, 3075, 480);
    optData->setFont(ui::layoutFont(ui::kPGothic, 14, true));
    cmdSentakuok = ui::laidOut(new QPushButton(QStringLiteral("OK"), this), "cmdSentakuok", 2430,
                               4335, 1095, 495);
    cmdSentakuok->setToolTip(QStringLiteral("enterでも可"));
    cmdSentakuok->setFont(ui::layoutFont(ui::kPGothic, 11, true));
}

// Checking the button from code emits no clicked signal, and the mode is acted on only when OK is
// pressed.
void ModePanel::chooseLearning(ui::ButtonRoles* roles) {
    optMondai->setChecked(true);
    roles->setDefault(cmdSentakuok);
}

void ModePanel::focusChoice() {
    optMondai->setFocus();
}

}  // namespace quiz
