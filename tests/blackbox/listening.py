# SPDX-License-Identifier: GPL-3.0-or-later
"""The listening side of a black-box test: a private sound server, recordings of its sink, the
cues the game is expected to play at each key, and the comparison of the two.

A test notes each cue it expects (`expect`) right before the key or click that triggers it,
so every expected cue carries the moment of its trigger; `judge` then finds the cues in the
recording (cue_finder) and pairs each expected cue with the one heard after its trigger.
"""

import os
import time
import wave
from dataclasses import dataclass, field

import numpy as np

import cue_finder
from recording import BLOCK_MS, Recording
from sound_server import RATE
from waits import wait_until

CUE_FILES = {"MMC": "good2.WAV", "MMCerai": "beste.WAV", "MMCstart": "COMPLETE.WAV",
             "MMCbad": "dog.wav", "MMCputi": "dialog.WAV", "MMCshut": "drop.WAV"}

# The game plays every cue at half its level, so that two cues at once stay within full scale.
CUE_LEVEL = 0.5
# A recorded sample this loud (the mean of the two channels) was clipped, by the server's mix or
# by the game's: every channel at full scale.
FULL_SCALE = 32767

# A cue heard later than this after its trigger belongs to something else.
LATEST_ONSET = 0.5
# How far before its trigger a cue may seem to begin: the recording's clock is known to about one
# block (see recording.py).
CLOCK_SLACK = RATE * BLOCK_MS // 1000
# How long to wait for a cue to begin before going on without it (the test then fails).
ONSET_BOUND = 2.0


def load_cues(world_dir, level=CUE_LEVEL):
    """The six cues as the game plays them: at `level` times the level of their files."""
    return {name: cue_finder.load_cue(name, os.path.join(world_dir, file), level)
            for name, file in CUE_FILES.items()}


@dataclass
class Expected:
    name: str
    trigger: float          # monotonic time of the key or click
    what: str
    may_be_cut: bool = False  # interrupted at once by a cue of the same player: may be gone
    by_key: bool = True     # a key press (xdotool key); a click's moment includes finding the spot
    heard: object = None


@dataclass
class Phase:
    """One recording and the cues expected in it."""
    title: str
    recording: Recording
    expected: list = field(default_factory=list)
    heard: list = field(default_factory=list)
    stray: list = field(default_factory=list)
    problems: list = field(default_factory=list)
    gaps: list = field(default_factory=list)  # cues heard whole but for a stream that ran dry
    clipped: int = 0  # samples of the recording at full scale

    def expect(self, name, what, may_be_cut=False, at=None, by_key=True):
        e = Expected(name, time.monotonic() if at is None else at, what, may_be_cut, by_key)
        self.expected.append(e)
        return e

    def wait_heard_out(self, cue, trigger):
        """Waits until the sink has begun a sound after the trigger and played on for the
        cue's length: the next key must not cut the cue. Goes on when no sound begins within
        ONSET_BOUND (a silent cue: the judgement at the end reports it)."""
        rec = self.recording
        begin = max(0, rec.index_at(trigger))

        def onset():
            data = rec.samples_array(begin)
            loud = np.nonzero(np.abs(data) > cue_finder.AUDIBLE)[0]
            return begin + int(loud[0]) if len(loud) else None
        try:
            at = wait_until(onset, ONSET_BOUND, f"a sound begins after the trigger of {cue.name}",
                            step=0.02)
        except AssertionError:
            return False
        need = at + len(cue.samples) + RATE // 20
        wait_until(lambda: rec.now_index() >= need, len(cue.samples) / RATE + 5,
                   f"the sink plays {cue.name} to its end", step=0.02)
        return True

    def wait_tail(self, seconds=1.6):
        """Lets the recording run past the last trigger for the longest cue."""
        last = max((e.trigger for e in self.expected), default=time.monotonic())
        need = self.recording.index_at(last) + int(seconds * RATE)
        wait_until(lambda: self.recording.now_index() >= need, seconds + 5,
                   "the recording runs past the last cue", step=0.02)


