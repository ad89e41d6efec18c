#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds countries by clicking the search window's maps, as a learner does, on a private
headless desktop: a region button shows a map without a search; a click on a large country of
one region's map, on a small country's detail map in another region, and on an island of the
American inset each finds the country (its short name, capital and official name written back,
its detail map or the inset shown, 詳細データ ready); the two island states at the Africa map's
right edge are found there too, and resting on one shows its name as a tooltip; a click on the
sea finds nothing. Where to
click comes from the world the game reads: a marker's centre from markers.tsv, a pixel of a
country from the picture of country numbers beside a map.

    map_click.py --binary build/src/terravia --world world [--screenshots DIR]
"""

import os
import sqlite3
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import outcome  # noqa: E402
from waits import stays, wait_until  # noqa: E402

ui = None  # game_ui, imported once the desktop's buses are up

TWIPS_PER_PIXEL = 15


class WorldFiles:
    """What the test needs to know of the world the game reads."""

    def __init__(self, start_dir):
        self.dir = start_dir
        self.db = sqlite3.connect(os.path.join(start_dir, "world.db"))
        self.markers = {}
        with open(os.path.join(start_dir, "markers.tsv"), encoding="utf-8") as f:
            next(f)
            for line in f:
                region, index, stem, panel, left, top, width, height = line.rstrip("\n").split("\t")
                self.markers[(region, stem)] = (panel, int(index), int(left), int(top),
                                                int(width), int(height))

    def country(self, region, stem):
        """The record of 全部 of a country named by its flag stem, and its marker."""
        panel, index, left, top, width, height = self.markers[(region, stem)]
        cursor = self.db.execute("SELECT * FROM 全部 WHERE 地域 = ? AND ID2 = ?", (region, index + 1))
        names = [d[0] for d in cursor.description]
        record = dict(zip(names, cursor.fetchone()))
        record["panel"] = panel
        record["number"] = index + 1
        # The marker's centre, in pixels of its picture: the map check holds it on the country.
        record["centre"] = ((left + width // 2) // TWIPS_PER_PIXEL,
                            (top + height // 2) // TWIPS_PER_PIXEL)
        return record

    def numbers(self, index_file):
        """The picture of country numbers as {(x, y): number}, read by ImageMagick: the country
        a click there finds, 0 for none (255 is grey land; 64 + n and 128 + n a click target of
        n over sea and over grey land, rules/country_index.h)."""
        text = subprocess.run(["convert", os.path.join(self.dir, index_file), "txt:-"],
                              check=True, capture_output=True, text=True).stdout
        found = {}
        for line in text.splitlines()[1:]:
            place, _, rest = line.partition(":")
            x, y = (int(v) for v in place.split(","))
            value = rest.split("(", 1)[1].split(")", 1)[0].split(",")[0]
            number = int(round(float(value)))
            found[(x, y)] = 0 if number == 255 else number & 63
        return found

    def pixel_of(self, index_file, number):
        """The pixel of this country, with its neighbours alike, nearest the middle of all
        its pixels: where a learner aims at a country drawn in a ring."""
        numbers = self.numbers(index_file)
        mine = [p for p, v in numbers.items() if v == number]
        assert mine, f"{index_file} holds no pixel of country {number}"
        middle = ((min(x for x, _ in mine) + max(x for x, _ in mine)) / 2,
                  (min(y for _, y in mine) + max(y for _, y in mine)) / 2)
        inside = [p for p in mine if all(numbers.get((p[0] + dx, p[1] + dy)) == number
                                         for dx in (-1, 0, 1) for dy in (-1, 0, 1))]
        assert inside, f"{index_file} holds no pixel of country {number} inside its shape"
        return min(inside, key=lambda p: (p[0] - middle[0]) ** 2 + (p[1] - middle[1]) ** 2)


class Search:
    """The search window of one running game."""

    def __init__(self, game):
        self.g = game
        self.window = game.window("dialog", "データ検索", timeout=ui.LONG)
        self.name_box = game.find(self.window, "text", "国名")
        self.capital_box = game.find(self.window, "text", "首都名")

    def picture(self, name):
        """A map picture: an image while it shows a picture, a label while it is empty."""
        def probe():
            for node in ui.descendants(self.window):
                if node.name == name and ui.is_showing(node) and \
                        node.getRoleName() in ("image", "label"):
                    return node
            return None
        return wait_until(probe, ui.SHORT, f"the picture {name!r} shows")

    def show_region(self, caption):
        self.g.click(self.g.find(self.window, "push button", caption))
        return self.picture(f"{caption}の地図")

    def click_pixel(self, picture, pixel):
        x, y, _, _ = picture.queryComponent().getExtents(ui.pyatspi.DESKTOP_COORDS)
        ui.xdotool("mousemove", "--sync", str(x + pixel[0]), str(y + pixel[1]))
        ui.xdotool("click", "1")

    def hover_pixel(self, picture, pixel):
        x, y, _, _ = picture.queryComponent().getExtents(ui.pyatspi.DESKTOP_COORDS)
        ui.xdotool("mousemove", "--sync", str(x + pixel[0]), str(y + pixel[1]))

    def wait_tooltip(self, text):
        """A tooltip of the game's that shows this text."""
        def probe():
            return any(ui.role_of(w) == "tool tip" and text in ui.text_of(w)
                       for w in self.g.windows())
        wait_until(probe, ui.SHORT, f"the tooltip {text!r} shows")

    def official_name(self):
        boxes = self.g.find_all(self.window, "text", "正式国名")
        return ui.text_of(boxes[0]) if boxes else None

    def wait_found(self, country):
        wait_until(lambda: self.official_name() == country["国名"], ui.SHORT,
                   f"{country['国名2']} is found")
        assert ui.text_of(self.name_box) == country["国名2"], ui.text_of(self.name_box)
        assert ui.text_of(self.capital_box) == country["首都"], ui.text_of(self.capital_box)
        assert not self.g.pending_alerts(), self.g.describe()

    def open_details(self, country):
        self.g.click(self.g.find(self.window, "push button", "詳細データ"))
        details = self.g.window("dialog", country["国名2"] + " の詳細データ", timeout=ui.LONG)
        shown = {n.name: ui.text_of(n) for n in self.g.find_all(details, "text")}
        assert shown.get("首    都:") == country["首都"], shown
        self.g.key("Return")
        self.g.gone(details)


