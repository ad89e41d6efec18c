// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drives a real main window on a test world as the learner does: loads it, chooses 学　習,
// starts tries and answers with Enter in the answer box.

#include <QString>
#include <memory>

#include "app/frm_world_main.h"
#include "support/quiz_panel_controls.h"
#include "support/recorders.h"

namespace testing_world {

class TestWorld;

class MainWindowDriver {
  public:
    // Installs the seams, loads and shows the window and passes the mode panel.
    explicit MainWindowDriver(const TestWorld& world);
    ~MainWindowDriver();

    // Starts a try of the quiz type in the region, in table order unless random is asked for.
    void startTry(int quizType, int region, bool random = false);
    // Types the answer and presses Enter in the answer box.
    void answer(const QString& text);
    QString expectedName() const;
    QuizPanelControls panel() const;

    std::unique_ptr<app::frmWorldMain> w;
    testing_seams::Seams* seams;
};

}  // namespace testing_world
