#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""表示の大きさ played from outside on a 3840 × 2160 desktop: the first start follows the
desktop's scale (1 here); the learner chooses 設定 → 表示の大きさ → 200% with the mouse, reads
that it applies from the next start and closes the message with Enter; during a try another
choice is refused with 成績表示's message and changes nothing; the next start draws the name
dialog and the main window at twice their size in screen pixels, and its menu shows 200%. On a
desktop scaled to 200 % (Xft.dpi) the game follows it without a choice, and 100% is 100 %.
A stored value that is no choice is told once on the terminal, however often it is read.

    display_scale.py --binary build/src/terravia --world world
"""

import os
import subprocess
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop  # noqa: E402
import outcome  # noqa: E402
from waits import wait_until  # noqa: E402

ui = None  # game_ui, imported once the desktop's buses are up
play = None  # play.py's learner, with the same import

SCALE_MENU = ("設定", "表示の大きさ")


def x_window(game, title):
    """The game's one showing X window of this title. Found by title alone: at 200 % the
    accessibility bus reports places in Qt's logical pixels, which are not the screen's."""
    def probe():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(game.process.pid), "--name", f"^{title}$"],
                               capture_output=True, text=True).stdout.split()
        return found[0] if len(found) == 1 else None
    return wait_until(probe, ui.SHORT, f"one window {title!r} is showing")


def screen_size(game, title):
    """The size in screen pixels of the game's one showing X window of this title."""
    def probe():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(game.process.pid), "--name", f"^{title}$"],
                               capture_output=True, text=True).stdout.split()
        if len(found) != 1:
            return None
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", found[0]],
                                  capture_output=True, text=True).stdout
        values = dict(line.split("=", 1) for line in geometry.split())
        return int(values["WIDTH"]), int(values["HEIGHT"])
    return wait_until(probe, ui.SHORT, f"one window {title!r} is showing")


def checked_scale(player, main):
    items = ["デスクトップに合わせる", "100%", "125%", "150%", "200%"]
    return [i for i in items if player.checked(player.g.menu_item(main, *SCALE_MENU, i))]


