#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""あそびかた played from outside with real keys: a learner's first start shows it by itself,
once, after the name dialog, with 次から表示しない ticked; Escape closes it. During a try
Shift+F1 in the answer box opens it, but not while the 間違い box waits; unticking the box and
closing with Enter (閉じる) makes the next start show it again; ticking it again makes the
start after that go straight to the mode panel. Then the learner's path on the set-up frame: a
mouse click on 出題形式＆エリア変更 and Enter start the next try.

    how_to_play.py --binary build/src/terravia --world world
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import outcome  # noqa: E402
from waits import stays, wait_until  # noqa: E402

ui = None  # game_ui, imported once the desktop's buses are up
play = None

TITLE = "あそびかた"
HIDE = "次から表示しない"


def help_windows(game):
    return [w for w in game.windows() if w.getRoleName() == "dialog" and w.name == TITLE]


def assert_no_help_for_a_while(game, player, what):
    """No あそびかた shows while the main window's panel settles: the mode panel is up and
    keeps the front through a full round of the accessibility bus."""
    player.wait_panel("どちらを実行しますか？")
    assert stays(lambda: not help_windows(game), 1.0), what


def open_help(game):
    window = game.window("dialog", TITLE, timeout=ui.LONG)
    tick = game.find(window, "check box", HIDE)
    game.find(window, "push button", "閉じる")
    return window, tick


def start(desktop, binary, start_dir, home):
    game = ui.Game(desktop, binary, start_dir, home, first_start_help=True).start()
    player = play.Player(game, None, None, [], None)
    return game, player


def remembered_name(game):
    dialog = game.window("dialog", "テラヴィア", timeout=ui.LONG)
    game.focus(dialog)
    game.key("Return")
    game.gone(dialog, timeout=ui.LONG)


def run(desktop, binary, start_dir, home, done):
    game, player = start(desktop, binary, start_dir, home)
    player.enter_name()
    window, tick = open_help(game)
    assert player.checked(tick), f"{HIDE} is not ticked on the first start"
    game.focus(window)
    game.key("Escape")
    game.gone(window)
    assert_no_help_for_a_while(game, player, "あそびかた came back after Escape")
    assert play.read_settings(home).get("hideHowToPlay") == "true", play.read_settings(home)
    done.append("first start: あそびかた by itself after the name, once, ticked; Escape closes it")

    player.choose_learning()
    player.start_try("国名当て問題", "NIS")
    player.type_answer("x")
    box, shown = game.alert()
    assert (box.name, shown) == ("間違い", "Enter"), (box.name, shown)
    game.key("shift+F1")
    assert stays(lambda: not help_windows(game), 0.5), \
        "Shift+F1 opened あそびかた during the 間違い box"
    game.key("Return")
    game.gone(box)
    main = player.main()
    game.focus(main)
    game.wait_focus(player.answer_box())
    game.key("shift+F1")
    window, tick = open_help(game)
    done.append("Shift+F1 in the answer box during a try opens あそびかた; not during 間違い")

    game.focus(window)
    game.tab_to(window, tick)
    game.key("space")
    wait_until(lambda: not player.checked(tick), ui.SHORT, f"{HIDE} is unticked")
    game.key("Return")  # the default button, 閉じる
    game.gone(window)
    assert play.read_settings(home).get("hideHowToPlay") == "false", play.read_settings(home)

    # The learner's path on the set-up frame: a click with the mouse, then Enter.
    game.focus(main)
    game.click(game.find(player.quiz_panel(), "push button", "出題形式＆エリア変更"))
    player.wait_panel("出題形式とエリアを選択してください")
    player.main("テラヴィア")
    game.key("Return")
    player.main("NIS  国名当て問題")
    game.wait_focus(player.answer_box())
    done.append("a click on 出題形式＆エリア変更, then Enter: the next try starts")
    game.kill()

    game, player = start(desktop, binary, start_dir, home)
    remembered_name(game)
    window, tick = open_help(game)
    assert not player.checked(tick), f"{HIDE} came back ticked"
    game.focus(window)
    game.tab_to(window, tick)
    game.key("space")
    wait_until(lambda: player.checked(tick), ui.SHORT, f"{HIDE} is ticked")
    game.key("Escape")
    game.gone(window)
    assert play.read_settings(home).get("hideHowToPlay") == "true", play.read_settings(home)
    done.append("unticked, the next start shows あそびかた again; ticked there, it is kept")
    game.kill()

    game, player = start(desktop, binary, start_dir, home)
    remembered_name(game)
    player.main("テラヴィア")
    assert_no_help_for_a_while(game, player, "あそびかた showed although it was ticked")
    done.append("the start after that goes straight to the mode panel")
    game.kill()


def bindings_up():
    global ui, play
    import game_ui
    import play as learner
    ui = game_ui
    play = learner
    play.ui = game_ui


def main():
    outcome.explore_on_desktop(__doc__, "terravia-how-to-play-", "あそびかた test", run, bindings_up,
                               screenshots=False)


if __name__ == "__main__":
    main()
