#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the game installed from the Debian package, inside the Debian 12 chroot of
package_test.sh, as the unprivileged learner who runs it, on a private headless desktop (the
blackbox tests' desktop and player, copied beside this file):

    chroot_play.py play --exec terravia --version 2.1.0 --shots DIR
        the desktop entry's command; the name dialog, the mode panel, a country-name try of
        NIS with one mistake up to its grade window, the record in the learner's own grade log,
        バージョン情報 with the version, 終了
    chroot_play.py message --exec terravia --expect TEXT [--shot FILE]
        the launcher cannot start the game: its window shows TEXT, Enter closes it, the
        launcher ends with status 1 and says the same on stderr

Screenshots are X window dumps (xwd); package_test.sh turns them into PNG outside.
"""

import argparse
import datetime
import os
import shutil
import subprocess
import sys
import time
import traceback

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)

from desktop import Desktop  # noqa: E402
import grade_records  # noqa: E402
import outcome  # noqa: E402
from waits import wait_until  # noqa: E402
from world_answers import World  # noqa: E402

USER = "鈴木　三郎"
REGION = "NIS"
WORLD_DB = "/usr/share/terravia/world/world.db"


def painted(xid):
    """Whether the X window shows anything but black: a window is mapped (and seen on the
    accessibility bus) before its first paint reaches the screen."""
    dump = subprocess.run(["xwd", "-id", str(xid), "-silent"], capture_output=True,
                          check=True).stdout
    # The XWD header is big-endian CARD32 fields: its size first, the colour count 20th; the
    # pixels follow the header and the colour table (12 bytes a colour).
    header_size = int.from_bytes(dump[0:4], "big")
    colours = int.from_bytes(dump[76:80], "big")
    return any(dump[header_size + 12 * colours:])


def shoot(xid, path):
    """The whole screen once the X window xid has been painted: PATH.root.xwd, and the window
    on its own, PATH.window.xwd, with its place in PATH.place. The window may have a visual of
    another depth than the screen's (a translucent one), and the screen's dump leaves such a
    window black; package_test.sh lays the window's own dump over the screen's."""
    wait_until(lambda: painted(xid), 10, f"the window {xid} is painted")
    subprocess.run(["xwd", "-root", "-silent", "-out", path + ".root.xwd"], check=True)
    subprocess.run(["xwd", "-id", str(xid), "-silent", "-out", path + ".window.xwd"], check=True)
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(xid)],
                              capture_output=True, text=True, check=True).stdout
    place = dict(line.split("=", 1) for line in geometry.split())
    with open(path + ".place", "w") as f:
        f.write(f"+{place['X']}+{place['Y']}\n")


def parent_pid(pid):
    with open(f"/proc/{pid}/stat") as f:
        return int(f.read().rpartition(")")[2].split()[1])


def play(desktop, args, done):
    import game_ui as ui
    import play as player

    player.ui = ui
    home = os.environ["HOME"]
    start_dir = os.path.join(home, ".local", "share", "Terravia")
    log_path = os.path.join(start_dir, "Wmiss.rtf")
    world = World(WORLD_DB)
    game = ui.Game(desktop, shutil.which(args.exec), home, home).start()
    p = player.Player(game, world, log_path, [], datetime.datetime.now(), user=USER)
    try:
        dialog = game.window("dialog", "テラヴィア", timeout=ui.LONG)
        shoot(game.x_window(dialog), os.path.join(args.shots, "name-dialog"))
        p.enter_name()
        assert os.path.realpath(f"/proc/{game.process.pid}/cwd") == start_dir, \
            "the game does not run in the learner's own folder"
        p.choose_learning()
        done.append("the desktop entry's command as the learner: name dialog, mode panel, 学　習")
        p.choose_sequential_order()

        caption = p.start_try("国名当て問題", REGION)
        questions = world.sequential(REGION)
        total = len(questions)
        for k, country in enumerate(questions):
            remaining = str(total - k - 1) if k < total - 1 else "終"
            if k == 0:
                p.wrong_answer("ロンドン", country["国名2"], remaining, 1)
            else:
                p.right_answer(country["国名2"], remaining)
        window, shown = p.grade_window("成績")
        shoot(game.x_window(window), os.path.join(args.shots, "grade-window"))
        record = grade_records.full_try(USER, caption, total, [questions[0]["国名2"]])
        p.records.append(record)
        assert shown == record.replace("{WHEN}", shown.split("\n")[1].partition("\t")[2]), (
            f"the grade window shows {shown!r}")
        p.check_log("after the try")
        game.key("Return")  # 戻る, the grade window's default button
        game.gone(window)
        assert os.path.isfile(log_path) and not os.path.islink(log_path)
        assert os.stat(log_path).st_uid == os.getuid(), "the log is not the learner's own"
        done.append(f"国名当て問題 {REGION} with one mistake: grade window, the record in "
                    f"{log_path}")

        main = p.main()
        game.focus(main)
        game.menu_path(main, "ヘルプ", "バージョン情報")
        about = game.window("dialog", "ﾊﾞｰｼﾞｮﾝ情報")
        labels = game.labels(about)
        assert f"Ver {args.version}" in labels, f"バージョン情報 shows {labels}"
        assert any("無保証" in label and "/usr/share/common-licenses/GPL-3" in label
                   for label in labels), f"バージョン情報 has no legal notice: {labels}"
        shoot(game.x_window(about), os.path.join(args.shots, "about"))
        game.key("Return")
        game.gone(about)
        done.append(f"バージョン情報 shows Ver {args.version} and the legal notice")

        game.focus(main)
        game.menu_path(main, "ファイル", "終了")
        box, shown = game.alert()
        assert shown == "終了しますか?", shown
        game.key("Return")
        status = game.wait_exit(ui.LONG)
        assert status == 0, f"the game ended with status {status}"
        done.append("終了")
    except Exception:
        outcome.print_game_output(home)
        raise
    finally:
        game.kill()


def message(desktop, args, done):
    import game_ui as ui

    class LauncherRefusal(ui.Game):
        """The launcher that refuses to start the game: the window that says why is shown by
        a program the launcher starts, so it is found as the launcher's child."""

        def _find_app(self):
            if self.process.poll() is not None:
                raise AssertionError(f"the launcher ended with status "
                                     f"{self.process.returncode} and showed no window; "
                                     f"output:\n{self.output()}")
            for app in ui.pyatspi.Registry.getDesktop(0):
                try:
                    if app is not None and parent_pid(app.get_process_id()) == self.process.pid:
                        return app
                except (OSError, ValueError):
                    continue
            return None

    home = os.environ["HOME"]
    game = LauncherRefusal(desktop, shutil.which(args.exec), home, home).start()
    try:
        box, shown = game.alert(timeout=ui.LONG)
        assert (box.name, shown) == ("テラヴィア", args.expect), (box.name, shown)
        if args.shot:
            # The box is the launcher's child's, the only window on this desktop.
            xid = ui.xdotool("search", "--onlyvisible", "--pid",
                             str(game.app.get_process_id()), "--name", "").split()[0]
            shoot(xid, args.shot)
        game.key("Return")
        status = game.wait_exit(ui.SHORT)
        assert status == 1, f"the launcher ended with status {status}"
        said = game.output()
        assert f"テラヴィア: {args.expect}" in said, f"stderr said {said!r}"
        done.append(f"the launcher's window says {args.expect!r}; Enter closes it; status 1")
    finally:
        game.kill()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("what", choices=["play", "message"])
    parser.add_argument("--exec", required=True, help="the desktop entry's command")
    parser.add_argument("--version")
    parser.add_argument("--shots")
    parser.add_argument("--expect")
    parser.add_argument("--shot")
    args = parser.parse_args()

    begun = time.monotonic()
    done = []
    failed = False
    # The game's output goes to HOME/game-output.log; a fresh file for each run.
    try:
        os.remove(outcome.game_output_path(os.environ["HOME"]))
    except FileNotFoundError:
        pass
    try:
        with Desktop() as desktop:
            (play if args.what == "play" else message)(desktop, args, done)
    except Exception:
        failed = True
        traceback.print_exc()
    outcome.finish(f"chroot {args.what}", done, failed, begun)


if __name__ == "__main__":
    main()
