# SPDX-License-Identifier: GPL-3.0-or-later
"""How a script that plays the game from outside reports: the game's own output when a step
failed, then every step that passed, one summary line and the exit status. Free of the
accessibility bindings, so that it may be imported before the desktop is up."""

import argparse
import contextlib
import os
import shutil
import sys
import tempfile
import time
import traceback

GAME_OUTPUT = "game-output.log"  # in the HOME a game runs with (game_ui.Game writes it)


def game_output_path(home):
    return os.path.join(home, GAME_OUTPUT)


def print_game_output(home, whose=""):
    """What the game printed, for reading beside a failure; nothing when it never started."""
    path = game_output_path(home)
    if os.path.exists(path):
        with open(path, errors="replace") as f:
            print(f"--- the game's output{whose} ---\n" + f.read())


def game_arguments(doc):
    """The arguments every script that plays the game takes: the built game and its world."""
    parser = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    parser.add_argument("--binary", required=True, help="the built game")
    parser.add_argument("--world", required=True, help="the bundled world folder")
    return parser


@contextlib.contextmanager
def scratch_world(world, prefix):
    """A fresh copy of `world` to start the game in, and an empty HOME for it to run with, as
    (start directory, HOME); both are removed afterwards."""
    scratch = tempfile.mkdtemp(prefix=prefix)
    try:
        start_dir = os.path.join(scratch, "start")
        shutil.copytree(world, start_dir)
        home = os.path.join(scratch, "home")
        os.mkdir(home)
        yield start_dir, home
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def finish(what, done, failed, begun):
    """Prints the passed steps and `what`'s summary, and ends the script: status 1 on failure."""
    for step in done:
        print("passed:", step)
    print(f"{what}: {len(done)} steps in {time.monotonic() - begun:.1f} s")
    sys.exit(1 if failed else 0)


def explore_on_desktop(doc, prefix, what, explore, bindings_up, screenshots=True):
    """The whole of a script that explores the game on a desktop of its own: its arguments, a
    scratch world, the desktop, the report. `bindings_up` is called once the desktop's buses are
    up (the script imports the accessibility bindings there), then explore(desktop, binary,
    start_dir, home, done, screenshots), without the last argument where the script keeps no
    screenshots."""
    from desktop import Desktop

    parser = game_arguments(doc)
    if screenshots:
        parser.add_argument("--screenshots", help="a folder for the screenshots taken on the way")
    args = parser.parse_args()
    shots = (args.screenshots,) if screenshots else ()
    begun = time.monotonic()
    done = []
    failed = False
    with scratch_world(args.world, prefix) as (start_dir, home):
        with Desktop() as desktop:
            bindings_up()
            try:
                explore(desktop, os.path.abspath(args.binary), start_dir, home, done, *shots)
            except Exception:
                failed = True
                traceback.print_exc()
                print_game_output(home)
    finish(what, done, failed, begun)
