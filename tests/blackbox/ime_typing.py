#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the built game through a real Japanese input method, as a Japanese learner types: mozc
behind fcitx5 or ibus on a private headless desktop. Every answer is typed as romaji keys,
converted (F7 to katakana, Space to kanji), committed with a first Enter and judged with a
second: the name dialog, a country-name try of a whole region in order with one wrong answer and
its 間違い box, and one answer judged by a click on OK before its conversion was committed, the
grade record of the try, a name finished with the polity-suffix list, and the search window's
name box with and without its suffix list, and a name left uncommitted there when the learner
clicks into the capital box.

mozc refuses to run as root. Started as root (as CI starts it), the script runs itself again as
a system user of its own on copies of the program, its game module, the world and these
scripts; see learner_account.py.

    ime_typing.py --binary build/src/terravia --world world [--input-method ibus]
"""

import datetime
import os
import shutil
import sys
import time
import traceback

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)

from desktop import Desktop  # noqa: E402
import grade_records  # noqa: E402
from input_method import FRAMEWORKS  # noqa: E402
import learner_account  # noqa: E402
import outcome  # noqa: E402
from romaji import romaji_keys  # noqa: E402
from waits import stays, wait_until  # noqa: E402
from world_answers import World  # noqa: E402

ui = None    # game_ui and play, imported once the desktop's buses are up
play = None

NAME = "タロウ"
REGION = "NIS"           # country names, all in katakana: 12 questions
WRONG_AT = 1             # the question answered wrong, with a kanji conversion
CLICK_AT = 4             # the question answered by a click on OK with the conversion showing
SUFFIX_REGION = "中東"   # its first question in order ends in a suffix of the list
SUFFIX = "首長国連邦"
GAME_MODULE = "libterravia_game.so"


class Typist:
    """Typing through the input method into the box that has the focus."""

    def __init__(self, game, im):
        self.g = game
        self.im = im

    def convert(self, box, keys, convert):
        """Types the romaji keys and converts with `convert` (F7: katakana, space: kanji),
        leaving the conversion uncommitted."""
        wait_until(self.im.composing_in_focus, ui.SHORT, f"mozc composes in {box.name!r}")
        before = ui.text_of(box)
        ui.xdotool("type", "--delay", "20", "--clearmodifiers", keys)
        self.g.key(convert)
        # Nothing reaches the box before the commit: the composition is the input method's.
        assert ui.text_of(box) == before, f"{keys!r} reached {box.name!r} uncommitted"

    def compose(self, box, keys, convert):
        """As convert(), then commits with Enter. Returns the box's text once the commit has
        arrived."""
        before = ui.text_of(box)
        self.convert(box, keys, convert)
        self.g.key("Return")
        return wait_until(lambda: ui.text_of(box) != before and ui.text_of(box), ui.SHORT,
                          f"the conversion of {keys!r} is committed into {box.name!r}")

    def katakana(self, box, text):
        """Types the katakana text as romaji, F7, Enter; checks that it arrived whole."""
        before = ui.text_of(box)
        shown = self.compose(box, romaji_keys(text), "F7")
        assert shown == before + text, f"typing {text!r} into {box.name!r} gave {shown!r}"
        return shown


def enter_name(p, typist):
    game = p.g
    dialog = game.window("dialog", "テラヴィア", timeout=ui.LONG)
    box = game.find(dialog, "text", "名　前:")
    game.wait_focus(box)
    typist.katakana(box, NAME)
    assert ui.is_showing(dialog), "the Enter that committed the name also pressed OK"
    game.key("Return")
    game.gone(dialog, timeout=ui.LONG)


def answer(p, typist, country_text, remaining):
    """A right answer through the input method: the first Enter commits and judges nothing,
    the second judges."""
    box = p.answer_box()
    count = p.count_text()
    typist.katakana(box, country_text)
    assert p.count_text() == count, f"the Enter that committed {country_text!r} also judged it"
    p.g.key("Return")
    judged_right(p, country_text, remaining)
    if remaining != "終":
        assert ui.text_of(box) == "", f"the box holds {ui.text_of(box)!r} for the next answer"


def judged_right(p, country_text, remaining):
    """Waits until the count box shows `remaining`; fails at once on a 間違い box."""
    def judged():
        if any(w.getRoleName() == "alert" for w in p.g.windows()):
            raise AssertionError(f"{country_text!r} typed through the input method was judged "
                                 f"wrong; the game shows {p.correct_answer_labels()}")
        return p.count_text() == remaining
    wait_until(judged, ui.SHORT, f"the count box shows {remaining} after {country_text!r}")


def answer_by_click(p, typist, country_text, remaining):
    """The katakana conversion still uncommitted, the learner clicks OK: the answer is judged
    right, and nothing of it is left for the next question (under ibus a second copy of the
    text arrives after the click's handler has run)."""
    box = p.answer_box()
    typist.convert(box, romaji_keys(country_text), "F7")
    p.g.click(p.g.find(p.quiz_panel(), "push button", "OK"))
    judged_right(p, country_text, remaining)
    p.g.wait_focus(box)


def wrong_answer(p, typist, correct, remaining):
    """"nihon" converted to kanji and committed: wrong. The 間違い box closes with Enter while
    the input method is on, and the next question starts with an empty box."""
    box = p.answer_box()
    typed = typist.compose(box, "nihon", "space")
    assert not typed.isascii() and typed != correct, f"the conversion gave {typed!r}"
    p.g.key("Return")
    alert, shown = p.g.alert()
    assert (alert.name, shown) == ("間違い", "Enter"), (alert.name, shown)
    labels = wait_until(p.correct_answer_labels, ui.SHORT, "the correct answer shows")
    assert labels == [correct + "　ですよ！"], labels
    p.g.key("Return")
    p.g.gone(alert)
    p.g.focus(p.main())
    wait_until(lambda: p.count_text() == remaining, ui.SHORT, f"the count box shows {remaining}")
    assert ui.text_of(box) == "", f"after 間違い the box holds {ui.text_of(box)!r}"
    return typed


def choose_suffix(p, combo, suffix):
    """Picks the suffix from the list with the mouse, as a learner does."""
    p.g.click(combo)
    item = p.g.find(combo, "list item", suffix)
    p.g.click(item)


def play_through(desktop, im, binary, start_dir, home, done):
    world = World(os.path.join(start_dir, "world.db"))
    started = datetime.datetime.now()
    game = ui.Game(desktop, binary, start_dir, home).start()
    records = []
    p = play.Player(game, world, os.path.join(start_dir, "Wmiss.rtf"), records, started,
                    user=NAME)
    typist = Typist(game, im)
    try:
        enter_name(p, typist)
        done.append(f"name dialog: tarou, F7, Enter commits {NAME}; a second Enter is OK")
        p.choose_learning()
        p.choose_sequential_order()

        caption = p.start_try("国名当て問題", REGION)
        questions = world.sequential(REGION)
        for k, country in enumerate(questions):
            remaining = str(len(questions) - k - 1) if k < len(questions) - 1 else "終"
            if k == WRONG_AT:
                typed = wrong_answer(p, typist, country["国名2"], remaining)
            elif k == CLICK_AT:
                answer_by_click(p, typist, country["国名2"], remaining)
            else:
                answer(p, typist, country["国名2"], remaining)
        window, shown = p.grade_window("成績")
        records.append(grade_records.full_try(NAME, caption, len(questions),
                                              [questions[WRONG_AT]["国名2"]]))
        p.check_log("after the try typed through the input method")
        game.key("Return")
        game.gone(window)
        done.append(f"国名当て問題 {REGION}: {len(questions) - 2} answers right through mozc "
                    f"(F7, Enter, Enter), {questions[CLICK_AT]['国名2']!r} by a click on OK "
                    f"before the commit and {questions[CLICK_AT + 1]['国名2']!r} after it, "
                    f"{typed!r} wrong with its 間違い box, the record")

        game.focus(p.main())
        game.click(game.find(p.quiz_panel(), "push button", "出題形式＆エリア変更"))
        p.main("テラヴィア")
        p.start_try("国名当て問題", SUFFIX_REGION)
        first = world.sequential(SUFFIX_REGION)[0]["国名2"]
        assert first.endswith(SUFFIX), f"{SUFFIX_REGION} starts with {first!r}"
        # The stem's conversion is left uncommitted: picking the suffix commits it first.
        box = p.answer_box()
        count = p.count_text()
        typist.convert(box, romaji_keys(first[:-len(SUFFIX)]), "F7")
        choose_suffix(p, game.find(p.quiz_panel(), "combo box", "政体名"), SUFFIX)
        try:
            wait_until(lambda: ui.text_of(box) == first, ui.SHORT, f"the box holds {first!r}")
        except AssertionError as error:
            raise AssertionError(f"{error}; it holds {ui.text_of(box)!r}") from None
        game.wait_focus(box)
        game.key("Return")
        judged_right(p, first, str(int(count) - 1))
        done.append(f"{SUFFIX_REGION}: {first!r} typed as its stem through mozc, uncommitted, "
                    "and the suffix list, judged right")

        game.click(game.find(p.quiz_panel(), "push button", "出題形式＆エリア変更"))
        p.main("テラヴィア")
        game.click(game.find(p.panel("出題形式とエリアを選択してください"), "push button",
                             "モード選択"))
        mode = p.wait_panel("どちらを実行しますか？")
        game.click(game.find(mode, "radio button", "データ検索"))
        game.key("Return")
        search = game.window("dialog", "データ検索", timeout=ui.LONG)
        name_box = game.find(search, "text", "国名")
        capital_box = game.find(search, "text", "首都名")
        game.focus(search)
        game.wait_focus(name_box)
        for typed_name, suffix in ((questions[0]["国名2"], None), (first, SUFFIX)):
            country = world.country(国名2=typed_name)
            if suffix:
                typist.katakana(name_box, typed_name[:-len(suffix)])
                choose_suffix(p, game.find(search, "combo box", "政体名"), suffix)
                wait_until(lambda: ui.text_of(name_box) == typed_name, ui.SHORT,
                           f"the name box holds {typed_name!r}")
            else:
                typist.katakana(name_box, typed_name)
            assert ui.text_of(capital_box) == "", "the commit of the name ran the search"
            game.key("Return")  # 実行
            wait_until(lambda: ui.text_of(capital_box) == country["首都"], ui.SHORT,
                       f"the capital of {typed_name!r} is found")
            game.key("Return")  # after a hit Enter resets the window
            wait_until(lambda: ui.text_of(name_box) == "" and ui.text_of(capital_box) == "",
                       ui.SHORT, "the reset empties both boxes")
        done.append("データ検索: a name typed through mozc, and one finished with the suffix "
                    "list, each found with Enter")

        # A name left uncommitted when the learner clicks into 首都名: the option rule empties
        # both boxes, and the name does not come back into the capital box.
        typist.convert(name_box, romaji_keys(questions[0]["国名2"]), "F7")
        game.click(capital_box)
        wait_until(lambda: game.focused(capital_box), ui.SHORT, "首都名 has the focus")
        assert stays(lambda: ui.text_of(capital_box) == "" and ui.text_of(name_box) == "", 1.5), \
            f"after the click: 国名 {ui.text_of(name_box)!r}, 首都名 {ui.text_of(capital_box)!r}"
        done.append("データ検索: a name left uncommitted, then a click into 首都名: both boxes "
                    "stay empty")

        game.click(game.find(search, "push button", "モード選択へ"))
        game.gone(search)
        main = p.main("テラヴィア")
        game.focus(main)
        game.menu_path(main, "ファイル", "終了")
        box, shown = game.alert()
        assert shown == "終了しますか?", shown
        game.key("Return")
        status = game.wait_exit(ui.LONG)
        assert status == 0, f"the game ended with status {status}"
        done.append("終了 with Enter while mozc is on")
    finally:
        game.kill()


def run_here(binary, world, framework):
    begun = time.monotonic()
    done = []
    failed = False
    with outcome.scratch_world(world, "terravia-ime-") as (start_dir, home):
        with Desktop() as desktop:
            global ui, play
            import game_ui
            import play as play_module
            ui = game_ui
            play = play_module
            play.ui = game_ui  # the player's steps read the module the desktop's buses allow
            im = FRAMEWORKS[framework](desktop, home)
            os.environ.update(im.program_environment)
            try:
                with im:
                    play_through(desktop, im, binary, start_dir, home, done)
            except Exception:
                failed = True
                traceback.print_exc()
                outcome.print_game_output(home)
                if os.path.exists(im.log_path):
                    print(f"--- {framework}'s output ---\n" + im.output())
    outcome.finish(f"input-method test ({framework} with mozc)", done, failed, begun)


def main():
    parser = outcome.game_arguments(__doc__)
    parser.add_argument("--input-method", choices=sorted(FRAMEWORKS), default="fcitx5")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    world = os.path.abspath(args.world)
    if os.geteuid() != 0:
        run_here(binary, world, args.input_method)  # ends the script with the test's status

    scratch = learner_account.scratch_folder("terravia-ime-root-")
    try:
        copies = [(binary, "bin/terravia"),
                  (os.path.join(os.path.dirname(binary), GAME_MODULE), "bin/" + GAME_MODULE),
                  (world, "world")]
        copies += [(os.path.join(here, name), "tests/" + name)
                   for name in os.listdir(here) if name.endswith(".py")]
        status = learner_account.rerun_as_learner(
            scratch, copies, "tests/ime_typing.py",
            ["--binary", "{scratch}/bin/terravia", "--world", "{scratch}/world",
             "--input-method", args.input_method])
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    sys.exit(status)


if __name__ == "__main__":
    main()
