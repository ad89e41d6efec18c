#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Sound benchmark: a long session of the built game, played with real keys on a private
headless desktop against a private sound server (PulseAudio, or PipeWire through its PulseAudio
service) whose null sink is recorded (the pieces of the listening black-box test). Prints

  - cues heard whole / cues expected over the session (at least 200 answers, region after
    region, the last answer but one of each try wrong, so every try ends in the grade window,
    and the last one given at once, so that its cue begins over the bark),
  - the samples of the recordings at full scale (clipped where two cues met),
  - the delay from the key press to the cue's first sample in the recording (median, max),
    and beside it, in the same run on the same server, the delay from starting `paplay` on each
    cue's file to its first sample (what a desktop's own event sounds take), and their ratio,
  - the sound server's CPU (all of its processes) while the game sits idle afterwards (and
    while the output is still held open right after the last cue).

    bench_sound.py --binary build/src/terravia --world world [--answers 200]
                   [--server pulseaudio|pipewire] [--cue-level 0.5]

--cue-level is the level the game plays its cues at (listening.CUE_LEVEL; 1 for a build from
before the cues had headroom), so that the recording is searched for them as they sound.
"""

import argparse
import os
import random
import statistics
import subprocess
import sys
import time

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(top, "tests", "blackbox"))

from desktop import Desktop  # noqa: E402
import listen  # noqa: E402
import outcome  # noqa: E402
from recording import BLOCK_MS, Recording  # noqa: E402
import listening  # noqa: E402
import sound_server  # noqa: E402
from waits import wait_until  # noqa: E402
from world_answers import World  # noqa: E402

REGIONS = ["アフリカ", "ヨーロッパ", "アメリカ", "アジア", "大洋州", "中東", "NIS"]
IDLE_SECONDS = 10.0
HOLD_SECONDS = 2.5  # the output is closed after 3 s of silence
PAPLAY_ROUNDS = 10  # each of the six cues played this many times with paplay


def cpu_over(server, seconds):
    """The server's CPU share over the next `seconds` (a measured stretch, not a wait for the
    program)."""
    before, start = server.cpu_seconds(), time.monotonic()
    wait_until(lambda: time.monotonic() - start >= seconds, seconds + 1, "the stretch ends",
               step=0.1)
    return (server.cpu_seconds() - before) / (time.monotonic() - start)


def paplay_delays(server, world_dir, rounds):
    """Start of `paplay` -> the cue's first sample, for each cue `rounds` times: the reference a
    desktop's event sounds give, measured as the game's cues are."""
    cues = listening.load_cues(world_dir, level=1.0)  # paplay plays the files as they are
    phase = listening.Phase("paplay", Recording(server).wait_started())
    for _ in range(rounds):
        for name, file in listening.CUE_FILES.items():
            # The wait for the cue before ended as a block of the sink arrived: without a pause
            # of its own, every start would fall at the same point of the sink's block, as the
            # game's keys (after the typing of an answer) do not.
            until = time.monotonic() + random.uniform(0, BLOCK_MS / 1000)
            wait_until(lambda: time.monotonic() >= until, 1, "a pause before paplay", step=0.001)
            e = phase.expect(name, f"paplay {file}")
            subprocess.run(["paplay", "--client-name=terravia-bench-paplay",
                            os.path.join(world_dir, file)],
                           env=server.environment(), check=True, timeout=30)
            phase.wait_heard_out(cues[name], e.trigger)
    phase.wait_tail()
    listening.judge(phase, cues)
    return listening.delays([phase]), phase.problems


def summary(delays):
    return (f"median {statistics.median(delays) * 1000:.0f} ms, max {max(delays) * 1000:.0f} ms, "
            f"min {min(delays) * 1000:.0f} ms")


def session(desktop, server, binary, world_dir, home, answers, level):
    ui, play = listen.ui, listen.play
    world = World(os.path.join(world_dir, "world.db"))
    cues = listening.load_cues(world_dir, level)
    game = ui.Game(desktop, binary, world_dir, home).start()
    p = play.Player(game, world, os.path.join(world_dir, "Wmiss.rtf"), [], None)
    me = listen.Listener(game, p, server, cues)
    try:
        p.enter_name()
        p.choose_learning()
        p.choose_sequential_order()
        given = 0
        began, cpu_began = time.monotonic(), server.cpu_seconds()
        for n, region in enumerate(REGIONS * 3):
            if given >= answers:
                break
            me.begin(region)
            me.start_try(region)
            questions = world.sequential(region)
            for k, country in enumerate(questions):
                last = k == len(questions) - 1
                wrong = "ロンドン" if k == len(questions) - 2 else None
                # The last answer comes while the bark before it still sounds: two cues at once.
                me.answer(country, k, len(questions), wrong=wrong, hear_out=wrong is None)
                given += 1
                if given >= answers and not last:
                    break
            else:
                grades, _ = p.grade_window("成績")
                game.key("Return")
                game.gone(grades)
                game.focus(p.main())
            e = me.expect("MMCshut", "出題形式＆エリア変更 clicked", by_key=False)
            game.click(game.find(p.quiz_panel(), "push button", "出題形式＆エリア変更"))
            p.main("テラヴィア")
            me.heard_out(e)
            me.end()
        playing = (server.cpu_seconds() - cpu_began) / (time.monotonic() - began)
        held = cpu_over(server, HOLD_SECONDS)
        idle = cpu_over(server, IDLE_SECONDS)
    finally:
        game.kill()
    expected = [e for ph in me.phases for e in ph.expected if not e.may_be_cut]
    whole = [e for e in expected if e.heard is not None and e.heard.whole]
    gapped = [e for e in whole if e.heard.gaps]
    delays = listening.delays(me.phases)
    reference, reference_problems = paplay_delays(server, world_dir, PAPLAY_ROUNDS)
    print(f"answers: {given}")
    print(f"cues heard whole / expected: {len(whole)} / {len(expected)}"
          f" ({len(gapped)} of them with a gap where the stream ran dry)")
    if delays:
        print(f"key -> cue onset over {len(delays)} cues: {summary(delays)}")
    if reference:
        print(f"paplay start -> cue onset over {len(reference)} plays: {summary(reference)}")
    if delays and reference:
        print(f"game / paplay (medians): "
              f"{statistics.median(delays) / statistics.median(reference):.2f}")
    print(f"full-scale (clipped) samples over the session: "
          f"{sum(ph.clipped for ph in me.phases)}")
    print(f"sound server CPU over the session: {playing * 100:.2f} %")
    print(f"sound server CPU, output held open after the last cue ({HOLD_SECONDS:g} s): "
          f"{held * 100:.2f} %")
    print(f"sound server CPU, game idle ({IDLE_SECONDS:g} s): {idle * 100:.2f} %")
    problems = [f"{ph.title}: {x}" for ph in me.phases for x in ph.problems] + \
        [f"paplay: {x}" for x in reference_problems]
    for x in problems:
        print("problem:", x)
    return not problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--world", required=True)
    parser.add_argument("--answers", type=int, default=200)
    parser.add_argument("--cue-level", type=float, default=listening.CUE_LEVEL)
    sound_server.add_argument(parser)
    args = parser.parse_args()
    with outcome.scratch_world(args.world, "terravia-bench-sound-") as (start_dir, home):
        with sound_server.make(args.server) as server, Desktop() as desktop:
            os.environ.update({k: v for k, v in server.environment().items()
                               if k.startswith("PULSE_")})
            import game_ui
            import play
            listen.ui = play.ui = game_ui
            listen.play = play
            ok = session(desktop, server, os.path.abspath(args.binary), start_dir, home,
                         args.answers, args.cue_level)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
