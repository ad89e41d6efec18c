// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The error guard of the program's procedures: a run-time failure inside a guarded procedure is
// shown as a message box with its description (OK only, the application title) and the
// procedure ends; the caller goes on as after a normal return.

#include <functional>

class QWidget;

namespace ui {

// Runs body; returns false when it failed (after the learner has seen the message).
bool guarded(QWidget* parent, const std::function<void()>& body);

}  // namespace ui
