#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""今日の復習 as a learner meets it, on a private headless desktop: a week of tries in the log
(written by the game's own record writer, dated the days before today: アジア and 中東
首都当て問題 with their mistakes and retries, a 国名当て問題 try, and another learner's try),
then the game started. The region list counts, for 首都当て問題, the reviews due today in each
region; Tab from OK reaches 今日の復習 and Enter starts it; it asks exactly the countries due,
most overdue first (at most 20), with the retry's counter; its record is written; back in the
set-up frame the counts have fallen.

Which countries are due is worked out here from the week's tries: each country's answers
(a full try asks every country, right unless among its mistakes; a retry asks the mistakes of
the try before it) replayed through the FSRS scheduler as a command (FSRS_REPLAY, checked
against ts-fsrs by tools/fsrs-check); due by the end of today, earliest due first, of equal
times the table's order. The log is written by GRADE_LOG_WRITER.

    review_today.py --binary build/src/terravia --world world [--screenshots DIR]
"""

import datetime
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import grade_records  # noqa: E402
from map_click import screenshot  # noqa: E402
import outcome  # noqa: E402
import play  # noqa: E402
from waits import wait_until  # noqa: E402
from world_answers import World  # noqa: E402

ui = None  # game_ui, imported once the desktop's buses are up

USER = "佐藤"
TYPE = "首都当て問題"
REGIONS = ["アジア", "大洋州", "中東", "ヨーロッパ", "アフリカ", "アメリカ", "NIS"]
MOST = 20


def helper(name):
    path = os.environ.get(name)
    assert path and os.access(path, os.X_OK), f"{name} names no program: {path!r}"
    return path


def when(days_ago, hour, minute=0):
    day = datetime.date.today() - datetime.timedelta(days=days_ago)
    return datetime.datetime.combine(day, datetime.time(hour, minute))


def mistake(country):
    return f"{country['国名2']}\t{country['首都']}"


def week_of_tries(world):
    """The records of the week, in the order they were made."""
    asia = world.records("アジア")
    middle_east = world.records("中東")
    europe = world.records("ヨーロッパ")

    def record(days_ago, hour, minute, region, kind, total, missed, user=USER, quiz=TYPE):
        return {"user": user, "region": region, "type": quiz, "kind": kind,
                "when": when(days_ago, hour, minute).isoformat(), "total": total,
                "mistakes": [mistake(c) for c in missed]}
    n = len(asia)
    return [
        record(7, 9, 0, "アジア", "full", n, asia[0:6]),
        record(7, 9, 10, "アジア", "retry", 6, asia[0:2]),
        record(6, 9, 0, "アジア", "full", n, [asia[2], asia[7]]),
        record(5, 19, 30, "アジア", "full", n, []),
        # Missed, then retried until one is left: each falls due at its own time.
        record(4, 9, 0, "アジア", "full", n, asia[0:8]),
        record(4, 9, 10, "アジア", "retry", 8, asia[0:5]),
        record(4, 9, 20, "アジア", "retry", 5, asia[0:3]),
        record(4, 9, 30, "アジア", "retry", 3, asia[0:1]),
        record(2, 9, 0, "中東", "full", len(middle_east), middle_east[0:3]),
        # Right twice yesterday: learned, due again only some days ahead.
        record(1, 9, 0, "ヨーロッパ", "full", len(europe), []),
        record(1, 9, 20, "ヨーロッパ", "full", len(europe), []),
        record(1, 9, 0, "アジア", "full", n, asia[0:10], user="鈴木"),
        record(1, 12, 0, "アジア", "full", n, [asia[9]], quiz="国名当て問題"),
    ]


def answers_of(records, world, region):
    """Each country's answers in the learner's tries of the region and quiz type: a list of
    (time, right) per country, in the table's order."""
    countries = world.records(region)
    index = {mistake(c): i for i, c in enumerate(countries)}
    answers = [[] for _ in countries]
    previous = []
    for r in records:
        if (r["user"], r["region"], r["type"]) != (USER, region, TYPE):
            continue
        missed = [index[m] for m in r["mistakes"]]
        if r["kind"] == "full":
            asked = list(range(len(countries)))
        elif r["kind"] == "retry":
            assert len(previous) == r["total"] and set(missed) <= set(previous), r
            asked = previous
        else:
            asked = r["asked"]
        at = datetime.datetime.fromisoformat(r["when"])
        for c in asked:
            answers[c].append((at, c not in missed))
        previous = missed
    return answers


def due_today(answers, next_due=None):
    """The countries due by the end of today, earliest first (of equal times the table's
    order): their indexes, through the scheduler as a command. next_due, a list, receives the
    day of the next review after today, if any."""
    def ms(t):
        return int(t.timestamp() * 1000)
    asked = [c for c, a in enumerate(answers) if a]
    lines = "".join(
        f"0 {' '.join(f'{ms(t)}:{3 if right else 1}' for t, right in answers[c])}\n"
        for c in asked)
    out = subprocess.run([helper("FSRS_REPLAY")], input=lines, capture_output=True, text=True,
                         check=True).stdout.splitlines()
    assert len(out) == len(asked), out
    end_of_today = ms(datetime.datetime.combine(datetime.date.today(), datetime.time.max))
    due = {c: int(line.split()[-1].split(",")[0]) for c, line in zip(asked, out)}
    later = [t for t in due.values() if t > end_of_today]
    if next_due is not None and later:
        next_due.append(datetime.datetime.fromtimestamp(min(later) / 1000).date())
    return sorted((c for c in asked if due[c] <= end_of_today), key=lambda c: (due[c], c))


def list_caption(region, count):
    return f"{region}　復習 {count}" if count else region


def explore(desktop, binary, start_dir, home, done, shots):
    world = World(os.path.join(start_dir, "world.db"))
    log_path = os.path.join(start_dir, "Wmiss.rtf")
    records = week_of_tries(world)
    subprocess.run([helper("GRADE_LOG_WRITER"), log_path], input=json.dumps(records),
                   text=True, check=True)
    with open(log_path, "rb") as f:
        seeded = len(grade_records.split_records(grade_records.log_text(f.read())))
    assert seeded == len(records), f"the writer wrote {seeded} of {len(records)} records"
    due = {region: due_today(answers_of(records, world, region)) for region in REGIONS}
    assert due["アジア"] and due["中東"], f"the week leaves nothing due: {due}"
    done.append(f"a week of {len(records)} records written by the game's writer; due today: "
                + ", ".join(f"{r} {len(d)}" for r, d in due.items() if d))

    started = datetime.datetime.now()
    game = ui.Game(desktop, binary, start_dir, home).start()
    p = play.Player(game, world, log_path, [], started, user=USER)
    try:
        p.enter_name()
        p.choose_learning()
        setup = p.wait_panel("出題形式とエリアを選択してください")
        option = game.find(setup, "radio button", TYPE)
        game.click(option)
        wait_until(lambda: p.checked(option), ui.SHORT, f"{TYPE} is selected")

        def shown_captions():
            return [n.name for n in game.find_all(setup, "list item")]
        expected = [list_caption(r, len(due[r])) for r in REGIONS]
        wait_until(lambda: shown_captions() == expected, ui.SHORT,
                   f"the region list reads {expected}, not {shown_captions()}")
        screenshot(shots, "region-list-with-counts.png")
        done.append(f"the region list for {TYPE}: {expected}")

        # アジア chosen by a click; from OK, Tab reaches 今日の復習 and Enter presses it.
        game.click(game.find(setup, "list item", expected[0]))
        ok = game.find(setup, "push button", "OK")
        review = game.find(setup, "push button", "今日の復習")
        game.tab_to(setup, ok)
        game.key("Tab")
        game.wait_focus(review)
        game.key("Return")
        caption = f"アジア  {TYPE}復習"
        p.main(caption)
        asked = due["アジア"][:MOST]
        assert asked != sorted(asked), f"the week's due order is the table's: {asked}"
        countries = world.records("アジア")
        wait_until(lambda: p.count_text() == str(len(asked)), ui.SHORT, "the review's count")

        # The first asked is missed again, the others right; each question names its country.
        missed = [countries[asked[0]]]
        for k, c in enumerate(asked):
            country = countries[c]
            game.find(p.quiz_panel(), "label", country["国名2"])
            remaining = str(len(asked) - k - 1) if k < len(asked) - 1 else "終"
            if k == 0:
                p.wrong_answer("ロンドン", country["首都"], remaining, 1)
            else:
                if k == 1:
                    screenshot(shots, "review-try.png")
                p.right_answer(country["首都"], remaining)
        done.append(f"今日の復習 asked the {len(asked)} due in order: "
                    + "、".join(countries[c]["国名2"] for c in asked))
        window, shown = p.grade_window("成績")
        expected_record = grade_records.retry(USER, caption, len(asked),
                                              [mistake(c) for c in missed])
        with open(log_path, "rb") as f:
            written = grade_records.split_records(grade_records.log_text(f.read()))
        grade_records.assert_records("".join(written[seeded:]), [expected_record], started,
                                     "after 今日の復習")
        done.append(f"its record: {written[-1].splitlines()[2]!r}, 間違い 1/{len(asked)}")
        game.key("Return")
        game.gone(window)

        # Back in the set-up frame: the counts with the review's answers.
        game.focus(p.main())
        game.click(game.find(p.quiz_panel(), "push button", "出題形式＆エリア変更"))
        p.main("テラヴィア")
        stamp = written[-1].split("\n")[1].partition("\t")[2]
        records.append({"user": USER, "region": "アジア", "type": TYPE, "kind": "review",
                        "when": datetime.datetime.strptime(stamp, "%Y/%m/%d\t%H:%M:%S")
                        .isoformat(), "total": len(asked), "asked": asked,
                        "mistakes": [mistake(c) for c in missed]})
        after = due_today(answers_of(records, world, "アジア"))
        assert len(after) < len(due["アジア"]), (after, due["アジア"])
        expected = [list_caption(r, len(after) if r == "アジア" else len(due[r]))
                    for r in REGIONS]
        wait_until(lambda: shown_captions() == expected, ui.SHORT,
                   f"the region list reads {expected}, not {shown_captions()}")
        screenshot(shots, "region-list-after-review.png")
        done.append(f"after the review アジア reads {expected[0]!r} "
                    f"(was {len(due['アジア'])})")

        # ヨーロッパ, learned yesterday: nothing due, and the button names the next day.
        setup = p.wait_panel("出題形式とエリアを選択してください")
        game.click(game.find(setup, "list item", "ヨーロッパ"))
        later = []
        assert not due_today(answers_of(records, world, "ヨーロッパ"), later) and later, later
        name = f"次の復習 {later[0].month}/{later[0].day}"
        button = game.find(setup, "push button", name)
        assert not button.getState().contains(ui.pyatspi.STATE_ENABLED), f"{name} is enabled"
        screenshot(shots, "next-review-day.png")
        done.append(f"ヨーロッパ: nothing due, the disabled button reads {name!r}")
    finally:
        game.kill()


def bindings_up():
    global ui
    import game_ui
    ui = game_ui
    play.ui = game_ui


def main():
    outcome.explore_on_desktop(__doc__, "terravia-review-today-", "review today test",
                               explore, bindings_up)


if __name__ == "__main__":
    main()
