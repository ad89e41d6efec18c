// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of the main window (frmWorldMain) as a test reaches them: by their object names.
// The window keeps its widgets private; its parts (menu, region maps, the try) stay its own
// members.

#include <QTimer>
#include <QWidget>
#include <memory>

#include "app/frm_world_main.h"
#include "quiz/mode_panel.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"
#include "support/find_control.h"

namespace testing_world {

// Found once the window's Load has built its widgets.
struct MainWindowControls {
    explicit MainWindowControls(const app::frmWorldMain* window)
        : client(control<QWidget>(window, "client")),
          PicSentaku(control<quiz::ModePanel>(window, "PicSentaku")),
          Frame1(control<quiz::SetupFrame>(window, "Frame1")),
          Frame2(control<quiz::QuizPanel>(window, "Frame2")),
          picAnswer(control<quiz::AnswerPanel>(window, "picAnswer")),
          Timer1(control<QTimer>(window, "Timer1")),
          Timer2(control<QTimer>(window, "Timer2")) {}

    QWidget* client;  // the background behind the panels
    quiz::ModePanel* PicSentaku;
    quiz::SetupFrame* Frame1;
    quiz::QuizPanel* Frame2;
    quiz::AnswerPanel* picAnswer;
    QTimer* Timer1;  // the flight
    QTimer* Timer2;  // the blinking marker

    // So that a test writes mainControls(w)->Frame1 as it would with the window itself.
    const MainWindowControls* operator->() const { return this; }
};

inline MainWindowControls mainControls(const app::frmWorldMain* window) {
    return MainWindowControls(window);
}
inline MainWindowControls mainControls(const std::unique_ptr<app::frmWorldMain>& window) {
    return MainWindowControls(window.get());
}

}  // namespace testing_world
