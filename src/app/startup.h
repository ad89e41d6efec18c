// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start-up procedure: start directory, name dialog, splash, the hidden secondary windows,
// and finally the main window. The program runs the part after the name dialog from its game
// module (see launch.h); Main runs both parts in one program, for the tests.

class QString;

namespace app {

class frmWorldMain;

// Runs the start-up in its order. Returns the shown main window, or nullptr when the learner
// cancelled the name dialog (the program ends then).
frmWorldMain* Main();

// The start-up after the name dialog: creates the main window, shows the splash, loads the
// secondary windows hidden and loads and shows the main window, which it returns.
frmWorldMain* startGame(const QString& startDir, const QString& userName);

}  // namespace app
