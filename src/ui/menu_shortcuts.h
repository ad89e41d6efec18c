// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Menu shortcuts work wherever the focus is. A text box claims some key sequences for itself
// (Ctrl+A selects all, Ctrl+V pastes) before the menu sees them; in a window with a menu bar
// the menu's own shortcuts take precedence over the box's.

class QWidget;

namespace ui {

// Lets the shortcuts of the window's actions pass every text box and list inside it, also the
// ones created later.
void giveMenuShortcutsPriority(QWidget* window);

}  // namespace ui
