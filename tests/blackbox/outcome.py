# SPDX-License-Identifier: GPL-3.0-or-later
"""How a script that plays the game from outside reports: the game's own output when a step
failed, then every step that passed, one summary line and the exit status. Free of the
accessibility bindings, so that it may be imported before the desktop is up."""

import os
import sys
import time

GAME_OUTPUT = "game-output.log"  # in the HOME a game runs with (game_ui.Game writes it)


def game_output_path(home):
    return os.path.join(home, GAME_OUTPUT)


def print_game_output(home, whose=""):
    """What the game printed, for reading beside a failure; nothing when it never started."""
    path = game_output_path(home)
    if os.path.exists(path):
        with open(path, errors="replace") as f:
            print(f"--- the game's output{whose} ---\n" + f.read())


def finish(what, done, failed, begun):
    """Prints the passed steps and `what`'s summary, and ends the script: status 1 on failure."""
    for step in done:
        print("passed:", step)
    print(f"{what}: {len(done)} steps in {time.monotonic() - begun:.1f} s")
    sys.exit(1 if failed else 0)