def screenshot(directory, name):
    if directory:
        os.makedirs(directory, exist_ok=True)
        subprocess.run(["import", "-window", "root", os.path.join(directory, name)], check=True)


def start_search(game):
    game.sign_in("地図")
    main = game.window("frame")
    game.find(main, "radio button", "学　習", timeout=ui.LONG)
    game.focus(main)
    game.click(game.find(main, "radio button", "データ検索"))
    game.key("Return")
    return Search(game)


def explore(desktop, binary, start_dir, home, done, shots):
    world = WorldFiles(start_dir)
    game = ui.Game(desktop, binary, start_dir, home).start()
    game.pending_alerts = lambda: [w for w in game.windows() if ui.role_of(w) == "alert"]
    try:
        s = start_search(game)
        assert not [n for n in ui.descendants(s.window) if n.name.endswith("の地図")
                    and ui.is_showing(n)], "a map shows before a search"

        # アジア: a large country on the main map, then the sea.
        asia = s.show_region("アジア")
        assert s.official_name() is None, "a region button found a country"
        china = world.country("アジア", "china")
        s.click_pixel(asia, china["centre"])
        s.wait_found(china)
        numbers = world.numbers("asia_index.png")
        sea = next(p for p in sorted(numbers, key=lambda p: (-p[1], p[0]))
                   if numbers[p] == 0 and p[0] > 40)
        s.click_pixel(asia, sea)
        assert stays(lambda: s.official_name() == china["国名"], 1.0), "the sea found a country"
        done.append(f"アジア: {china['国名2']} found by a click on the map; a click on the sea "
                    "found nothing")

        # ヨーロッパ: the Vatican by its marker, Italy beside it, then the Vatican on its own
        # detail map, which stays while Italy (which has none) is shown.
        europe = s.show_region("ヨーロッパ")
        vatican = world.country("ヨーロッパ", "batikan")
        italy = world.country("ヨーロッパ", "itaria")
        s.click_pixel(europe, vatican["centre"])
        s.wait_found(vatican)
        detail = s.picture("ヨーロッパの詳細地図")
        s.click_pixel(europe, italy["centre"])
        s.wait_found(italy)
        assert ui.is_showing(detail), "the Vatican's detail map went with Italy"
        s.click_pixel(detail, world.pixel_of(os.path.join("detail", "batikan_D_index.png"),
                                             vatican["number"]))
        s.wait_found(vatican)
        screenshot(shots, "click-vatican-detail.png")
        s.open_details(vatican)
        done.append(f"ヨーロッパ: {vatican['国名2']} found on the main map and on its detail "
                    f"map (after {italy['国名2']}), its 詳細データ opened")

        # アフリカ: the two island states at the map's right edge, on the map itself.
        africa = s.show_region("アフリカ")
        for stem in ("sesyeru", "morisy"):
            island = world.country("アフリカ", stem)
            s.click_pixel(africa, world.pixel_of("afurika_index.png", island["number"]))
            s.wait_found(island)
            done.append(f"アフリカ: {island['国名2']} found by a click on the map's right edge")
        # Resting on a country shows its short name; the main window's maps show none.
        mauritius = world.pixel_of("afurika_index.png", island["number"])
        s.hover_pixel(africa, (mauritius[0] - 1, mauritius[1]))
        s.hover_pixel(africa, mauritius)
        s.wait_tooltip(island["国名2"])
        screenshot(shots, "tooltip-mauritius.png")
        done.append(f"アフリカ: resting on {island['国名2']} shows its name as a tooltip")

        # アメリカ: an island on the inset.
        s.show_region("アメリカ")
        inset = s.picture("カリブ海の島々の地図")
        jamaica = world.country("アメリカ", "jamaika")
        assert jamaica["panel"] == "inset"
        s.click_pixel(inset, jamaica["centre"])
        s.wait_found(jamaica)
        assert ui.is_showing(inset)
        screenshot(shots, "click-jamaica-inset.png")
        done.append(f"アメリカ: {jamaica['国名2']} found by a click on the island inset")

        game.focus(s.window)
        game.key("Escape")
        game.gone(s.window)
    finally:
        game.kill()


def bindings_up():
    global ui
    import game_ui
    ui = game_ui


def main():
    outcome.explore_on_desktop(__doc__, "terravia-map-click-", "map click test", explore,
                               bindings_up)


if __name__ == "__main__":
    main()
