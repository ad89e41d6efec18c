#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The map of what the learner knows and the overview in 成績の推移, with a real mouse on a
private headless desktop: a week of アジア 国名当て問題 tries in the log (records as the game
writes them, dated the days before today), the map's tab chosen by a click, resting on a
country missed and then right names it with its last answer and its times right and wrong, a
click on it selects its row in the table, a click on a country never missed says so on the
line below the map, and a click on an overview cell chooses its region and quiz type in the
lists; the table orders by the share right over the last five answers. Where to point comes from the picture of country numbers beside the map.

    knowledge_map.py --binary build/src/terravia --world world [--screenshots DIR]
"""

import datetime
import os
import sqlite3
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import grade_records  # noqa: E402
from map_click import WorldFiles, screenshot  # noqa: E402
import outcome  # noqa: E402
from waits import wait_until  # noqa: E402

ui = None  # game_ui, imported once the desktop's buses are up

USER = "地図"
TYPE = "国名当て問題"
MAP_SIZE = (369, 554)  # asia.jpg, in pixels at 100 %


def rtf(text):
    """The log's text as plain RTF paragraphs, every character outside ASCII as \\uN?."""
    out = []
    for ch in text:
        if ch == "\n":
            out.append("\\par\n")
        elif ch == "\t":
            out.append("\\tab ")
        elif ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) > 127:
            code = ord(ch)
            out.append(f"\\u{code - 65536 if code > 32767 else code}?")
        else:
            out.append(ch)
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 IPAPGothic;}}\\f0 " + "".join(out) + "}"


def write_week(start_dir, names):
    """Tries of the days before today: names[0] missed four times, then right four times;
    names[1] missed in the last two tries. Returns the log's text."""
    today = datetime.date.today()
    caption = f"アジア  {TYPE}"
    total = len(names)
    plan = [(10, [names[0]]), (9, [names[0]]), (8, [names[0]]), (7, [names[0]]), (5, []),
            (4, []), (3, [names[1]]), (1, [names[1]])]
    text = ""
    for days_ago, mistakes in plan:
        when = (today - datetime.timedelta(days=days_ago)).strftime("%Y/%m/%d") + "\t9:00:00"
        text += grade_records.full_try(USER, caption, total, mistakes).replace("{WHEN}", when)
    with open(os.path.join(start_dir, "Wmiss.rtf"), "w", encoding="ascii") as f:
        f.write(rtf(text))
    return text


def point_on_map(picture, pixel):
    """The screen point over a pixel of the map, as the widget fits the map into itself."""
    x, y, w, h = picture.queryComponent().getExtents(ui.pyatspi.DESKTOP_COORDS)
    scale = min(1.0, w / MAP_SIZE[0], h / MAP_SIZE[1])
    left = x + (w - MAP_SIZE[0] * scale) / 2
    top = y + (h - MAP_SIZE[1] * scale) / 2
    return int(left + (pixel[0] + 0.5) * scale), int(top + (pixel[1] + 0.5) * scale)


def move_to(point):
    ui.xdotool("mousemove", "--sync", str(point[0]), str(point[1]))


def charts_loaded(game):
    """Whether the game's process has Qt Charts mapped."""
    with open(f"/proc/{game.process.pid}/maps") as maps:
        return "libQt6Charts" in maps.read()


