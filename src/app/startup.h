#pragma once
// The start-up procedure: start directory, name dialog, splash, the hidden secondary windows,
// and finally the main window.

class QApplication;

namespace app {

class frmWorldMain;

// The application-wide settings every start of the game makes before Main: its name for the
// settings store, the close rule, the font substitutions and Qt's Japanese strings.
void prepareApplication(QApplication& application);

// Runs the start-up in its order. Returns the shown main window, or nullptr when the learner
// cancelled the name dialog (the program ends then).
frmWorldMain* Main();

// The main window that Main created, for the secondary windows; nullptr before and after.
frmWorldMain* mainWindow();

}  // namespace app
