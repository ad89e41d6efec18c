#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the built game from outside as a learner does, on a private headless desktop: the
name dialog, a perfect country-name try up to the certificate, a capital try with two mistakes,
its grade window and the mistakes-only retry, the window 成績の推移 with its chart and table
checked against the records played and its retry of the most-missed countries, the next
region, the whole grade log and its
clearing, the country search by name and by capital with the detail window, quitting, and a
second start that remembers the name. Every answer is typed on the keyboard; the expected ones
come from the copy of world.db that the game reads. The grade log is checked record by record.

    play.py --binary build/src/terravia --world world
"""

import datetime
import os
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop  # noqa: E402
import grade_records  # noqa: E402
import outcome  # noqa: E402
import progress_view  # noqa: E402
from waits import wait_until  # noqa: E402
from world_answers import World  # noqa: E402

ui = None  # game_ui, imported once the desktop's buses are up

USER = "山田　花子"          # an ideographic space in the middle, as a name may have
NAME_REGION = "NIS"          # country-name try: 12 countries
CAPITAL_REGION = "大洋州"    # capital try: table オセアニア, 16 countries
NEXT_REGION = "中東"         # the region after 大洋州


class Player:
    """One learner at the keyboard of one running game."""

    def __init__(self, game, world, log_path, records, started, user=USER):
        self.g = game
        self.user = user
        self.world = world
        self.log_path = log_path
        self.records = records     # the grade records expected in the log, in order
        self.started = started

    # --- finding things ----------------------------------------------------------------------

    def main(self, caption=None):
        return self.g.window("frame", caption)

    def client_frames(self):
        """The panels of the main window: the frames in its client area."""
        main = self.main()
        client = next(c for c in main if c is not None and c.getRoleName() == "filler")
        return [c for c in client if c is not None and c.getRoleName() == "frame"]

    def panel(self, caption):
        """The showing panel of the main window that holds a control with this caption."""
        for node in self.client_frames():
            if ui.is_showing(node) and any(
                    child is not None and child.name == caption and ui.is_showing(child)
                    for child in node):
                return node
        raise AssertionError(f"no panel with {caption!r} is showing\n{self.g.describe()}")

    def wait_panel(self, caption):
        return wait_until(lambda: self._panel_or_none(caption), ui.SHORT,
                          f"the panel with {caption!r} shows")

    def _panel_or_none(self, caption):
        try:
            return self.panel(caption)
        except AssertionError:
            return None

    def quiz_panel(self):
        return self.panel("次の地域へ")

    def answer_box(self):
        boxes = [n for n in self.g.find_all(self.quiz_panel(), "text")
                 if n.name in ("首都名", "簡単国名", "詳細国名")]
        assert len(boxes) == 1, f"answer boxes named after their label: {boxes}"
        return boxes[0]

    def count_text(self):
        return ui.text_of(self.g.find(self.quiz_panel(), "text", "あと"))

    def correct_answer_labels(self):
        return [label.name for frame in self.client_frames() if ui.is_showing(frame)
                for label in frame if label is not None and label.getRoleName() == "label"
                and label.name.endswith("　ですよ！") and ui.is_showing(label)]

    def checked(self, node):
        return node.getState().contains(ui.CHECKED)

    def close_box(self, title, text, key="Return"):
        """Reads the message box in front, checks its title and text, and closes it by key."""
        box, shown = self.g.alert()
        assert (box.name, shown) == (title, text), f"message box {box.name!r}: {shown!r}"
        self.g.key(key)
        self.g.gone(box)

    def check_log(self, what):
        with open(self.log_path, "rb") as f:
            text = grade_records.log_text(f.read())
        grade_records.assert_records(text, self.records, self.started, what)

    # --- name and mode -----------------------------------------------------------------------

    def enter_name(self):
        dialog = self.g.window("dialog", "テラヴィア", timeout=ui.LONG)
        self.assert_named(dialog)
        box = self.g.find(dialog, "text", "名　前:")
        remember = self.g.find(dialog, "check box", "名前を保存")
        assert ui.text_of(box) == "" and not self.checked(remember), "a first run remembers"
        assert box.getState().contains(ui.ENABLED)
        self.g.wait_focus(box)
        # OK with no name is refused with its own box; the dialog stays.
        self.g.key("Return")
        refusal, shown = self.g.alert()
        assert shown == "名前が入力されていません！", shown
        self.g.key("Return")
        self.g.gone(refusal)
        self.g.focus(dialog)
        self.g.wait_focus(box)
        self.g.type_text(box, self.user)
        self.g.tab_to(dialog, remember)
        self.g.key("space")
        wait_until(lambda: self.checked(remember), ui.SHORT, "名前を保存 is checked")
        self.g.key("Return")
        self.g.gone(dialog, timeout=ui.LONG)

    def choose_learning(self):
        main = self.main("テラヴィア")
        mode = self.wait_panel("どちらを実行しますか？")
        assert self.checked(self.g.find(mode, "radio button", "学　習"))
        self.assert_named(mode)
        self.assert_named(self.panel("出題形式とエリアを選択してください"))
        self.g.focus(main)
        # Enter presses the mode panel's OK, its default button.
        self.g.key("Return")
        wait_until(lambda: not self._panel_or_none("どちらを実行しますか？"), ui.SHORT,
                   "the mode panel gives way")
        self.wait_panel("出題形式とエリアを選択してください")

    def choose_sequential_order(self):
        main = self.main()
        self.g.menu_path(main, "設定", "出題方法", "順次")
        sequential = self.g.menu_item(main, "設定", "出題方法", "順次")
        random_order = self.g.menu_item(main, "設定", "出題方法", "ランダム")
        wait_until(lambda: self.checked(sequential), ui.SHORT, "順次 is checked")
        assert not self.checked(random_order), "ランダム is still checked"

    # --- tries -------------------------------------------------------------------------------

    def start_try(self, quiz_type, region):
        setup = self.wait_panel("出題形式とエリアを選択してください")
        option = self.g.find(setup, "radio button", quiz_type)
        if not self.checked(option):
            self.g.click(option)
            wait_until(lambda: self.checked(option), ui.SHORT, f"{quiz_type} is selected")
        entry = self.g.find(setup, "list item", region)
        self.g.click(entry)
        wait_until(lambda: entry.getState().contains(ui.SELECTED), ui.SHORT,
                   f"{region} is selected")
        # The focus is in the region list: Enter presses the set-up OK, the default button.
        self.g.key("Return")
        caption = f"{region}  {quiz_type}"
        self.main(caption)
        self.g.wait_focus(self.answer_box())
        self.assert_named(self.quiz_panel())
        return caption

    def perfect_name_try(self, region):
        """A country-name try with every answer right, in the order 順次 asks: the certificate,
        closed with 戻る, then the record in the log. Returns the caption and the count."""
        caption = self.start_try("国名当て問題", region)
        questions = self.world.sequential(region)
        for k, country in enumerate(questions, 1):
            self.right_answer(country["国名2"], str(len(questions) - k) if k < len(questions)
                              else None)
        certificate = self.g.window("dialog", "テラヴィア", timeout=ui.LONG)
        self.assert_named(certificate)
        labels = self.g.labels(certificate)
        for text in (region + "地域合格！", region + "旅行", self.user, "に勝手に行って下さい。"):
            assert text in labels, f"the certificate lacks {text!r}: {labels}"
        back = self.g.find(certificate, "push button", "戻る")
        self.g.tab_to(certificate, back)
        self.g.key("Return")
        self.g.gone(certificate)
        self.records.append(grade_records.full_try(self.user, caption, len(questions)))
        wait_until(lambda: self.count_text() == "終", ui.SHORT, "the count box shows 終")
        self.check_log("after the perfect try")
        return caption, len(questions)

    def type_answer(self, text):
        box = self.answer_box()
        self.g.wait_focus(box)
        self.g.type_text(box, text)
        self.g.key("Return")

    def right_answer(self, text, remaining):
        """remaining: what the count box shows next; None after the last answer of a perfect
        full try, where the certificate comes first."""
        self.type_answer(text)
        if remaining is None:
            return

        def judged():
            if any(w.getRoleName() == "alert" for w in self.g.windows()):
                raise AssertionError(f"{text!r} was judged wrong; the game shows "
                                     f"{self.correct_answer_labels()}")
            return self.count_text() == remaining
        wait_until(judged, ui.SHORT, f"the count box shows {remaining} after {text!r}")

    def wrong_answer(self, text, correct, remaining, mistakes):
        self.type_answer(text)
        box, shown = self.g.alert()
        assert (box.name, shown) == ("間違い", "Enter"), (box.name, shown)
        # While the box waits, the main window shows the correct answer.
        labels = wait_until(self.correct_answer_labels, ui.SHORT, "the correct answer shows")
        assert labels == [correct + "　ですよ！"], labels
        self.g.key("Return")
        self.g.gone(box)
        self.g.focus(self.main())
        wait_until(lambda: self.count_text() == remaining, ui.SHORT,
                   f"the count box shows {remaining}")
        assert ui.text_of(self.g.find(self.quiz_panel(), "text", "間違い")) == str(mistakes)
        assert not self.correct_answer_labels(), "the correct answer stays after the box"

    def assert_named(self, root):
        unnamed = self.g.unnamed_controls(root)
        assert not unnamed, f"controls without an accessible name: {unnamed}"

    def progress_window(self, region, quiz_type, other_region, other_type):
        """Opens 成績の推移 from the ファイル menu, checks its chart and table against the log
        for the learner's region and quiz type, then for the other ones chosen with the keys,
        and back; presses 苦手な国をリトライ. Returns the country names of the table, in order."""
        main = self.main()
        self.g.focus(main)
        self.g.menu_path(main, "ファイル", "成績の推移")
        window = self.g.window("dialog", "成績の推移", timeout=ui.LONG)
        learner, regions, types = self.g.find_all(window, "combo box")
        # A combo box reads out as its current entry.
        assert (learner.name, regions.name, types.name) == (self.user, region, quiz_type), (
            learner.name, regions.name, types.name)
        with open(self.log_path, "rb") as f:
            played = progress_view.read_records(grade_records.log_text(f.read()))
        count = self.g.find(window, "label", lambda name: name.startswith("成績ファイルの記録"))
        assert f"記録 {len(played)} 件を読みました" in count.name, count.name
        self.expect_progress(window, progress_view.chosen(played, self.user, region, quiz_type))
        self.choose(window, regions, other_region)
        self.choose(window, types, other_type)
        self.expect_progress(window, progress_view.chosen(played, self.user, other_region,
                                                          other_type))
        self.choose(window, regions, region)
        self.choose(window, types, quiz_type)
        table = self.expect_progress(window, progress_view.chosen(played, self.user, region,
                                                                  quiz_type))
        retry = self.g.find(window, "push button", "苦手な国をリトライ")
        self.g.click(retry)
        self.g.gone(window)
        self.g.focus(self.main())
        return [row[0] for row in table]

    def choose(self, window, combo, entry):
        """Chooses an entry of a drop-down list with the arrow keys, as a learner can."""
        names = [n.name for n in self.g.find_all(combo, "list item")]
        self.g.tab_to(window, combo)
        steps = names.index(entry) - names.index(combo.name)
        self.g.key(*(["Down"] * steps if steps > 0 else ["Up"] * -steps))
        wait_until(lambda: combo.name == entry, ui.SHORT, f"{entry!r} is chosen")

    def expect_progress(self, window, records):
        chart = self.g.find(window, None, "正解率の推移")
        expected = progress_view.chart_description(records)
        wait_until(lambda: chart.description == expected, ui.SHORT,
                   f"the chart describes {expected!r}, not {chart.description!r}")
        rows = progress_view.missed_table(records)
        table = self.g.find(window, "table", "よく間違える国")
        cells = [n.name for n in table if n is not None and n.getRoleName() == "table cell"]
        # Country, times missed and last missed; the fourth column (the share right over the
        # last five answers) is knowledge_map.py's.
        columns = table.queryTable().nColumns
        shown = [tuple(cells[i:i + 3]) for i in range(0, len(cells), columns)]
        assert shown == rows, f"the table shows {shown}, expected {rows}"
        return rows

    def grade_window(self, caption):
        window = self.g.window("dialog", caption, timeout=ui.LONG)
        self.assert_named(window)
        views = self.g.find_all(window, "text")
        assert len(views) == 1, f"{caption}: {len(views)} text views show"
        return window, ui.text_of(views[0])


def play(desktop, binary, world_dir, home, done):
    """The learner's session. Appends the name of every finished step to `done`."""
    world = World(os.path.join(world_dir, "world.db"))
    log_path = os.path.join(world_dir, "Wmiss.rtf")
    records = []
    started = datetime.datetime.now()
    game = ui.Game(desktop, binary, world_dir, home).start()
    p = Player(game, world, log_path, records, started)
    try:
        p.enter_name()
        done.append("name entered, 名前を保存 checked (empty name refused first)")
        p.choose_learning()
        done.append("学　習 with Enter")
        p.choose_sequential_order()
        done.append("順次 chosen in the 設定 menu")

        # A perfect country-name try: the certificate, then the record.
        caption, total = p.perfect_name_try(NAME_REGION)
        assert ui.text_of(p.answer_box()) == "終了です。Tabキーで「次の地域へ」ボタンへ移動"
        done.append(f"国名当て問題 {NAME_REGION}: {total} right, certificate, record 1")

        # The focus waits on 出題形式＆エリア変更: Enter there returns to the set-up frame.
        game.focus(p.main())
        change = game.find(p.quiz_panel(), "push button", "出題形式＆エリア変更")
        game.wait_focus(change)
        game.key("Return")
        p.main("テラヴィア")

        # A capital try with two mistakes, one answer by the second form of a capital, "*"
        # ignored, and the menu shortcuts reaching the menu from the answer box.
        caption = p.start_try("首都当て問題", CAPITAL_REGION)
        questions = world.sequential(CAPITAL_REGION)
        total = len(questions)
        box = p.answer_box()
        game.type_text(box, "*")
        game.key("Return")
        wait_until(lambda: ui.text_of(box) == "*", ui.SHORT, "* stays in the box")
        assert p.count_text() == str(total), "* was judged"
        game.key("BackSpace")
        wait_until(lambda: ui.text_of(box) == "", ui.SHORT, "the box is empty again")

        silent = game.menu_item(p.main(), "設定", "愛犬ziの声", "無し")
        game.type_text(box, "ア")
        game.key("ctrl+n")
        wait_until(lambda: p.checked(silent), ui.SHORT, "Ctrl+N checks 無し")
        assert ui.text_of(box) == "ア", "Ctrl+N changed the answer box"
        game.key("ctrl+a")
        wait_until(lambda: not p.checked(silent), ui.SHORT, "Ctrl+A checks 有り again")
        assert ui.text_of(box) == "ア", "Ctrl+A selected or changed the answer box"
        game.key("F1")
        p.close_box("この未熟者め！", "トライ中は見れません！")
        game.focus(p.main())
        game.wait_focus(box)
        game.key("BackSpace")
        wait_until(lambda: ui.text_of(box) == "", ui.SHORT, "the box is empty again")

        mistakes = []
        wrong = {0: "ロンドン", 2: "パリ"}
        second_form = next(i for i, c in enumerate(questions)
                           if c["首都2"] != c["首都"] and i not in wrong)
        for k, country in enumerate(questions):
            remaining = str(total - k - 1) if k < total - 1 else "終"
            # The destination's name reads out as the question label's text.
            game.find(p.quiz_panel(), "label", country["国名2"])
            if k in wrong:
                p.wrong_answer(wrong[k], country["首都"], remaining, len(mistakes) + 1)
                mistakes.append(country)
            else:
                field = "首都2" if k == second_form else "首都"
                p.right_answer(country[field], remaining)
        window, shown = p.grade_window("成績")
        record = grade_records.full_try(USER, caption, total,
                                        [f"{c['国名2']}\t{c['首都']}" for c in mistakes])
        records.append(record)
        assert shown == record.replace("{WHEN}", shown.split("\n")[1].partition("\t")[2]), (
            f"the grade window shows {shown!r}")
        p.check_log("after the capital try")
        game.key("Return")  # 戻る, the grade window's default button
        game.gone(window)
        done.append(f"首都当て問題 {CAPITAL_REGION}: 2 wrong through 間違い, 首都2 accepted, "
                    "* ignored, Ctrl+N/Ctrl+A/F1 from the answer box, grade window, record 2")

        # The mistakes-only retry, in the order the mistakes were made.
        game.focus(p.main())
        game.click(game.find(p.quiz_panel(), "push button", "ミスしたとこだけ再挑戦します"))
        retry_caption = caption + "リトライ"
        p.main(retry_caption)
        wait_until(lambda: p.count_text() == str(len(mistakes)), ui.SHORT, "the retry count")
        for k, country in enumerate(mistakes):
            p.right_answer(country["首都"], str(len(mistakes) - k - 1)
                           if k < len(mistakes) - 1 else "終")
        window, shown = p.grade_window("成績")
        records.append(grade_records.retry(USER, retry_caption, len(mistakes)))
        p.check_log("after the mistakes-only retry")
        game.click(game.find(window, "push button", "累積成績"))
        game.window("dialog", "累計成績")
        game.key("Return")
        game.gone(window)
        done.append("ミスしたとこだけリトライ: both right, grade window, 累積成績, record 3")

        # 成績の推移: the chart and the table of what was played, then its retry of the
        # countries missed most.
        asked = p.progress_window(CAPITAL_REGION, "首都当て問題", NAME_REGION, "国名当て問題")
        assert asked == [c["国名2"] for c in reversed(mistakes)], asked
        p.main(retry_caption)
        wait_until(lambda: p.count_text() == str(len(mistakes)), ui.SHORT, "the retry count")
        for k, name in enumerate(asked):
            game.find(p.quiz_panel(), "label", name)
            p.right_answer(world.country(国名2=name)["首都"], str(len(asked) - k - 1)
                           if k < len(asked) - 1 else "終")
        window, shown = p.grade_window("成績")
        records.append(grade_records.retry(USER, retry_caption, len(asked)))
        p.check_log("after the retry of the most-missed countries")
        game.key("Return")
        game.gone(window)
        done.append("成績の推移: chart points and table match the 3 records, follow the choice "
                    "of region and type; 苦手な国をリトライ asks the 2 missed, record 4")

        # 次の地域へ by Tab and Enter starts the next region at once.
        main = p.main()
        game.focus(main)
        next_region = game.find(p.quiz_panel(), "push button", "次の地域へ")
        game.tab_to(main, next_region)
        game.key("Return")
        p.main(f"{NEXT_REGION}  首都当て問題")
        wait_until(lambda: p.count_text() == str(len(world.records(NEXT_REGION))), ui.SHORT,
                   "the next region's count")
        game.click(game.find(p.quiz_panel(), "push button", "出題形式＆エリア変更"))
        p.main("テラヴィア")
        done.append(f"次の地域へ (Tab, Enter) starts {NEXT_REGION}; 出題形式＆エリア変更 leaves it")

        # The whole log, then clear.
        game.menu_path(p.main(), "ファイル", "成績表示")
        window, shown = p.grade_window("累計成績")
        grade_records.assert_records(shown, records, started, "成績表示")
        game.click(game.find(window, "push button", "clear"))
        wait_until(lambda: ui.text_of(game.find_all(window, "text")[0]) == "", ui.SHORT,
                   "clear empties the view")
        shown_records = len(records)
        records.clear()
        p.check_log("after clear")
        # clear hands the focus to 戻る: the next Enter closes the window, it does not empty
        # the log once more.
        game.wait_focus(game.find(window, "push button", "戻る"))
        game.key("Return")
        game.gone(window)
        done.append(f"成績表示 shows the {shown_records} records; clear empties view and file; "
                    "Enter then closes the window")

        # モード選択, then the search.
        game.focus(p.main())
        game.click(game.find(p.panel("出題形式とエリアを選択してください"), "push button",
                             "モード選択"))
        mode = p.wait_panel("どちらを実行しますか？")
        game.click(game.find(mode, "radio button", "データ検索"))
        game.key("Return")
        search = game.window("dialog", "データ検索", timeout=ui.LONG)
        p.assert_named(search)
        search_by_name(game, search, world.country(国名2="ニュージーランド"))
        search_by_capital(game, search, world.country(首都="カイロ"))
        game.click(game.find(search, "push button", "モード選択へ"))
        game.gone(search)
        done.append("データ検索 by name and by capital, each with 詳細データ")

        # Quitting: いいえ keeps the game, はい ends it.
        main = p.main("テラヴィア")
        game.focus(main)
        game.menu_path(main, "ファイル", "終了")
        box, shown = game.alert()
        assert (box.name, shown) == ("テラヴィア", "終了しますか?"), (box.name, shown)
        # Qt's Japanese buttons carry their access key: いいえ(N).
        no = game.find(box, "push button", lambda name: name.startswith("いいえ"))
        game.tab_to(box, no)
        game.key("Return")
        game.gone(box)
        assert game.alive(), "いいえ ended the game"
        game.focus(main)
        game.menu_path(main, "ファイル", "終了")
        box, shown = game.alert()
        assert shown == "終了しますか?"
        game.key("Return")  # はい is the default button
        status = game.wait_exit(ui.LONG)
        assert status == 0, f"the game ended with status {status}"
        done.append("終了 → いいえ stays, 終了 → はい ends with status 0")
    finally:
        game.kill()

    settings = read_settings(home)
    assert settings.get("chkname") == "true" and settings.get("txtname") == USER, settings

    # The second start remembers the name; Escape cancels and ends before anything else.
    game = ui.Game(desktop, binary, world_dir, home).start()
    try:
        dialog = game.window("dialog", "テラヴィア", timeout=ui.LONG)
        box = game.find(dialog, "text", "名　前:")
        remember = game.find(dialog, "check box", "名前を保存")
        assert ui.text_of(box) == USER, f"the name box holds {ui.text_of(box)!r}"
        assert p.checked(remember) and not box.getState().contains(ui.ENABLED)
        game.focus(dialog)
        game.key("Escape")
        assert game.wait_exit(ui.LONG) == 0
        done.append("second start: name remembered, box disabled; Escape ends the program")
    finally:
        game.kill()


