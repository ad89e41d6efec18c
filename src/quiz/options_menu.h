// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 設定 menu's four check-mark groups, bound to the options of the try: a click checks its
// item and sets the option; the speed items also act at once on the flight timer.

class QTimer;

namespace rules {
struct TryOptions;
}

namespace quiz {

struct MainMenu;

// Takes the options from the menu's check marks as they stand, then keeps them bound.
void connectOptionsMenu(MainMenu& menu, rules::TryOptions& options, QTimer* flightTimer);

// The flight timer interval of each speed item.
inline constexpr int kFastInterval = 10;
inline constexpr int kMiddleInterval = 50;
inline constexpr int kSlowInterval = 80;

}  // namespace quiz
