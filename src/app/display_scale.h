// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 表示の大きさ: how large every window is drawn, kept in the settings store and applied when the
// program starts. Qt fixes the scale when the application object is made and cannot change it
// for windows that exist, so a new choice applies at the next start.
//
// A choice is a global scale factor on top of a screen scale of 1: layout, fonts and pictures
// all grow by it, the layout in twips stays as it is (Qt's logical pixels), and the pictures are
// loaded at twice their size where the ratio is above 1 (ui/pictures.h). Without a choice the
// desktop's own scale (Xft.dpi, QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) is left to Qt.

#include <QString>
#include <array>
#include <optional>

namespace app {

// The choices, in percent. No choice (std::nullopt) follows the desktop.
inline constexpr std::array<int, 4> kDisplayScales = {100, 125, 150, 200};
using DisplayScale = std::optional<int>;

// The settings store's key for the choice (section "Startup"): the percent as text, empty for
// the desktop's scale.
inline const QString kDisplayScaleKey = QStringLiteral("displayScale");

// The stored choice; a value that is not one of the choices counts as none, silently.
DisplayScale storedDisplayScale();

// Stores the choice; throws RuntimeError naming the settings file when it cannot be written.
void saveDisplayScale(DisplayScale scale);

// Sets Qt's environment for the choice. Must run before the QApplication exists; a choice
// replaces the desktop's factors, so that 100 % is 100 % on a desktop scaled to 200 % too.
void applyDisplayScale(DisplayScale scale);

// Reads the stored choice and applies it (before the QApplication exists); remembers it as the
// choice this run was started with. A stored value that is no choice is told on stderr.
void applyStoredDisplayScale();

// The choice this run was started with.
DisplayScale displayScaleInEffect();

// The menu caption of a choice: "100%", or "デスクトップに合わせる" for none.
QString displayScaleCaption(DisplayScale scale);

}  // namespace app
