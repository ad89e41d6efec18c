// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/quiz_panel_controls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "quiz/mode_panel.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"
#include "support/find_control.h"

namespace testing_world {

// Collects pointers to the child widgets of the quiz's panels, each looked up once, by type and
// object name, when the struct is built. The structs own nothing and are not refreshed, so they
// must not be used after their panel is gone. The strings here have to match the object names the
// panels set; the compiler checks neither them nor the pairing with a member. The two label
// functions at the end keep nothing and search again at each call.
QuizPanelControls::QuizPanelControls(quiz::QuizPanel* p)
    : panel(p),
      Label3(control<QLabel>(p, "Label3")),
      lblLabels2(control<QLabel>(p, "lblLabels(2)")),
      txtFields0(control<QLineEdit>(p, "txtFields(0)")),
      picFlag(control<QLabel>(p, "picFlag")),
      cmdData(control<QPushButton>(p, "cmdData")),
      Label2(control<QLabel>(p, "Label2")),
      txtKaisuu(control<QLineEdit>(p, "txtKaisuu")),
      txtMatigai(control<QLineEdit>(p, "txtMatigai")),
      Text1(control<QLineEdit>(p, "Text1")),
      Combo1(control<QComboBox>(p, "Combo1")),
      cmdOK(control<QPushButton>(p, "cmdOK")),
      cmdreTryOk(control<QPushButton>(p, "cmdreTryOk")),
      imgRetry(control<QToolButton>(p, "imgRetry")),
      imgRetry2(control<QToolButton>(p, "imgRetry2")),
      cmdNext(control<QPushButton>(p, "cmdNext")),
      cmdTiikihenkou(control<QPushButton>(p, "cmdTiikihenkou")) {}

// Asks the panel at each call, so the result follows later showing and hiding although the struct
// was filled once.
bool QuizPanelControls::isVisible() const {
    return panel->isVisible();
}

// The place in the braces sets the array index, so it must follow the number in the name:
// optWhich[3] is the button named "optWhich(3)".
SetupFrameControls::SetupFrameControls(quiz::SetupFrame* f)
    : optWhich{control<QRadioButton>(f, "optWhich(0)"), control<QRadioButton>(f, "optWhich(1)"),
               control<QRadioButton>(f, "optWhich(2)"), control<QRadioButton>(f, "optWhich(3)"),
               control<QRadioButton>(f, "optWhich(4)")},
      lstTiiki(control<QListWidget>(f, "lstTiiki")),
      cmdFra1ok(control<QPushButton>(f, "cmdFra1ok")),
      Command1(control<QPushButton>(f, "Command1")) {}

ModePanelControls::ModePanelControls(quiz::ModePanel* p)
    : optMondai(control<QRadioButton>(p, "optMondai")),
      optData(control<QRadioButton>(p, "optData")),
      cmdSentakuok(control<QPushButton>(p, "cmdSentakuok")) {}

QLabel* answerLabel(quiz::AnswerPanel* panel) {
    return control<QLabel>(panel, "lblAnswer");
}

QLabel* slipHintLabel(quiz::AnswerPanel* panel) {
    return control<QLabel>(panel, "lblSlipHint");
}

}  // namespace testing_world
