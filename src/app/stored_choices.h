// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Choices of the learner kept in the settings store beside the name: 入力のゆれを許す (key
// "forgiveSlips") and あそびかた's 次から表示しない (key "hideHowToPlay"), each "true" or
// "false". A missing or unreadable value is the default: 入力のゆれを許す off; for あそびかた,
// no choice yet (a learner's first start).

#include <optional>

class QAction;
class QWidget;

namespace app {

bool storedForgiveSlips();
std::optional<bool> storedHideHowToPlay();
// Throw RuntimeError when the store cannot be written; the store is then left as it was.
void saveForgiveSlips(bool on);
void saveHideHowToPlay(bool hide);

// 設定 › 入力のゆれを許す: its check mark shows the stored choice and a change is stored at once.
// When the store cannot be written the learner is told and the mark goes back.
void connectForgiveSlipsItem(QAction* item, QWidget* window);

}  // namespace app
