#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the built game on broken copies of the world folder and checks each case from
outside: the game neither crashes nor hangs, what it says names the file concerned, it still
quits cleanly, and the grade log is never damaged. Ends with the game killed again and again
in the middle of a grading save: the log is then always the old one or the new one, whole.

    faults.py --binary build/src/terravia --world world [--kills N]
"""

import argparse
import os
import random
import shutil
import signal
import sqlite3
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop  # noqa: E402
import grade_records  # noqa: E402
import outcome  # noqa: E402
from waits import wait_until  # noqa: E402
from world_answers import World  # noqa: E402

ui = None  # game_ui, imported once the desktop's buses are up

USER = "故障　試験"
SOUNDS = ["good2.WAV", "beste.WAV", "COMPLETE.WAV", "dog.wav", "dialog.WAV", "drop.WAV"]
RTF_HEADER = (b"{\\rtf1\\ansi\\ansicpg932\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset128 "
              b"IPAGothic;}}\n\\pard\\plain\\f0 ")


def rtf_of(text):
    """A log in the layout the game writes, with '?' fallbacks."""
    out = bytearray(RTF_HEADER)
    for c in text:
        if c == "\n":
            out += b"\\par\n"
        elif c == "\t":
            out += b"\\tab "
        elif c in "\\{}":
            out += b"\\" + c.encode()
        elif " " <= c < "\x7f":
            out += c.encode()
        else:
            out += b"\\u%d?" % (ord(c) - 0x10000 if ord(c) > 0x7FFF else ord(c))
    return bytes(out + b"\\par\n}\n")


def old_log(approx_bytes):
    record = grade_records.full_try("前の学習者", "アジア  国名当て問題", 23).replace(
        "{WHEN}", "2001/02/03\t4:05:06")
    count = max(1, approx_bytes // len(rtf_of(record)))
    return record * count


def fresh_copy(source, scratch):
    """A start directory of its own: a copy of `source` in a new folder under scratch."""
    start = os.path.join(tempfile.mkdtemp(dir=scratch), "start")
    shutil.copytree(source, start)
    return start


def shrink_region(start_dir, table="NIS", keep=2):
    """A two-question region, so that a try, and its grading, takes a moment."""
    with sqlite3.connect(os.path.join(start_dir, "world.db")) as db:
        db.execute(f'DELETE FROM "{table}" WHERE rowid > {keep}')


class Run:
    """One start of the game in a damaged start directory, with what it said."""

    def __init__(self, desktop, binary, start_dir, home, read_only=()):
        self.g = ui.Game(desktop, binary, start_dir, home)
        if read_only:
            self.g.wrap = read_only_wrapper(read_only)
        self.messages = []

    def start(self):
        self.g.start()
        self.started_fully = False
        # Past the name dialog (remembered, or typed) to the mode panel, closing and noting
        # every message on the way.
        deadline = time.monotonic() + ui.LONG
        while time.monotonic() < deadline:
            self.close_messages()
            if not self.g.alive():
                return self
            windows = self.g.windows()
            dialog = next((w for w in windows if ui.role_of(w) == "dialog"
                           and self.g.find_all(w, "text", "名　前:")), None)
            if dialog is not None:
                box = self.g.find(dialog, "text", "名　前:")
                if not ui.text_of(box):
                    self.g.type_text(box, USER)
                self.g.focus(dialog)
                self.g.key("Return")
                wait_until(lambda: not ui.is_showing(dialog) or self.pending_alert(), ui.LONG,
                           "the name dialog closes or says why not")
                continue
            main = next((w for w in windows if ui.role_of(w) == "frame"), None)
            if main is not None and self.g.find_all(main, "radio button", "学　習") \
                    and not self.pending_alert():
                self.started_fully = True
                return self
            time.sleep(0.05)
        raise AssertionError(f"the game never reached its mode panel\n{self.g.describe()}")

    def pending_alert(self):
        return any(ui.role_of(w) == "alert" for w in self.g.windows())

    def close_messages(self, settle=0.0):
        """Closes every message box showing, noting its text; with settle, waits that long
        for one more to come (an action's message follows its key press). A game that ends
        meanwhile (asked to, or crashing) shows none: its exit status is checked by quit."""
        end = time.monotonic() + settle
        while self.g.alive():
            alerts = [w for w in self.g.windows() if ui.role_of(w) == "alert"]
            for box in alerts:
                texts = [n.name for n in self.g.find_all(box, "label") if n.name]
                self.messages.append(" / ".join(texts))
                self.g.focus(box)
                self.g.key("Return")
                self.g.gone(box)
            if not alerts and time.monotonic() >= end:
                return
            time.sleep(0.05)

    def main(self):
        return self.g.window("frame")

    def name_answer_box(self):
        """The answer box of a country-name try."""
        return self.g.find(self.main(), "text", "簡単国名")

    def learn(self, quiz_type, region):
        main = self.main()
        self.g.focus(main)
        if self.g.find_all(main, "radio button", "学　習"):
            self.g.key("Return")
        setup = self.g.find(main, "list item", region)
        self.g.click(self.g.find(main, "radio button", quiz_type))
        self.g.click(setup)
        self.g.key("Return")
        self.close_messages(settle=1.0)

    def search(self, name):
        main = self.main()
        self.g.focus(main)
        self.g.click(self.g.find(main, "radio button", "データ検索"))
        self.g.key("Return")
        window = self.g.window("dialog", "データ検索", timeout=ui.LONG)
        box = self.g.find(window, "text", "国名")
        self.g.focus(window)
        self.g.wait_focus(box)
        self.g.type_text(box, name)
        self.g.key("Return")
        self.close_messages(settle=1.0)
        self.g.focus(window)
        self.g.key("Escape")  # モード選択へ, the cancel button
        self.g.gone(window)

    def quit(self):
        """Quits through the menu; the game must end by itself, with status 0 (or have ended
        so already, after saying why)."""
        if self.g.alive():
            main = self.main()
            self.close_messages()
            self.g.focus(main)
            self.g.menu_path(main, "ファイル", "終了")
            box, text = self.g.alert()
            assert text == "終了しますか?", text
            self.g.key("Return")
            deadline = time.monotonic() + ui.LONG
            while self.g.alive() and time.monotonic() < deadline:
                self.close_messages()
                time.sleep(0.05)
        status = self.g.wait_exit(ui.LONG)
        assert status == 0, f"the game ended with status {status}"
        return status


def read_only_wrapper(paths):
    """The command prefix that runs the game with these paths mounted read-only in a mount
    namespace of its own: permission bits alone do not stop root, who runs CI."""
    script = "".join(f'mount --bind "{p}" "{p}" && mount -o remount,bind,ro "{p}" && '
                     for p in paths)
    prefix = ["unshare", "--mount"] if os.geteuid() == 0 else \
        ["unshare", "--user", "--map-root-user", "--mount"]
    return prefix + ["sh", "-c", script + 'exec "$0"']


def remembered_home(scratch):
    home = tempfile.mkdtemp(dir=scratch, prefix="home-")
    config = os.path.join(home, ".config", "Terravia")
    os.makedirs(config)
    with open(os.path.join(config, "Terravia.ini"), "w", encoding="utf-8") as f:
        f.write(f"[Startup]\nchkname=true\ntxtname={USER}\n")
    return home


def play_perfect_two(run):
    """A perfect try of the two-question NIS; returns once 戻る on the certificate is
    pressed, which starts the grading save."""
    run.learn("国名当て問題", "NIS")
    g = run.g
    for country in World(os.path.join(g.start_dir, "world.db")).sequential("NIS"):
        box = run.name_answer_box()
        g.wait_focus(box)
        g.type_text(box, country["国名2"])
        g.key("Return")
    run.close_messages()
    certificate = g.window("dialog", "テラヴィア", timeout=ui.LONG)
    g.tab_to(certificate, g.find(certificate, "push button", "戻る"))
    g.key("Return")


# Each case: (what is broken, how to break it, what to do then, the text a message must
# contain or None where the game may stay silent, which log the game must leave).
def missing(*names):
    return lambda start, home: [os.remove(os.path.join(start, n)) for n in names]


def overwrite(name, data):
    def damage(start, home):
        with open(os.path.join(start, name), "wb") as f:
            f.write(data)
    return damage


def cut_short(name, keep):
    """The file's first `keep` bytes only, as a copy that stopped half-way leaves it."""
    def damage(start, home):
        path = os.path.join(start, name)
        with open(path, "rb") as f:
            data = f.read()
        with open(path, "wb") as f:
            f.write(data[:keep(len(data))])
    return damage


def drop_table(table):
    def damage(start, home):
        with sqlite3.connect(os.path.join(start, "world.db")) as db:
            db.execute(f'DROP TABLE "{table}"')
    return damage


def all_flags_of(folder):
    def damage(start, home):
        for name in os.listdir(os.path.join(start, folder)):
            os.remove(os.path.join(start, folder, name))
    return damage


def startup_only(run):
    pass


def try_nis(run):
    run.learn("国名当て問題", "NIS")
    box = run.name_answer_box()
    run.g.wait_focus(box)
    run.g.type_text(box, "x")  # a wrong answer: the bark, the 間違い box
    run.g.key("Return")
    run.close_messages(settle=1.0)


CASES = [
    ("world.db missing", missing("world.db"), startup_only, "world.db"),
    ("world.db not a database", overwrite("world.db", b"not a database\n" * 100), startup_only,
     "world.db"),
    ("world.db without table 中東", drop_table("中東"), startup_only, "中東"),
    ("map kyuuso.jpg missing", missing("kyuuso.jpg"), lambda r: r.learn("国名当て問題", "NIS"),
     "kyuuso.jpg"),
    ("flags of NIS missing", all_flags_of("KyusoFlag"), lambda r: r.learn("首都当て問題", "NIS"),
     ".gif"),
    ("flag rosia.gif cut in half", cut_short("KyusoFlag/rosia.gif", lambda n: n // 2),
     lambda r: r.search("ロシア"), "rosia.gif"),
    ("detail map batikan_D.gif missing", missing("detail/batikan_D.gif"),
     lambda r: r.search("バチカン"), "batikan"),
    ("shou.jpg missing", lambda start, home: (missing("shou.jpg")(start, home),
                                              shrink_region(start)),
     lambda r: (play_perfect_two(r), r.close_messages(settle=1.0)), "shou.jpg"),
]
for sound in SOUNDS:
    CASES += [
        (f"{sound} missing", missing(sound), try_nis, None),
        (f"{sound} empty", overwrite(sound, b""), try_nis, None),
        (f"{sound} junk", overwrite(sound, b"RIFF\x10\x00\x00\x00WAVEjunk" + os.urandom(64)),
         try_nis, None),
    ]


def run_case(desktop, binary, world, scratch, case):
    title, damage, action, must_name = case
    start = fresh_copy(world, scratch)
    home = remembered_home(scratch)
    damage(start, home)
    run = Run(desktop, binary, start, home)
    try:
        run.start()
        if run.g.alive():
            action(run)
        run.quit()
    except Exception:
        outcome.print_game_output(home, f" in {title!r}")
        raise
    finally:
        run.g.kill()
    # "Enter" is the box of a wrong answer, part of the try.
    said = [m for m in run.messages if m and m != "Enter"]
    if not run.started_fully:
        said.append(f"the game ended at start with status {run.g.process.returncode}")
    if must_name is not None:
        assert any(must_name.lower() in m.lower() for m in said), (
            f"{title}: no message names {must_name!r}: {said}")
    return "; ".join(said) or "silent, the try went on"


def log_cases(desktop, binary, world, scratch):
    """The grade log's faults, each graded through a real try."""
    rows = []

    def prepared(log_bytes=None):
        start = fresh_copy(world, scratch)
        shrink_region(start)
        if log_bytes is not None:
            with open(os.path.join(start, "Wmiss.rtf"), "wb") as f:
                f.write(log_bytes)
        return start

    def graded(start, read_only=()):
        run = Run(desktop, binary, start, remembered_home(scratch), read_only)
        try:
            run.start()
            play_perfect_two(run)
            run.close_messages(settle=1.5)
            run.quit()
        finally:
            run.g.kill()
        return [m for m in run.messages if m]

    def log_of(start):
        with open(os.path.join(start, "Wmiss.rtf"), "rb") as f:
            return f.read()

    garbage = b"\x00\xffnot rtf at all" * 1000
    start = prepared(garbage)
    said = graded(start)
    assert log_of(start) == garbage, "a garbage log was replaced"
    assert any("Wmiss.rtf" in m for m in said), said
    rows.append(("Wmiss.rtf garbage", "; ".join(said) + " (log left as it was)"))

    huge_text = old_log(20 * 1024 * 1024)
    start = prepared(rtf_of(huge_text))
    began = time.monotonic()
    said = graded(start)
    took = time.monotonic() - began  # before the check's own reading of 20 MB, which is slow
    text = grade_records.log_text(log_of(start))
    assert text.startswith(huge_text) and len(grade_records.split_records(text)) == len(
        grade_records.split_records(huge_text)) + 1, "the 20 MB log did not gain one record"
    rows.append(("Wmiss.rtf of 20 MB", ("; ".join(said) or "no message") +
                 f" (one record appended; start, try, save and quit in {took:.1f} s)"))

    small = rtf_of(old_log(2000))
    start = prepared(small)
    said = graded(start, read_only=[os.path.join(start, "Wmiss.rtf")])
    assert log_of(start) == small, "a read-only log changed"
    assert any("Wmiss.rtf" in m for m in said), said
    rows.append(("Wmiss.rtf not writable", "; ".join(said) + " (log left as it was)"))

    start = prepared(small)
    said = graded(start, read_only=[start])
    assert log_of(start) == small, "the log in a read-only folder changed"
    assert any("Wmiss.rtf" in m for m in said), said
    rows.append(("start directory read-only", "; ".join(said) + " (log left as it was)"))

    # The settings store cannot be written: the name is not remembered, the game goes on.
    start = prepared()
    home = tempfile.mkdtemp(dir=scratch, prefix="home-")
    config = os.path.join(home, ".config", "Terravia")
    os.makedirs(config)
    run = Run(desktop, binary, start, home, read_only=[config])
    try:
        run.g.start()
        dialog = run.g.window("dialog", "テラヴィア", timeout=ui.LONG)
        box = run.g.find(dialog, "text", "名　前:")
        run.g.type_text(box, USER)
        run.g.tab_to(dialog, run.g.find(dialog, "check box", "名前を保存"))
        run.g.key("space")
        run.g.key("Return")
        run.close_messages(settle=1.5)
        run.g.window("frame", timeout=ui.LONG)
        # Nothing could be stored, so this is a first start: あそびかた opens, and closing it
        # cannot keep 次から表示しない either.
        guide = run.g.window("dialog", "あそびかた", timeout=ui.LONG)
        run.g.focus(guide)
        run.g.key("Escape")
        run.g.gone(guide)
        run.close_messages(settle=1.0)
        run.quit()
    finally:
        run.g.kill()
    said = [m for m in run.messages if m]
    assert any("Terravia" in m or "設定" in m for m in said), said
    assert any("次から表示しない" in m for m in said), said
    rows.append(("settings store not writable", "; ".join(said) + " (game went on)"))
    return rows


def kill_during_save(desktop, binary, world, scratch, kills):
    """Kills the game at random moments around the grading save of a perfect try. A first
    try without a kill measures how long the save takes from 戻る to the new log."""
    base = os.path.join(scratch, "kill-world")
    shutil.copytree(world, base)
    shrink_region(base)
    old_text = old_log(2 * 1024 * 1024)
    old_bytes = rtf_of(old_text)
    old_count = len(grade_records.split_records(old_text))
    outcomes = {"old log whole": 0, "new log whole": 0, "killed while writing": 0}
    home = remembered_home(scratch)
    save_time = None
    for attempt in range(kills + 1):
        start = fresh_copy(base, scratch)
        log = os.path.join(start, "Wmiss.rtf")
        with open(log, "wb") as f:
            f.write(old_bytes)
        run = Run(desktop, binary, start, home)
        try:
            run.start()
            play_perfect_two(run)
            if save_time is None:
                began = time.monotonic()
                # Polled finely: the save takes a few milliseconds, and a coarse poll would
                # measure the poll's step instead.
                wait_until(lambda: os.path.getsize(log) != len(old_bytes), ui.LONG,
                           "the grading save replaces the log", step=0.001)
                save_time = time.monotonic() - began
                run.quit()
            else:
                # From 戻る to just past the end of the save, where the new log is written and
                # takes the old one's place: before, inside or after that, at random.
                time.sleep(random.uniform(0, 1.1 * save_time))
                os.kill(run.g.process.pid, signal.SIGKILL)
                run.g.process.wait()
        finally:
            run.g.kill()
        with open(log, "rb") as f:
            data = f.read()
        if data == old_bytes:
            log_state = "old log whole"
        else:
            text = grade_records.log_text(data)
            assert text.startswith(old_text) and len(grade_records.split_records(text)) == \
                old_count + 1, f"after a kill the log is neither old nor new: {len(data)} bytes"
            log_state = "new log whole"
        if attempt:
            outcomes[log_state] += 1
            if any(name.startswith("Wmiss.rtf.") for name in os.listdir(start)):
                outcomes["killed while writing"] += 1
        else:
            assert log_state == "new log whole", "the try without a kill did not save"
        shutil.rmtree(os.path.dirname(start), ignore_errors=True)
    return (f"{outcomes} (save of a 2 MB log: {save_time:.3f} s; kills at random moments "
            f"0 to {1.1 * save_time:.3f} s after 戻る)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--world", required=True)
    parser.add_argument("--kills", type=int, default=20)
    parser.add_argument("--only", help="run only the cases whose title contains this "
                        "(\"kill\" runs only the kills)")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    world = os.path.abspath(args.world)
    begun = time.monotonic()
    rows, failures = [], []
    scratch = tempfile.mkdtemp(prefix="terravia-faults-")
    try:
        with Desktop() as desktop:
            global ui
            import game_ui
            ui = game_ui
            for case in CASES:
                if args.only and args.only not in case[0] or args.only == "kill":
                    continue
                try:
                    rows.append((case[0], run_case(desktop, binary, world, scratch, case)))
                except Exception:  # noqa: BLE001 - every case is reported, then the next runs
                    failures.append(case[0])
                    traceback.print_exc()
            if not args.only or args.only == "kill":
                for name, step in (("grade log", lambda: rows.extend(
                        log_cases(desktop, binary, world, scratch))),
                                   ("kill during save", lambda: rows.append((
                                       f"killed during a grading save, {args.kills} times",
                                       kill_during_save(desktop, binary, world, scratch,
                                                        args.kills))))):
                    try:
                        step()
                    except Exception:  # noqa: BLE001
                        failures.append(name)
                        traceback.print_exc()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    for title, result in rows:
        print(f"| {title} | {result} |")
    print(f"fault cases: {len(rows)} passed, {len(failures)} failed "
          f"in {time.monotonic() - begun:.0f} s")
    for title in failures:
        print("FAILED:", title)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
