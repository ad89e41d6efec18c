// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window placement by the screen width, in twips as the layout gives it.

class QWidget;

namespace ui {

int screenWidthTwips();
int screenHeightTwips();

// Left that centres a window of this width on the screen, in twips.
int centredLeftTwips(int widthTwips);

// Puts a top-level window's frame at Left/Top twips of the screen.
void placeWindow(QWidget* window, int leftTwips, int topTwips);

// Width in twips of a top-level window including its frame.
int windowWidthTwips(const QWidget* window);

// Shows a window without waiting on the learner and returns once the window system has mapped
// and painted it, so that a notice shown before long work is seen. Bounded: a window system
// that never maps it costs two seconds at most.
void showNow(QWidget* window);

}  // namespace ui