def explore(desktop, binary, start_dir, home, done, shots):
    world = WorldFiles(start_dir)
    db = sqlite3.connect(os.path.join(start_dir, "world.db"))
    names = [row[0] for row in db.execute("SELECT 国名2 FROM アジア ORDER BY ID")]
    china = world.country("アジア", "china")
    india = world.country("アジア", "indo")
    # 中国 missed four times and right since; インド never missed.
    first = china["国名2"]
    second = next(n for n in names if n not in (first, india["国名2"]))
    ordered = [first, second] + [n for n in names if n not in (first, second)]
    write_week(start_dir, ordered)

    game = ui.Game(desktop, binary, start_dir, home).start()
    try:
        game.sign_in(USER)
        main = game.window("frame")
        game.find(main, "radio button", "学　習", timeout=ui.LONG)
        game.focus(main)
        # Qt Charts comes with the progress module, loaded when 成績の推移 first opens.
        assert not charts_loaded(game), "Qt Charts is loaded before 成績の推移 opens"
        game.menu_path(main, "ファイル", "成績の推移")
        window = game.window("dialog", "成績の推移", timeout=ui.LONG)
        assert charts_loaded(game), "成績の推移 is open without Qt Charts loaded"
        done.append("Qt Charts loaded when 成績の推移 opened, not before")
        learner, regions, types = game.find_all(window, "combo box")
        assert (learner.name, regions.name, types.name) == (USER, "アジア", TYPE)
        x, y, w, h = window.queryComponent().getExtents(ui.pyatspi.DESKTOP_COORDS)
        assert w <= 1024 and h <= 768 - 33, f"the window is {w}×{h}"
        done.append(f"成績の推移 opened on アジア {TYPE}; {w}×{h} pixels")

        # The overview's cell of the tries: the last and best share, reviews due.
        overview = game.find(window, "table", "地域と出題形式ごとの成績")
        cells = [n.name for n in overview if n is not None and n.getRoleName() == "table cell"]
        assert any(c.startswith(f"前回 {round(100 * (len(names) - 1) / len(names))}% 最高 100%")
                   for c in cells), cells
        screenshot(shots, "overview.png")
        done.append("the overview shows the last and best share of アジア " + TYPE)

        game.click(game.find(window, "page tab", "覚えている国の地図"))
        picture = game.find(window, None, "覚えている国の地図")
        line = game.find(window, "label", lambda n: n.startswith("国の上にマウスを置くと"))
        move_to(point_on_map(picture, world.pixel_of("asia_index.png", china["number"])))
        wait_until(lambda: line.name.startswith(f"{first}　最後の答え: 正解　正解 4 回・間違い 4 回"
                                                "　次の復習: "),
                   ui.SHORT, f"the line names {first}, not {line.name!r}")
        screenshot(shots, "knowledge-map-hover.png")
        done.append(f"resting on {first} names it: {line.name}")

        # Missed most, but right in four of its last five answers: below the one missed
        # twice lately.
        table = game.find(window, "table", "よく間違える国")
        cells = [n.name for n in table if n is not None and n.getRoleName() == "table cell"]
        rows = [(r[0], r[1], r[3]) for r in (cells[i:i + 4] for i in range(0, len(cells), 4))]
        assert rows == [(second, "2", "3/5 (60%)"), (first, "4", "4/5 (80%)")], rows
        done.append(f"the table: {rows}")

        ui.xdotool("click", "1")

        def selected_row():
            return [n.name for n in table if n is not None and n.getRoleName() == "table cell"
                    and n.getState().contains(ui.pyatspi.STATE_SELECTED)]
        wait_until(lambda: selected_row()[:1] == [first], ui.SHORT,
                   f"the row of {first} is selected, not {selected_row()}")
        done.append(f"a click on {first} selects its row")

        move_to(point_on_map(picture, world.pixel_of("asia_index.png", india["number"])))
        ui.xdotool("click", "1")
        wait_until(lambda: "表にありません" in line.name and india["国名2"] in line.name,
                   ui.SHORT, f"the line says {india['国名2']} has no row, not {line.name!r}")
        done.append(f"a click on {india['国名2']}: {line.name}")

        # An overview cell chooses its region and quiz type below.
        game.click(overview.queryTable().getAccessibleAt(2, 1))  # 中東, 首都当て問題
        wait_until(lambda: (regions.name, types.name) == ("中東", "首都当て問題"), ui.SHORT,
                   f"中東 首都当て問題 is chosen, not {regions.name} {types.name}")
        done.append("a click on the overview's 中東 / 首都当て問題 cell chooses them in the lists")
        game.click(overview.queryTable().getAccessibleAt(5, 0))  # アメリカ, 国名当て問題
        wait_until(lambda: (regions.name, types.name) == ("アメリカ", TYPE), ui.SHORT,
                   f"アメリカ {TYPE} is chosen, not {regions.name} {types.name}")
        screenshot(shots, "knowledge-map-america.png")
        game.focus(window)
        game.key("Escape")
        game.gone(window)
    finally:
        game.kill()


def bindings_up():
    global ui
    import game_ui
    ui = game_ui


def main():
    outcome.explore_on_desktop(__doc__, "terravia-knowledge-map-", "knowledge map test",
                               explore, bindings_up)


if __name__ == "__main__":
    main()
