#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays whole tries of 位置当て問題 from outside as a learner does, with real mouse clicks on a
private headless desktop: NIS without a mistake (a click on the sea and one on grey land first,
which only ask again, and one answer given the keyboard way: Tab to the map, the arrow keys,
Enter) up to the certificate; ヨーロッパ with a wrong click whose plane flies to the Vatican and
opens its detail map, a wrong click on that open detail map, the tiny countries through the
magnified view, the grade window and the mistakes-only retry; アメリカ with the islands clicked
on the inset and the countries under it reached by hiding it; 成績の推移's column of the type
and its 苦手な国をリトライ. Every record is checked in Wmiss.rtf. Where to click comes from the pictures of country numbers the game reads.

    point_quiz.py --binary build/src/terravia --world world [--screenshots DIR]
"""

import datetime
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import grade_records  # noqa: E402
import outcome  # noqa: E402
from waits import stays, wait_until  # noqa: E402
from world_answers import World  # noqa: E402

ui = None  # game_ui, imported once the desktop's buses are up
play = None

USER = "位置　太郎"
TYPE = "位置当て問題"
GREY = 255
MAP_FILES = {"NIS": "kyuuso_index.png", "ヨーロッパ": "europ_index.png",
             "アメリカ": "america_index.png"}
INSET_FILE = "america2_index.png"
# Where the inset lies over the America map, in the map's pixels (rules/region_panels.cpp:
# left -540, top 3960, 6345 × 4530 twips over a panel at left 0).
INSET_ON_MAP = (-36, 264, 423, 302)


class Numbers:
    """A picture of country numbers, read by ImageMagick: 0 sea, 1-63 a country, 255 grey
    land, 64 + n and 128 + n a click target of n (rules/country_index.h)."""

    def __init__(self, path):
        text = subprocess.run(["convert", path, "txt:-"], check=True, capture_output=True,
                              text=True).stdout
        self.value = {}
        for line in text.splitlines()[1:]:
            place, _, rest = line.partition(":")
            x, y = (int(v) for v in place.split(","))
            self.value[(x, y)] = int(round(float(rest.split("(", 1)[1].split(")")[0]
                                               .split(",")[0])))

    def land(self, number, allowed=lambda p: True):
        """A pixel of the country's own land, with its neighbours alike where it has such,
        nearest the middle of its land: where a learner aims."""
        mine = [p for p, v in self.value.items() if v == number and allowed(p)]
        if not mine:
            return None
        middle = (sum(x for x, _ in mine) / len(mine), sum(y for _, y in mine) / len(mine))
        inside = [p for p in mine if all(self.value.get((p[0] + dx, p[1] + dy)) == number
                                         for dx in (-1, 0, 1) for dy in (-1, 0, 1))]
        return min(inside or mine,
                   key=lambda p: (p[0] - middle[0]) ** 2 + (p[1] - middle[1]) ** 2)

    def open_ground(self, value, reach=14, allowed=lambda p: True):
        """A pixel of sea (0) or grey land with nothing else within `reach`: no country's land
        and no click target."""
        for (x, y), v in sorted(self.value.items(), key=lambda item: (item[0][1], item[0][0])):
            if v != value or not allowed((x, y)) or x % 4 or y % 4:
                continue
            if all(self.value.get((x + dx, y + dy), value) == value
                   for dx in range(-reach, reach + 1, 2) for dy in range(-reach, reach + 1, 2)):
                return (x, y)
        raise AssertionError(f"no open ground of value {value}")


def outside_inset(p):
    left, top, width, height = INSET_ON_MAP
    return not (left <= p[0] < left + width and top <= p[1] < top + height)


class Learner:
    def __init__(self, player, world_dir, shots):
        self.p = player
        self.g = player.g
        self.dir = world_dir
        self.shots = shots
        self.pictures = {}

    def numbers(self, name):
        if name not in self.pictures:
            self.pictures[name] = Numbers(os.path.join(self.dir, name))
        return self.pictures[name]

    def screenshot(self, name):
        if self.shots:
            os.makedirs(self.shots, exist_ok=True)
            subprocess.run(["import", "-window", "root", os.path.join(self.shots, name)],
                           check=True)

    def picture(self, name):
        main = self.p.main()

        def probe():
            for node in ui.descendants(main):
                if node.name == name and ui.is_showing(node) and \
                        node.getRoleName() in ("image", "label"):
                    return node
            return None
        return wait_until(probe, ui.SHORT, f"the picture {name!r} shows")

    def hidden(self, name):
        return not any(n.name == name and ui.is_showing(n) for n in ui.descendants(self.p.main()))

    def point(self, picture, pixel):
        x, y, _, _ = picture.queryComponent().getExtents(ui.pyatspi.DESKTOP_COORDS)
        location = dict(part.split(":") for part in ui.xdotool("getmouselocation").split())
        target = (x + pixel[0], y + pixel[1])
        if (int(location["x"]), int(location["y"])) != target:
            ui.xdotool("mousemove", "--sync", str(target[0]), str(target[1]))
        ui.xdotool("click", "1")

    def question(self, name):
        return self.g.find(self.p.quiz_panel(), "label", f"「{name}」はどこ？")

    def notice(self):
        shown = [n.name for n in self.g.find_all(self.p.quiz_panel(), "label")
                 if n.name in ("そこは海です", "そこは出題国ではありません")]
        return shown[0] if shown else None

    def start_try(self, region):
        setup = self.p.wait_panel("出題形式とエリアを選択してください")
        option = self.g.find(setup, "radio button", TYPE)
        if not self.p.checked(option):
            self.g.click(option)
            wait_until(lambda: self.p.checked(option), ui.SHORT, f"{TYPE} is selected")
        entry = self.g.find(setup, "list item", region)
        self.g.click(entry)
        wait_until(lambda: entry.getState().contains(ui.SELECTED), ui.SHORT,
                   f"{region} is selected")
        if region == "NIS":
            self.screenshot("setup-frame.png")
        self.g.key("Return")
        caption = f"{region}  {TYPE}"
        self.p.main(caption)
        assert not self.g.find_all(self.p.quiz_panel(), "text", "簡単国名"), "an answer box shows"
        return caption

    def answer(self, picture, pixel, remaining, asked):
        """A right click; remaining: what the count box shows next, None where a window comes
        after the last answer."""
        self.question(asked)
        self.point(picture, pixel)
        if remaining is None:
            return

        def judged():
            if any(w.getRoleName() == "alert" for w in self.g.windows()):
                raise AssertionError(f"the click for {asked} was judged wrong: "
                                     f"{self.correction_labels()}")
            return self.p.count_text() == remaining
        wait_until(judged, ui.SHORT, f"the count box shows {remaining} after {asked}")

    def correction_labels(self):
        return [label.name for frame in self.p.client_frames() if ui.is_showing(frame)
                for label in frame if label is not None and label.getRoleName() == "label"
                and label.name.startswith("そこは") and label.name.endswith("はここです。")
                and ui.is_showing(label)]

    def wrong(self, picture, pixel, asked, clicked, remaining, mistakes, shot=None):
        self.question(asked)
        self.point(picture, pixel)
        box, shown = self.g.alert()
        assert (box.name, shown) == ("間違い", "Enter"), (box.name, shown)
        labels = wait_until(self.correction_labels, ui.SHORT, "the correction shows")
        assert labels == [f"そこは{clicked}です。{asked}はここです。"], labels
        if shot:
            self.screenshot(shot)
        self.g.key("Return")
        self.g.gone(box)
        self.g.focus(self.p.main())
        if remaining is not None:
            wait_until(lambda: self.p.count_text() == remaining, ui.SHORT,
                       f"the count box shows {remaining}")
        assert ui.text_of(self.g.find(self.p.quiz_panel(), "text", "間違い")) == str(mistakes)

    def asks_again(self, picture, pixel, asked, notice):
        before = self.p.count_text()
        self.point(picture, pixel)
        wait_until(lambda: self.notice() == notice, ui.SHORT, f"{notice!r} shows")
        assert self.p.count_text() == before and not self.g.modal_in_front()
        self.question(asked)

    def keyboard_answer(self, picture, pixel, remaining, asked):
        """Tab reaches the map; the arrows move the cross-hair from the middle of the map to
        the pixel, by 8 and with Shift by 1; Enter clicks there."""
        main = self.p.main()
        self.question(asked)
        pad = self.g.find(main, None, "地図")
        self.g.focus(main)
        self.g.key("Tab")
        wait_until(lambda: not self.g.focused(pad), ui.SHORT, "Tab leaves the map")
        self.g.tab_to(main, pad)
        px, py, _, _ = pad.queryComponent().getExtents(ui.pyatspi.DESKTOP_COORDS)
        mx, my, mw, mh = picture.queryComponent().getExtents(ui.pyatspi.DESKTOP_COORDS)
        start = (mx - px + mw // 2, my - py + mh // 2)
        goal = (mx - px + pixel[0], my - py + pixel[1])
        keys = []
        for delta, minus, plus in ((goal[0] - start[0], "Left", "Right"),
                                   (goal[1] - start[1], "Up", "Down")):
            step = plus if delta > 0 else minus
            keys += [step] * (abs(delta) // 8) + ["shift+" + step] * (abs(delta) % 8)
        for k in range(0, len(keys), 10):
            self.g.key(*keys[k:k + 10])
        self.screenshot("keyboard-cross-hair.png")
        self.g.key("Return")
        wait_until(lambda: self.p.count_text() == remaining, ui.SHORT,
                   f"Enter on the cross-hair answers {asked}")

    def certificate(self, region):
        window = self.g.window("dialog", "テラヴィア", timeout=ui.LONG)
        labels = self.g.labels(window)
        for text in (region + "地域合格！", region + "旅行", USER):
            assert text in labels, f"the certificate lacks {text!r}: {labels}"
        self.screenshot(f"certificate-{region}.png")
        back = self.g.find(window, "push button", "戻る")
        self.g.tab_to(window, back)
        self.g.key("Return")
        self.g.gone(window)
        self.g.focus(self.p.main())

    def grade_window(self, record):
        window, shown = self.p.grade_window("成績")
        assert shown == record.replace("{WHEN}", shown.split("\n")[1].partition("\t")[2]), (
            f"the grade window shows {shown!r}, expected {record!r}")
        self.g.key("Return")
        self.g.gone(window)
        self.g.focus(self.p.main())

    def change(self):
        self.g.click(self.g.find(self.p.quiz_panel(), "push button", "出題形式＆エリア変更"))
        self.p.main("テラヴィア")


def nis_try(s, world, done):
    region = "NIS"
    caption = s.start_try(region)
    numbers = s.numbers(MAP_FILES[region])
    picture = s.picture("NISの地図")
    questions = world.sequential(region)
    total = len(questions)
    s.screenshot("question-nis.png")
    first = questions[0]
    s.asks_again(picture, numbers.open_ground(0), first["国名2"], "そこは海です")
    s.asks_again(picture, numbers.open_ground(GREY), first["国名2"], "そこは出題国ではありません")
    done.append("NIS: a click on the sea and one on grey land ask again, counting nothing")
    for k, country in enumerate(questions):
        remaining = str(total - k - 1) if k < total - 1 else None
        pixel = numbers.land(country["ID"])
        if k == 1:
            s.keyboard_answer(picture, pixel, remaining, country["国名2"])
        else:
            s.answer(picture, pixel, remaining, country["国名2"])
    s.certificate(region)
    wait_until(lambda: s.p.count_text() == "終", ui.SHORT, "the count box shows 終")
    s.p.records.append(grade_records.full_try(USER, caption, total))
    s.p.check_log("after the faultless NIS try")
    done.append(f"NIS: {total} right clicks (one by Tab, arrows and Enter), the certificate, "
                "the record in Wmiss.rtf")
    s.change()


def europe_try(s, world, done):
    region = "ヨーロッパ"
    caption = s.start_try(region)
    numbers = s.numbers(MAP_FILES[region])
    picture = s.picture("ヨーロッパの地図")
    questions = world.sequential(region)
    total = len(questions)
    vatican = next(k for k, c in enumerate(questions) if c["国名2"] == "バチカン")
    far = questions[0]  # clicked instead of the Vatican
    mistakes = []
    for k, country in enumerate(questions):
        remaining = str(total - k - 1) if k < total - 1 else None
        name = country["国名2"]
        if k == vatican:
            s.wrong(picture, numbers.land(far["ID"]), name, far["国名2"], remaining,
                    len(mistakes) + 1, shot="wrong-vatican-plane-flying.png")
            mistakes.append(country)
            detail = s.picture("ヨーロッパの詳細地図")
            done.append("ヨーロッパ: a wrong click names both countries while the plane flies "
                        "to the Vatican, whose detail map opens")
        elif k == vatican + 1:
            # The detail map stays open: a click on its Vatican is judged there.
            detail_numbers = s.numbers(os.path.join("detail", "batikan_D_index.png"))
            s.wrong(detail, detail_numbers.land(questions[vatican]["ID"]), name,
                    questions[vatican]["国名2"], remaining, len(mistakes) + 1)
            mistakes.append(country)
            done.append(f"ヨーロッパ: a click on the open detail map finds the Vatican, wrong "
                        f"for {name}")
        else:
            pixel = numbers.land(country["ID"])
            if k == vatican + 2:
                # A tiny country's magnified view, opened by resting near it.
                tiny = questions[vatican]
                x, y, _, _ = picture.queryComponent().getExtents(ui.pyatspi.DESKTOP_COORDS)
                spot = numbers.land(tiny["ID"])
                ui.xdotool("mousemove", "--sync", str(x + spot[0] + 1), str(y + spot[1]))
                ui.xdotool("mousemove", "--sync", str(x + spot[0]), str(y + spot[1]))
                s.screenshot("magnifier-vatican.png")
                far_sea = numbers.open_ground(0)
                ui.xdotool("mousemove", "--sync", str(x + far_sea[0]), str(y + far_sea[1]))
            s.answer(picture, pixel, remaining, name)
    missed = [c["国名2"] for c in mistakes]
    s.p.records.append(grade_records.full_try(USER, caption, total, missed))
    s.grade_window(s.p.records[-1])
    s.p.check_log("after the ヨーロッパ try")
    done.append(f"ヨーロッパ: {total} clicks, the tiny countries through the magnified view, "
                f"2 mistakes in the grade window and the record")

    # The mistakes-only retry asks them again in their order.
    s.g.click(s.g.find(s.p.quiz_panel(), "push button", "ミスしたとこだけ再挑戦します"))
    s.p.main(caption + "リトライ")
    wait_until(lambda: s.p.count_text() == str(len(mistakes)), ui.SHORT, "the retry count")
    for k, country in enumerate(mistakes):
        remaining = str(len(mistakes) - k - 1) if k < len(mistakes) - 1 else None
        s.answer(picture, numbers.land(country["ID"]), remaining, country["国名2"])
    s.p.records.append(grade_records.retry(USER, caption + "リトライ", len(mistakes)))
    s.grade_window(s.p.records[-1])
    s.p.check_log("after the ヨーロッパ retry")
    done.append(f"ヨーロッパ: the mistakes-only retry asks {', '.join(missed)}; both right, "
                "its record")
    s.change()


def america_try(s, world, done, markers):
    region = "アメリカ"
    caption = s.start_try(region)
    numbers = s.numbers(MAP_FILES[region])
    inset_numbers = s.numbers(INSET_FILE)
    picture = s.picture("アメリカの地図")
    inset = s.picture("カリブ海の島々の地図")
    toggle = s.g.find(s.p.quiz_panel(), "push button", "カリブ海の島々の地図を閉じる")
    questions = world.sequential(region)
    total = len(questions)
    mistakes = []
    under = []
    grey = numbers.open_ground(GREY, reach=6, allowed=outside_inset)
    s.asks_again(picture, grey, questions[0]["国名2"], "そこは出題国ではありません")
    for k, country in enumerate(questions):
        remaining = str(total - k - 1) if k < total - 1 else None
        name = country["国名2"]
        if markers[country["ID"]] == "inset":
            s.answer(inset, inset_numbers.land(country["ID"]), remaining, name)
            continue
        pixel = numbers.land(country["ID"], outside_inset)
        if pixel is None:
            # Under the inset: the learner hides it, clicks, and shows it again.
            under.append(name)
            s.g.click(toggle)
            wait_until(lambda: s.hidden("カリブ海の島々の地図"), ui.SHORT, "the inset hides")
            toggle = s.g.find(s.p.quiz_panel(), "push button", "カリブ海の島々の地図を開く")
            if len(under) == 1:
                s.screenshot("america-inset-hidden.png")
            pixel = numbers.land(country["ID"])
            s.answer(picture, pixel, remaining, name)
            s.g.click(toggle)
            inset = s.picture("カリブ海の島々の地図")
            toggle = s.g.find(s.p.quiz_panel(), "push button", "カリブ海の島々の地図を閉じる")
            continue
        if not mistakes:
            other = questions[-1]
            s.wrong(picture, numbers.land(other["ID"], outside_inset), name, other["国名2"],
                    remaining, 1, shot="wrong-america-plane-flying.png")
            mistakes.append(country)
            inset = s.picture("カリブ海の島々の地図")
            continue
        s.answer(picture, pixel, remaining, name)
    s.p.records.append(grade_records.full_try(USER, caption, total,
                                              [c["国名2"] for c in mistakes]))
    s.grade_window(s.p.records[-1])
    s.p.check_log("after the アメリカ try")
    assert len(under) >= 1, "no country lay under the inset"
    done.append(f"アメリカ: {total} clicks, the islands on the inset, {', '.join(under)} reached "
                "by hiding the inset, grey land asks again, 1 mistake, the record")


def most_missed_retry(s, world, done):
    """成績の推移 lists 位置当て問題 as a type of its own; 苦手な国をリトライ for ヨーロッパ asks
    the countries missed there, answered with clicks."""
    main = s.p.main()
    s.g.focus(main)
    s.g.menu_path(main, "ファイル", "成績の推移")
    window = s.g.window("dialog", "成績の推移", timeout=ui.LONG)
    overview = s.g.find(window, "table", "地域と出題形式ごとの成績")
    grid = overview.queryTable()
    headers = [(grid.getColumnHeader(c).name if grid.getColumnHeader(c) else "") or
               grid.getColumnDescription(c) for c in range(grid.nColumns)]
    assert TYPE in headers, f"the overview's columns are {headers}"
    _, regions, types = s.g.find_all(window, "combo box")
    # It opens on the last try's region and type (アメリカ, 位置当て問題).
    assert types.name == TYPE, types.name
    s.p.choose(window, regions, "ヨーロッパ")
    s.screenshot("progress-pointing.png")
    table = s.g.find(window, "table", "よく間違える国")
    cells = [n.name for n in table if n is not None and n.getRoleName() == "table cell"]
    columns = table.queryTable().nColumns
    missed = [cells[i] for i in range(0, len(cells), columns)]
    assert sorted(missed) == sorted(["バチカン", "フランス"]), missed
    s.g.click(s.g.find(window, "push button", "苦手な国をリトライ"))
    s.g.gone(window)
    s.g.focus(s.p.main())
    caption = f"ヨーロッパ  {TYPE}リトライ"
    s.p.main(caption)
    numbers = s.numbers(MAP_FILES["ヨーロッパ"])
    picture = s.picture("ヨーロッパの地図")
    for k, name in enumerate(missed):
        country = world.country(国名2=name)
        s.answer(picture, numbers.land(country["ID2"]),
                 str(len(missed) - k - 1) if k < len(missed) - 1 else None, name)
    s.p.records.append(grade_records.retry(USER, caption, len(missed)))
    s.grade_window(s.p.records[-1])
    s.p.check_log("after 苦手な国をリトライ")
    done.append(f"成績の推移: a column of its own for {TYPE}; 苦手な国をリトライ asks "
                f"{', '.join(missed)} on the map, its record")


def explore(desktop, binary, start_dir, home, done, shots):
    world = World(os.path.join(start_dir, "world.db"))
    markers = {}
    with open(os.path.join(start_dir, "markers.tsv"), encoding="utf-8") as f:
        next(f)
        for line in f:
            region, index, _, panel = line.split("\t")[:4]
            if region == "アメリカ":
                markers[int(index) + 1] = panel
    game = ui.Game(desktop, binary, start_dir, home).start()
    player = play.Player(game, world, os.path.join(start_dir, "Wmiss.rtf"), [],
                         datetime.datetime.now(), user=USER)
    s = Learner(player, start_dir, shots)
    try:
        game.sign_in(USER)
        player.choose_learning()
        player.choose_sequential_order()
        nis_try(s, world, done)
        europe_try(s, world, done)
        america_try(s, world, done, markers)
        most_missed_retry(s, world, done)
        assert stays(lambda: game.alive(), 0.2)
    finally:
        game.kill()


def bindings_up():
    global ui, play
    import game_ui
    import play as play_module
    ui = game_ui
    play = play_module
    play.ui = game_ui


def main():
    outcome.explore_on_desktop(__doc__, "terravia-point-quiz-", "point quiz test", explore,
                               bindings_up)


if __name__ == "__main__":
    main()
