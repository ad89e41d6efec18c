// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 設定 menu's 表示の大きさ: its check mark shows the stored choice; choosing an item stores
// it for the next start (Qt cannot rescale windows that exist), refused while a try runs as
// 成績表示 is.

#include <QString>
#include <functional>

class QWidget;

namespace quiz {
struct MainMenu;
}

namespace app {

// countBoxText reads the quiz panel's count box, which says whether the last answer is given.
void connectDisplayScaleMenu(quiz::MainMenu& menu, QWidget* window,
                             std::function<QString()> countBoxText);

}  // namespace app
