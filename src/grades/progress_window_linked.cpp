// SPDX-License-Identifier: GPL-3.0-or-later
// 成績の推移 linked into the program, for the tests and benchmarks that run everything in one
// program: made directly, with no module to load.

#include "grades/progress_window_factory.h"

extern "C" grades::ProgressWindow* terravia_make_progress_window();

namespace grades {

ProgressWindow* makeProgressWindow() {
    return terravia_make_progress_window();
}

}  // namespace grades
