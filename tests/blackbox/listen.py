#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Listens to the built game: a private sound server (PulseAudio, or PipeWire through its
PulseAudio service) with a null sink, the game played with real keys on a private headless
desktop against it, the sink's monitor recorded, and every cue found in the recording by
cross-correlation with the six WAV files.

  1. A full capital-free try of 16 questions (国名当て問題, 大洋州, 順次) with two wrong
     answers: the clicks, the start sound, every right-answer sound and both barks are heard,
     whole, in order, once, and nothing else. After the second bark the next answer comes at
     once, so its sound begins over the bark: the two must mix without clipping.
  2. 無し, then the mistakes-only retry: the drop sound and the right answer are heard, the
     wrong answer's bark is not.
  3. 次の地域へ: the start sound, the click and the start sound of the new try.
  4. The server stopped (SIGSTOP): every answer is judged within 100 ms. Continued: the cues
     are heard again.
  5. The server killed: the game goes on silently. Started again on the same socket 10 s
     later: the cues are heard again.
  6. 出題形式＆エリア変更's drop sound; 終了 ends the game, the server stopped again.

    listen.py --binary build/src/terravia --world world [--server pulseaudio|pipewire]
"""

import os
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop  # noqa: E402
import listening  # noqa: E402
import outcome  # noqa: E402
from recording import Recording  # noqa: E402
import sound_server  # noqa: E402
from waits import wait_until  # noqa: E402
from world_answers import World  # noqa: E402

ui = None    # game_ui and play, imported once the desktop's buses are up
play = None

REGION = "大洋州"          # 16 countries
NEXT_REGION = "中東"       # 16 countries, after 大洋州
QUIZ = "国名当て問題"
WRONG = {3: "ロンドン", 9: "パリ"}   # question index -> a wrong answer
OVERLAP = {9}               # wrong answers whose bark the learner does not wait out
JUDGED_WITHIN = 0.100       # seconds from Enter to the count box's new value, server stopped
FROZEN_ANSWERS = 3
OUTAGE = 10.0               # seconds between killing the server and starting it again
FREEZE = 2.0                # seconds the server stays stopped
# What the game says each time it connects to the sound server: once at the first cue, and again
# once the server is back after the outage (SDL2_mixer's stream, which a server would play too, a
# mixer buffer later, says nothing of the kind).
THROUGH_SERVER = "sound: the cues play through the sound server"

# A busy machine can starve the stream for a few milliseconds: the sink then plays silence and
# the cue goes on after it (1 cue in 224 in a 200-answer session with the machine's load at 12).
# Once in a run is put down to the machine; more is the game's.
GAPS_ALLOWED = 1


class Listener:
    """The learner at the keyboard, and the cues each of their keys should sound."""

    def __init__(self, game, player, server, cues):
        self.g = game
        self.p = player
        self.server = server
        self.cues = cues
        self.phase = None
        self.phases = []
        self.failures = []
        self.judging_times = []

    def begin(self, title):
        self.phase = listening.Phase(title, Recording(self.server).wait_started())
        self.phases.append(self.phase)

    def end(self):
        phase = self.phase
        phase.wait_tail()
        listening.judge(phase, self.cues)
        print(listening.report(phase), flush=True)
        self.failures += [f"{phase.title}: {p}" for p in phase.problems]
        self.phase = None

    def expect(self, name, what, **kwargs):
        if self.phase is not None:
            return self.phase.expect(name, what, **kwargs)
        return None

    def heard_out(self, expected):
        if self.phase is not None and expected is not None:
            self.phase.wait_heard_out(self.cues[expected.name], expected.trigger)

    # --- acting ------------------------------------------------------------------------------

    def start_try(self, region):
        setup = self.p.wait_panel("出題形式とエリアを選択してください")
        option = self.g.find(setup, "radio button", QUIZ)
        if not self.p.checked(option):
            e = self.expect("MMCputi", f"{QUIZ} clicked", by_key=False)
            self.g.click(option)
            wait_until(lambda: self.p.checked(option), ui.SHORT, f"{QUIZ} is selected")
            self.heard_out(e)
        entry = self.g.find(setup, "list item", region)
        e = self.expect("MMCputi", f"{region} clicked", by_key=False)
        self.g.click(entry)
        wait_until(lambda: entry.getState().contains(ui.SELECTED), ui.SHORT,
                   f"{region} is selected")
        self.heard_out(e)
        e = self.expect("MMCstart", "the try starts (Enter)")
        self.g.key("Return")
        self.p.main(f"{region}  {QUIZ}")
        self.g.wait_focus(self.p.answer_box())
        self.heard_out(e)

    def answer(self, country, k, total, wrong=None, bark=True, within=None, hear_out=True):
        """Types the answer to question k (0-based) and presses Enter; returns the seconds
        until the count box showed the next count (the answer judged). Without `hear_out` a
        wrong answer's box is closed while its bark still sounds."""
        box = self.p.answer_box()
        count = self.g.find(self.p.quiz_panel(), "text", "あと")
        self.g.wait_focus(box)
        self.g.type_text(box, wrong or country["国名2"])
        remaining = str(total - k - 1) if k < total - 1 else "終"
        name = "MMCbad" if wrong else "MMC"
        e = self.expect(name, f"answer {k + 1} ({'wrong' if wrong else 'right'})") \
            if (bark or not wrong) else None
        pressed = time.monotonic()
        self.g.key("Return")
        if wrong:
            alert, shown = self.g.alert()
            assert (alert.name, shown) == ("間違い", "Enter"), (alert.name, shown)
            judged = time.monotonic() - pressed
            if hear_out:
                self.heard_out(e)
            self.g.key("Return")
            self.g.gone(alert)
            self.g.focus(self.p.main())
            wait_until(lambda: ui.text_of(count) == remaining, ui.SHORT,
                       f"the count box shows {remaining}")
            return judged
        wait_until(lambda: ui.text_of(count) == remaining, within or ui.SHORT,
                   f"the count box shows {remaining} after answer {k + 1}", step=0.002)
        judged = time.monotonic() - pressed
        self.heard_out(e)
        return judged


