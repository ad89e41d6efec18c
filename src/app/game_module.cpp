// SPDX-License-Identifier: GPL-3.0-or-later
// The game module's one entry, looked up by name by the launch after the name dialog.

#include <QString>
#include <string_view>

#include "app/frm_world_main.h"
#include "app/how_to_play_window.h"
#include "app/launch.h"
#include "app/startup.h"

extern "C" __attribute__((visibility("default"))) void terravia_start_game(
    const QString& startDir, const QString& userName) {
    // A learner's first start (and every start after unticking 次から表示しない) shows
    // あそびかた over the main window; the tests that start the game directly do without it.
    if (app::frmWorldMain* main = app::startGame(startDir, userName))
        app::howToPlayWindow(main)->openAtStart();
}

// The launch looks the entry up by this name and calls it through this type.
static_assert(std::string_view(app::kStartGameSymbol) == "terravia_start_game");
[[maybe_unused]] static constexpr app::StartGame kEntryHasTheLaunchType = &terravia_start_game;
