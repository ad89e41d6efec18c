#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Installs the built game into a temporary prefix and plays it through the installed launcher
as two learners, each with a HOME of their own: a name, a perfect country-name try of NIS up to
the certificate, and 終了. Each learner's grade log must then be their own file in their own
start directory, holding their record only, and the shared data must hold none.

    installed_play.py --cmake cmake --build build
"""

import argparse
import datetime
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "blackbox"))

from desktop import Desktop  # noqa: E402
import grade_records  # noqa: E402
import outcome  # noqa: E402
from world_answers import World  # noqa: E402

LEARNERS = [("learner A", "安藤　一郎"), ("learner B", "別府　二郎")]
REGION = "NIS"


def install(cmake, build, prefix):
    result = subprocess.run([cmake, "--install", build, "--prefix", prefix],
                            capture_output=True, text=True)
    assert result.returncode == 0, f"cmake --install failed:\n{result.stdout}{result.stderr}"


def play_one(desktop, launcher, world, home, user, done):
    """One learner's session through the installed launcher; returns their log's path."""
    import game_ui as ui
    import play

    play.ui = ui  # the player's steps read the module that the desktop's buses allow
    start_dir = os.path.join(home, ".local", "share", "Terravia")
    log_path = os.path.join(start_dir, "Wmiss.rtf")
    # The launcher is started from HOME; it changes to the learner's start directory itself.
    game = ui.Game(desktop, launcher, home, home).start()
    p = play.Player(game, world, log_path, [], datetime.datetime.now(), user=user)
    try:
        p.enter_name()
        assert os.path.realpath(f"/proc/{game.process.pid}/cwd") == os.path.realpath(start_dir), \
            "the game does not run in the learner's start directory"
        p.choose_learning()
        p.choose_sequential_order()
        p.perfect_name_try(REGION)
        main = p.main()
        game.focus(main)
        game.menu_path(main, "ファイル", "終了")
        box, shown = game.alert()
        assert shown == "終了しますか?", shown
        game.key("Return")  # はい is the default button
        status = game.wait_exit(ui.LONG)
        assert status == 0, f"the game ended with status {status}"
    finally:
        game.kill()
    done.append(f"{user}: the installed launcher, a perfect {REGION} try, 終了")
    return log_path, p


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--build", required=True, help="the build folder to install from")
    args = parser.parse_args()

    begun = time.monotonic()
    done = []
    failed = False
    scratch = tempfile.mkdtemp(prefix="terravia-installed-")
    # A learner's start directory comes from HOME alone here.
    os.environ.pop("XDG_DATA_HOME", None)
    try:
        prefix = os.path.join(scratch, "prefix")
        install(args.cmake, args.build, prefix)
        launcher = os.path.join(prefix, "bin", "terravia")
        shared = os.path.join(prefix, "share", "terravia", "world")
        done.append(f"installed into {prefix}")
        with Desktop() as desktop:
            world = World(os.path.join(shared, "world.db"))
            logs = []
            for label, user in LEARNERS:
                home = os.path.join(scratch, label)
                os.mkdir(home)
                try:
                    logs.append((user, *play_one(desktop, launcher, world, home, user, done)))
                except Exception:
                    outcome.print_game_output(home, f" for {user}")
                    raise
            # Each log is a file of its own (not a link into the shared data) with one record:
            # its learner's.
            for user, path, player in logs:
                assert os.path.isfile(path) and not os.path.islink(path), f"{path} is no file"
                with open(path, "rb") as f:
                    text = grade_records.log_text(f.read())
                grade_records.assert_records(text, player.records, player.started,
                                             f"{user}'s log")
                others = [u for u, _, _ in logs if u != user]
                assert not any(o in text for o in others), f"{path} holds another learner"
            assert not os.path.samefile(logs[0][1], logs[1][1]), "the two learners share a log"
            leftovers = [n for n in os.listdir(shared) if n.lower().startswith("wmiss")]
            assert not leftovers, f"a grade log reached the shared data: {leftovers}"
            done.append("two learners, two logs, each holding its own learner's record only; "
                        "none in the shared data")
    except Exception:
        failed = True
        traceback.print_exc()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    outcome.finish("installed play test", done, failed, begun)


if __name__ == "__main__":
    main()
