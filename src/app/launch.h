// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's start as its main() runs it: the application settings, the name dialog with
// nothing but Qt Widgets loaded, and then the game module, which carries the database, the
// sounds and every other window.

#include <QString>

class QApplication;

namespace app {

// The application-wide settings every start of the game makes before the name dialog: its name
// for the settings store, the close rule, the font substitutions and Qt's Japanese strings.
void prepareApplication(QApplication& application);

// The module's entry: runs the start-up after the name dialog (splash, the windows loaded
// hidden, the main window shown).
using StartGame = void (*)(const QString& startDir, const QString& userName);
inline constexpr char kStartGameSymbol[] = "terravia_start_game";

// Prepares the application, asks for the name, loads the game module from modulePath and hands
// over to it; then runs the event loop. Returns the program's exit code: 0 when the learner
// cancelled the name dialog, 1 (after a message naming the file) when the module cannot be
// loaded.
int launch(QApplication& application, const QString& modulePath);

}  // namespace app
