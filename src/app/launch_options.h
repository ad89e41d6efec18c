// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program does before the game: `terravia --version` and `terravia --help` answer on
// stdout without a screen, and a start without a screen ends with one line saying so instead of
// Qt's abort.

#include <optional>

namespace app {

// The answer to `terravia --version` or `terravia --help`, printed on stdout; the program's exit
// status (0), or std::nullopt when the command line asks for the game.
std::optional<int> answerInformationRequest(int argc, char* argv[]);

// Lives while the application object is made. Qt ends the process when it finds no screen to
// draw on (no X server or Wayland compositor, a DISPLAY that does not answer), after a
// screenful about its platform plugins; under this watch the program says so in one line on
// stderr and exits with status 1 instead. The messages Qt gives on the way are held back and
// passed on once connected() says the screen was found.
class ScreenWatch {
  public:
    ScreenWatch();
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    void connected();

  private:
    bool watching_ = true;
};

}  // namespace app