def judge(phase, cues):
    """Compares what was heard with what was expected; fills phase.problems."""
    samples = phase.recording.stop()
    keep = os.environ.get("TERRAVIA_KEEP_RECORDINGS")
    if keep:  # a folder to keep each recording in, for listening to a failure
        name = "".join(c if c.isalnum() else "_" for c in phase.title)[:40] + ".wav"
        with wave.open(os.path.join(keep, name), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(samples.astype("<i2").tobytes())
    # Cues that overlap must add up without clipping: a clipped mix is what the learner hears as
    # a crackle where the two meet.
    phase.clipped = int(np.count_nonzero(np.abs(samples) >= FULL_SCALE))
    if phase.clipped:
        at = np.nonzero(np.abs(samples) >= FULL_SCALE)[0]
        phase.problems.append(f"clipped: {phase.clipped} samples at full scale, the first at "
                              f"{at[0] / RATE:.3f} s, the last at {at[-1] / RATE:.3f} s")
    heard, residual = cue_finder.find(samples, list(cues.values()))
    phase.heard = heard
    rec = phase.recording
    unpaired = list(heard)
    for e in phase.expected:
        start = rec.index_at(e.trigger) - CLOCK_SLACK
        end = rec.index_at(e.trigger + LATEST_ONSET)
        matches = [h for h in unpaired if h.name == e.name and start <= h.onset <= end]
        if e.may_be_cut:
            matches = [h for h in matches if not h.whole][:1]
            if not matches:
                continue
        if not matches:
            phase.problems.append(f"not heard: {e.name} for {e.what}")
            continue
        h = matches[0]
        unpaired.remove(h)
        e.heard = h
        if h.gaps:
            phase.gaps.append(f"{e.name} for {e.what}: " + ", ".join(
                f"{g * 1000 / RATE:.0f} ms" for g in h.gaps) + " of silence inside")
        if not h.whole and not e.may_be_cut:
            phase.problems.append(f"cut: {e.name} for {e.what}: "
                                  f"{h.length * 1000 / RATE:.0f} of "
                                  f"{len(cues[e.name].samples) * 1000 / RATE:.0f} ms heard")
    for h in unpaired:
        phase.problems.append(f"heard but not expected: {h.describe()}{nearest(phase, h)}")
    phase.stray = cue_finder.stray_sounds(residual)
    for a, b, rms in phase.stray:
        phase.problems.append(f"sound that no cue explains at {a / RATE:.3f}-{b / RATE:.3f} s "
                              f"(rms {rms:.0f})")
    return phase.problems


def nearest(phase, heard):
    """Where the trigger of the same cue closest to a stray one was, for telling a cue heard
    too late from one heard twice."""
    rec = phase.recording
    triggers = [(rec.index_at(e.trigger), e.what) for e in phase.expected if e.name == heard.name]
    if not triggers:
        return ""
    at, what = min(triggers, key=lambda t: abs(t[0] - heard.onset))
    return f" (nearest trigger: {what} at {at / RATE:.3f} s)"


def delays(phases):
    """Key-to-onset delays in seconds of every cue triggered by a key and heard whole."""
    out = []
    for phase in phases:
        for e in phase.expected:
            if e.heard is not None and e.heard.whole and e.by_key and not e.may_be_cut:
                out.append(phase.recording.time_of(e.heard.onset) - e.trigger)
    return out


def report(phase):
    lines = [f"== {phase.title}: {len(phase.expected)} cues expected, {len(phase.heard)} heard"]
    for i, e in enumerate(phase.expected, 1):
        if e.heard is None:
            state = "(interrupted, not heard)" if e.may_be_cut else "NOT HEARD"
        else:
            delay = (phase.recording.time_of(e.heard.onset) - e.trigger) * 1000
            state = f"{e.heard.length * 1000 / RATE:4.0f} ms heard, onset {delay:+5.0f} ms" + \
                ("" if e.heard.whole or e.may_be_cut else "  CUT") + ("  GAP" if e.heard.gaps else "")
        lines.append(f"  {i:3d}. {e.name:9s} {e.what:40s} {state}")
    for g in phase.gaps:
        lines.append("  the stream ran dry: " + g)
    for p in phase.problems:
        lines.append("  problem: " + p)
    return "\n".join(lines)
