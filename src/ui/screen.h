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

}  // namespace ui