def connections(home):
    """How many times the game has connected to the sound server so far."""
    with open(outcome.game_output_path(home), errors="replace") as f:
        return f.read().count(THROUGH_SERVER)


def session(desktop, server, binary, world_dir, home, done):
    world = World(os.path.join(world_dir, "world.db"))
    cues = listening.load_cues(world_dir)
    game = ui.Game(desktop, binary, world_dir, home).start()
    p = play.Player(game, world, os.path.join(world_dir, "Wmiss.rtf"), [], None)
    me = Listener(game, p, server, cues)
    try:
        p.enter_name()
        p.choose_learning()
        p.choose_sequential_order()
        done.append("name, 学　習, 順次")

        # 1. The full try.
        me.begin(f"full try: {QUIZ} {REGION}, 16 questions, 2 wrong")
        me.start_try(REGION)
        questions = world.sequential(REGION)
        assert len(questions) >= 16, len(questions)
        mistakes = []
        for k, country in enumerate(questions):
            me.answer(country, k, len(questions), wrong=WRONG.get(k), hear_out=k not in OVERLAP)
            if k in WRONG:
                mistakes.append(country)
        grades, _ = p.grade_window("成績")
        game.key("Return")
        game.gone(grades)
        me.end()
        if connections(home) != 1:
            me.failures.append(f"the cues did not go to the sound server on one connection: "
                               f"{connections(home)} connections")
        done.append(f"full try of {len(questions)} questions listened to")

        # 2. 無し and the mistakes-only retry.
        game.focus(p.main())
        silent = game.menu_item(p.main(), "設定", "愛犬ziの声", "無し")
        game.key("ctrl+n")
        wait_until(lambda: p.checked(silent), ui.SHORT, "Ctrl+N checks 無し")
        me.begin("無し, mistakes-only retry: one wrong, one right")
        e = me.expect("MMCshut", "ミスしたとこだけ再挑戦します clicked", by_key=False)
        game.click(game.find(p.quiz_panel(), "push button", "ミスしたとこだけ再挑戦します"))
        p.main(f"{REGION}  {QUIZ}リトライ")
        me.heard_out(e)
        me.answer(mistakes[0], 0, 2, wrong="ロンドン", bark=False)
        me.answer(mistakes[1], 1, 2)
        grades, _ = p.grade_window("成績")
        game.key("Return")
        game.gone(grades)
        me.end()
        game.focus(p.main())
        game.key("ctrl+a")
        wait_until(lambda: not p.checked(silent), ui.SHORT, "Ctrl+A checks 有り again")
        done.append("無し silences the bark of the retry")

        # 3. The next region.
        me.begin(f"次の地域へ: {NEXT_REGION}")
        game.focus(p.main())
        button = game.find(p.quiz_panel(), "push button", "次の地域へ")
        now = time.monotonic()
        me.expect("MMCstart", "次の地域へ clicked", may_be_cut=True, at=now, by_key=False)
        me.expect("MMCputi", "the next region selected", at=now, by_key=False)
        e = me.expect("MMCstart", "the next try starts", at=now, by_key=False)
        game.click(button)
        p.main(f"{NEXT_REGION}  {QUIZ}")
        me.heard_out(e)
        questions = world.sequential(NEXT_REGION)
        total = len(questions)
        me.answer(questions[0], 0, total)
        me.end()
        done.append("次の地域へ listened to")
        k = 1

        # 4. The server stopped: the window judges at once; continued: the cues come back.
        server.freeze()
        frozen = time.monotonic()
        try:
            for _ in range(FROZEN_ANSWERS):
                try:
                    took = me.answer(questions[k], k, total, within=5)
                except AssertionError as error:
                    me.failures.append(f"server stopped: answer {k + 1} was not judged "
                                       f"within 5 s ({error})")
                    break
                me.judging_times.append(took)
                k += 1
            # Long enough for the game to take the server for stopped: the cues of these answers
            # must not be heard late once it goes on.
            wait_until(lambda: time.monotonic() - frozen >= FREEZE, FREEZE + 1,
                       "the stop has lasted its time", step=0.05)
        finally:
            server.thaw()
        if len(me.judging_times) < FROZEN_ANSWERS:
            # The window was frozen: let it catch up before going on.
            count = game.find(p.quiz_panel(), "text", "あと")
            wait_until(lambda: ui.text_of(count) == str(total - k - 1), ui.LONG,
                       "the window catches up after the server continues")
            k += 1
        slow = [t for t in me.judging_times if t > JUDGED_WITHIN]
        print("server stopped: answers judged after " +
              ", ".join(f"{t * 1000:.0f} ms" for t in me.judging_times), flush=True)
        if slow:
            me.failures.append(f"server stopped: {len(slow)} answers judged later than "
                               f"{JUDGED_WITHIN * 1000:.0f} ms: {slow}")
        me.begin("the server continued")
        for _ in range(2):
            me.answer(questions[k], k, total)
            k += 1
        me.end()
        done.append(f"server stopped: {len(me.judging_times)} answers judged, "
                    f"max {max(me.judging_times, default=0) * 1000:.0f} ms; continued: heard")

        # 5. The server gone, and back on the same socket after OUTAGE seconds.
        server.kill()
        killed = time.monotonic()
        for _ in range(3):
            me.answer(questions[k], k, total)
            k += 1
        # The outage itself is what is tested: its length is the condition, not a guess at
        # how long the game takes.
        wait_until(lambda: time.monotonic() - killed >= OUTAGE, OUTAGE + 1,
                   "the outage has lasted its time", step=0.1)
        server.start()
        me.begin(f"the server started again after {time.monotonic() - killed:.1f} s")
        for _ in range(3):
            me.answer(questions[k], k, total)
            k += 1
        e = me.expect("MMCshut", "出題形式＆エリア変更 clicked", by_key=False)
        game.click(game.find(p.quiz_panel(), "push button", "出題形式＆エリア変更"))
        p.main("テラヴィア")
        me.heard_out(e)
        me.end()
        if connections(home) != 2:
            me.failures.append(f"after the restart the cues did not go to the sound server "
                               f"again: {connections(home)} connections in all")
        done.append("server killed: the game went on; started again: heard")

        # 6. Quitting is not held up by a server that has stopped answering.
        main = p.main("テラヴィア")
        game.focus(main)
        game.menu_path(main, "ファイル", "終了")
        box, shown = game.alert()
        assert shown == "終了しますか?", shown
        server.freeze()
        asked = time.monotonic()
        game.key("Return")
        status = game.wait_exit(ui.SHORT)
        assert status == 0, f"the game ended with status {status}"
        done.append(f"終了 ends the game in {time.monotonic() - asked:.1f} s, the server stopped")
    finally:
        game.kill()
        d = listening.delays(me.phases)
        if d:
            print(f"key -> cue onset over {len(d)} cues triggered by a key: median {sorted(d)[len(d) // 2] * 1000:.0f}"
                  f" ms, max {max(d) * 1000:.0f} ms")
        expected = sum(1 for ph in me.phases for e in ph.expected if not e.may_be_cut)
        heard = sum(1 for ph in me.phases for e in ph.expected
                    if not e.may_be_cut and e.heard is not None and e.heard.whole)
        print(f"cues heard whole / expected: {heard} / {expected}")
    gaps = [g for ph in me.phases for g in ph.gaps]
    if len(gaps) > GAPS_ALLOWED:
        me.failures.append(f"the stream ran dry {len(gaps)} times: {gaps}")
    return me.failures


def main():
    parser = outcome.game_arguments(__doc__)
    sound_server.add_argument(parser)
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)

    begun = time.monotonic()
    done = []
    failed = False
    with outcome.scratch_world(args.world, "terravia-listen-") as (start_dir, home):
        with sound_server.make(args.server) as server, Desktop() as desktop:
            os.environ.update({k: v for k, v in server.environment().items()
                               if k.startswith("PULSE_")})
            global ui, play
            import game_ui
            import play as play_module
            ui = play_module.ui = game_ui
            play = play_module
            try:
                failures = session(desktop, server, binary, start_dir, home, done)
                for f in failures:
                    print("FAILED:", f)
                failed = bool(failures)
                if failed:
                    outcome.print_game_output(home)
            except Exception:
                failed = True
                traceback.print_exc()
                outcome.print_game_output(home)
            if failed:
                print("--- the sound server's log (last lines) ---")
                print("\n".join(server.log().splitlines()[-40:]))
    outcome.finish(f"listening test ({args.server})", done, failed, begun)


if __name__ == "__main__":
    main()
