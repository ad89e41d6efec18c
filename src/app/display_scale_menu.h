// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 設定 menu's 表示の大きさ: its check mark shows the stored choice; choosing an item stores
// it for the next start (Qt cannot rescale windows that exist), refused while a try runs as
// 成績表示 is.

class QWidget;

namespace grades {
class GradeWindows;
}
namespace quiz {
struct MainMenu;
}

namespace app {

// gradeWindows refuses a choice as it refuses 成績表示 while a try takes answers.
void connectDisplayScaleMenu(quiz::MainMenu& menu, QWidget* window,
                             grades::GradeWindows& gradeWindows);

}  // namespace app