def run(desktop, binary, start_dir, home, done):
    game = ui.Game(desktop, binary, start_dir, home).start()
    player = play.Player(game, None, None, [], None)
    player.enter_name()
    main = player.main("テラヴィア")
    main_size = screen_size(game, "テラヴィア")
    assert main_size[0] == 873, f"the main window is {main_size} at the desktop's scale 1"
    player.choose_learning()
    assert checked_scale(player, main) == ["デスクトップに合わせる"], checked_scale(player, main)
    done.append(f"first start at the desktop's scale: main window {main_size[0]}×{main_size[1]}")

    game.menu_path(main, *SCALE_MENU, "200%")
    player.close_box("テラヴィア", "表示の大きさ「200%」は、次にテラヴィアを起動したときから使われます。")
    wait_until(lambda: checked_scale(player, main) == ["200%"], ui.SHORT, "200% is checked")
    assert play.read_settings(home).get("displayScale") == "200", play.read_settings(home)
    assert screen_size(game, "テラヴィア") == main_size, "the running windows changed size"
    done.append("200% chosen with the mouse: stored, told for the next start, closed with Enter")

    player.start_try("国名当て問題", "NIS")
    main = player.main()
    game.menu_path(main, *SCALE_MENU, "100%")
    player.close_box("この未熟者め！", "トライ中は見れません！")
    assert checked_scale(player, main) == ["200%"], checked_scale(player, main)
    assert play.read_settings(home).get("displayScale") == "200", play.read_settings(home)
    done.append("100% during a try: refused with 成績表示's message, nothing stored")

    game.kill()
    game = ui.Game(desktop, binary, start_dir, home).start()
    dialog = game.window("dialog", "テラヴィア", timeout=ui.LONG)
    dialog_size = screen_size(game, "テラヴィア")
    # Where the accessibility bus places the dialog, beside where the screen shows it.
    extents = dialog.queryComponent().getExtents(ui.pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "windowfocus", "--sync", x_window(game, "テラヴィア")], check=True)
    game.key("Return")  # the name is remembered
    game.gone(dialog, timeout=ui.LONG)
    main = game.window("frame", "テラヴィア", timeout=ui.LONG)
    scaled = screen_size(game, "テラヴィア")
    assert scaled == (2 * main_size[0], 2 * main_size[1]), f"{scaled} is not twice {main_size}"
    assert checked_scale(player_of(game), main) == ["200%"]
    done.append(f"next start at 200%: main window {scaled[0]}×{scaled[1]}, twice "
                f"{main_size[0]}×{main_size[1]}; name dialog {dialog_size[0]}×{dialog_size[1]} "
                f"(the accessibility bus says {extents.width}×{extents.height})")
    game.kill()

    # The name dialog at the desktop's scale, for its size beside the one at 200 %.
    store_scale(home, "")
    single = name_dialog_size(desktop, binary, start_dir, home)
    assert dialog_size == (2 * single[0], 2 * single[1]), f"{dialog_size} is not twice {single}"
    done.append(f"name dialog {single[0]}×{single[1]} at the desktop's scale, twice that at 200%")

    # A desktop scaled to 200 % (Xft.dpi 192): followed without a choice; 100% is 100 % there.
    subprocess.run(["xrdb", "-nocpp", "-merge"], input="Xft.dpi: 192\n", text=True, check=True)
    desktop_scaled = name_dialog_size(desktop, binary, start_dir, home)
    assert desktop_scaled == dialog_size, f"{desktop_scaled} on a desktop at 200 %"
    store_scale(home, "100")
    chosen = name_dialog_size(desktop, binary, start_dir, home)
    assert chosen == single, f"{chosen} at 100% on a desktop at 200 %"
    done.append(f"on a desktop at 200 %: {desktop_scaled[0]}×{desktop_scaled[1]} without a "
                f"choice, {chosen[0]}×{chosen[1]} with 100%")

    # A hand-edited value that is no choice: the terminal is told once, though the store is
    # read at the start, when the menu is made and at each choice.
    subprocess.run(["xrdb", "-nocpp", "-merge"], input="Xft.dpi: 96\n", text=True, check=True)
    store_scale(home, "abc")
    game = ui.Game(desktop, binary, start_dir, home).start()
    dialog = game.window("dialog", "テラヴィア", timeout=ui.LONG)
    subprocess.run(["xdotool", "windowfocus", "--sync", x_window(game, "テラヴィア")], check=True)
    game.key("Return")
    game.gone(dialog, timeout=ui.LONG)
    player = player_of(game)
    main = player.main("テラヴィア")
    player.choose_learning()
    assert checked_scale(player, main) == ["デスクトップに合わせる"], checked_scale(player, main)
    game.menu_path(main, *SCALE_MENU, "200%")
    player.close_box("テラヴィア", "表示の大きさ「200%」は、次にテラヴィアを起動したときから使われます。")
    game.kill()
    warnings = [line for line in game.output().splitlines() if "表示の大きさ \"abc\"" in line]
    assert len(warnings) == 1, f"{len(warnings)} warnings of the bad value: {warnings}"
    done.append("a stored 'abc': one warning on the terminal, after the start, the menu and a "
                "choice")


def store_scale(home, value):
    path = os.path.join(home, ".config", "Terravia", "Terravia.ini")
    with open(path, encoding="utf-8") as f:
        lines = [line for line in f.read().splitlines() if not line.startswith("displayScale=")]
    lines.insert(lines.index("[Startup]") + 1, f"displayScale={value}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def name_dialog_size(desktop, binary, start_dir, home):
    """Starts the game and measures its name dialog on the screen."""
    game = ui.Game(desktop, binary, start_dir, home).start()
    try:
        game.window("dialog", "テラヴィア", timeout=ui.LONG)
        return screen_size(game, "テラヴィア")
    finally:
        game.kill()


def player_of(game):
    return play.Player(game, None, None, [], None)


def main():
    args = outcome.game_arguments(__doc__).parse_args()
    binary = os.path.abspath(args.binary)

    begun = time.monotonic()
    done = []
    failed = False
    with outcome.scratch_world(args.world, "terravia-scale-") as (start_dir, home):
        with Desktop(3840, 2160) as desktop:
            global ui, play
            import game_ui
            import play as learner
            ui = game_ui
            play = learner
            play.ui = game_ui
            try:
                run(desktop, binary, start_dir, home, done)
            except Exception:
                failed = True
                traceback.print_exc()
                outcome.print_game_output(home)
    outcome.finish("display scale test", done, failed, begun)


if __name__ == "__main__":
    main()
