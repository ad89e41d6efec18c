// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 設定 menu's four check-mark groups. The check marks are the settings: the quiz reads
// them when it needs them; only the speed items act at once, on the flight timer.

class QTimer;

namespace quiz {

struct MainMenu;

void connectOptionsMenu(MainMenu& menu, QTimer* flightTimer);

// The flight timer interval of each speed item.
inline constexpr int kFastInterval = 10;
inline constexpr int kMiddleInterval = 50;
inline constexpr int kSlowInterval = 80;

}  // namespace quiz