def search_by_name(game, search, country):
    name_box = game.find(search, "text", "国名")
    capital_box = game.find(search, "text", "首都名")
    game.focus(search)
    game.wait_focus(name_box)
    game.type_text(name_box, country["国名2"])
    game.key("Return")  # 実行
    wait_until(lambda: ui.text_of(capital_box) == country["首都"], ui.SHORT,
               "the capital of the country found")
    official = game.find(search, "text", "正式国名")
    assert ui.text_of(official) == country["国名"], ui.text_of(official)
    show_details(game, search, country, country["国名2"])
    # After a hit Enter resets the window.
    game.focus(search)
    game.wait_focus(name_box)
    game.key("Return")
    wait_until(lambda: ui.text_of(name_box) == "" and ui.text_of(capital_box) == "", ui.SHORT,
               "the reset empties both boxes")


def search_by_capital(game, search, country):
    name_box = game.find(search, "text", "国名")
    capital_box = game.find(search, "text", "首都名")
    game.focus(search)
    game.tab_to(search, capital_box)
    game.type_text(capital_box, country["首都"])
    game.key("Return")
    wait_until(lambda: ui.text_of(name_box) == country["国名2"], ui.SHORT,
               "the short name of the country found")
    show_details(game, search, country, country["国名2"])


def show_details(game, search, country, typed_name):
    game.click(game.find(search, "push button", "詳細データ"))
    details = game.window("dialog", typed_name + " の詳細データ", timeout=ui.LONG)
    assert not game.unnamed_controls(details), game.unnamed_controls(details)
    shown = {n.name: ui.text_of(n) for n in game.find_all(details, "text")}
    expected = {"首    都:": country["首都"], "言    語 （公用語）:": country["言語（公用語）"],
                "主な宗教:": country["主な宗教"], "建国年:": country["建国"]}
    for caption, value in expected.items():
        assert shown.get(caption) == value, f"{caption} shows {shown.get(caption)!r}, not {value!r}"
    area = shown.get("面    積 （万平方㎞):")
    assert area is not None and float(area) == country["面積"], f"the area shows {area!r}"
    game.key("Return")  # 閉じる
    game.gone(details)


def read_settings(home):
    values = {}
    path = os.path.join(home, ".config", "Terravia", "Terravia.ini")
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, sep, value = line.strip().partition("=")
            if sep:
                values[key] = value
    return values


def main():
    args = outcome.game_arguments(__doc__).parse_args()
    binary = os.path.abspath(args.binary)

    begun = time.monotonic()
    done = []
    failed = False
    with outcome.scratch_world(args.world, "terravia-play-") as (start_dir, home):
        with Desktop() as desktop:
            global ui
            import game_ui
            ui = game_ui
            try:
                play(desktop, binary, start_dir, home, done)
            except Exception:
                failed = True
                traceback.print_exc()
                outcome.print_game_output(home)
    outcome.finish("play test", done, failed, begun)


if __name__ == "__main__":
    main()
