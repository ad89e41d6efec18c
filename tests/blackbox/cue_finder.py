# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds the game's sound cues in a recording of what the sound server played.

Each cue's WAV file is looked for by cross-correlation: its first few milliseconds of sound
(the fingerprint) are correlated with the whole recording (numpy's FFT), normalised by the
energy of the recording under it, and every place where they match closely is a candidate
onset. The candidates are then taken in time order and each is measured against what is left
of the recording once the cues before it are taken out: block by block, the cue is there where
subtracting it removes about its own energy (another sound playing at the same time does not
change that much), and it ends at the first block where subtracting it would add energy
instead. What was heard of each cue is subtracted, and what remains at the end is sound that
no cue explains: a garbled or resampled cue, a stray sound.

The null sink plays the game's 44.1 kHz streams bit for bit, so a cue heard in full leaves
next to nothing behind.
"""

import dataclasses
import wave
from dataclasses import dataclass, field

import numpy as np

from sound_server import RATE

# The opening of a cue that is looked for, long enough to be hardly disturbed by another sound
# over it.
FINGERPRINT = 4096          # samples, about 93 ms
# The opening looked for in what is left once the first search has taken its cues out: a cue cut
# short by its own next start (the start sound of 次の地域へ, heard for one block under a click)
# matches a long opening too poorly to be found.
CUT_FINGERPRINT = 1024      # about 23 ms
BLOCK = 441                 # 10 ms: the resolution of "how much of the cue was heard"
ABSENT_RUN = 3              # blocks in a row without the cue that end it
CANDIDATE = 0.6             # normalised correlation that makes a place worth measuring
PASSES = 3                  # searches of what is left
# How far a cue's onset may move when it is measured again with every other cue taken out: a
# louder sound over a cue's opening (a bark still sounding when the next answer's sound begins)
# can pull its correlation peak this far off, and the cue then seems to end early.
POLISH = 441
RESTART = 0.9               # correlation of a clear new start of a sound
MIN_GAP, MAX_GAP = 32, 4410  # digital silence inside a cue that it may go on after: to 100 ms
AUDIBLE = 100               # a sample above this is sound (full scale 32767)
STRAY_WINDOW = 882          # 20 ms windows for the search of unexplained sound
STRAY_RMS = 200             # a window of the remainder louder than this is a stray sound


@dataclass
class Cue:
    name: str
    samples: np.ndarray     # float64 mono at RATE
    first: int              # first audible sample
    last: int               # last audible sample
    fingerprint_length: int = FINGERPRINT

    @property
    def fingerprint(self):
        """Its first sound, up to fingerprint_length samples (a click is shorter)."""
        return self.opening(self.fingerprint_length)

    def opening(self, length):
        return self.samples[self.first:min(self.first + length, self.last + 1)]

    @property
    def audible_ms(self):
        return (self.last - self.first + 1) * 1000 / RATE


@dataclass
class Heard:
    name: str
    onset: int              # recording index of the cue's sample 0
    length: int             # how many of its samples were heard
    whole: bool
    gaps: list = field(default_factory=list)  # samples of silence the stream ran dry for
    pieces: list = field(default_factory=list, repr=False)  # what was taken out (see _measure)

    def describe(self):
        ms = self.length * 1000 / RATE
        gaps = "".join(f", a {g * 1000 / RATE:.0f} ms gap" for g in self.gaps)
        return f"{self.name} at {self.onset / RATE:.3f} s, {ms:.0f} ms" + gaps + \
            ("" if self.whole else " (cut)")


def load_cue(name, path, level=1.0):
    """The cue in the file, scaled by `level` (what the player does to it before playing)."""
    with wave.open(path) as w:
        assert w.getframerate() == RATE and w.getsampwidth() == 2, f"{path}: not 16-bit {RATE}"
        x = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64)
        if w.getnchannels() == 2:
            x = x.reshape(-1, 2).mean(axis=1)
    x = np.floor(x * level) if level != 1.0 else x  # the game shifts its samples: it rounds down
    loud = np.nonzero(np.abs(x) > AUDIBLE)[0]
    return Cue(name, x, int(loud[0]), int(loud[-1]))


def _correlate(recording, fingerprint):
    size = 1 << int(np.ceil(np.log2(len(recording) + len(fingerprint))))
    spectrum = np.fft.rfft(recording, size) * np.conj(np.fft.rfft(fingerprint, size))
    return np.fft.irfft(spectrum, size)[:len(recording)]


def _window_energy(recording, width):
    squares = np.concatenate(([0.0], np.cumsum(recording ** 2)))
    end = np.minimum(np.arange(len(recording)) + width, len(recording))
    return squares[end] - squares[:len(recording)]


def _candidates(recording, cue):
    """(onset, correlation) of every place where the cue's opening matches closely."""
    fp = cue.fingerprint
    norm = np.sqrt(_window_energy(recording, len(fp)) * np.dot(fp, fp))
    with np.errstate(divide="ignore", invalid="ignore"):
        ncc = np.where(norm > 1e-6 * np.dot(fp, fp), _correlate(recording, fp) / norm, 0.0)
    peaks = []
    for i in np.nonzero(ncc > CANDIDATE)[0]:
        if peaks and i - peaks[-1] < len(fp) // 2:
            if ncc[i] > ncc[peaks[-1]]:
                peaks[-1] = i
            continue
        peaks.append(i)
    return [(i - cue.first, float(ncc[i])) for i in peaks]


def _match_at(residual, cue, onset):
    """Normalised correlation of the cue's opening with the residual at this onset."""
    fp = cue.fingerprint
    start = onset + cue.first
    if start < 0 or start + len(fp) > len(residual):
        return 0.0
    seg = residual[start:start + len(fp)]
    den = np.sqrt(np.dot(seg, seg) * np.dot(fp, fp))
    return float(np.dot(seg, fp) / den) if den > 0 else 0.0


def _restart(residual, cue, onset, restarts):
    """Where the sound begun at the onset starts again, or the end of the recording. A place
    where the sound's opening matches better than its own continuation would is a new start;
    a sound that repeats a motif matches its continuation as well, and goes on."""
    for o, ncc in restarts:
        if o <= onset + BLOCK or o >= onset + len(cue.samples):
            continue
        fp = cue.fingerprint
        at = o + cue.first
        seg = residual[at:at + len(fp)]
        own = cue.samples[at - onset:at - onset + len(fp)]
        if len(own) < len(fp) or len(seg) < len(fp):
            continue
        den = np.sqrt(np.dot(seg, seg) * np.dot(own, own))
        continuation = float(np.dot(seg, own) / den) if den > 0 else 0.0
        if ncc > continuation + 0.05:
            return o
    return len(residual)


def _heard_length(residual, cue, onset, limit, start=0):
    """Up to which of its samples, from `start` on, the residual holds the cue begun at the
    onset (not beyond the limit)."""
    n = min(len(cue.samples), len(residual) - onset, limit)
    last_present = start
    absent_run = 0
    for k in range(start, n, BLOCK):
        c = cue.samples[k:min(k + BLOCK, n)]
        r = residual[onset + k:onset + k + len(c)]
        energy = np.dot(c, c)
        if energy < (AUDIBLE ** 2) * len(c) * 0.1:
            continue  # a quiet stretch of the cue says nothing either way
        removed = np.dot(r, r) - np.dot(r - c, r - c)
        if removed > 0.5 * energy:
            last_present = k + len(c)
            absent_run = 0
        else:
            # One block can be masked by a loud sound over it; three in a row are the end.
            absent_run += 1
            if absent_run == ABSENT_RUN:
                break
    # The end lies within a block of the last one present: where subtracting the cue gains most.
    lo, hi = max(start, last_present - BLOCK), min(n, last_present + BLOCK)
    c = cue.samples[lo:hi]
    gain = np.concatenate(([0.0], np.cumsum(2 * residual[onset + lo:onset + hi] * c - c * c)))
    return lo + int(np.argmax(gain))


def find(recording, cues):
    """Every cue heard in the recording, in time order, and the recording with them taken out.

    Cues that start together (a click over a start sound) hide each other's fingerprints, so the
    search is repeated on what is left until it finds nothing more."""
    residual = recording.astype(np.float64).copy()
    heard = []
    for n in range(PASSES):
        found = _one_pass(residual, cues if n == 0 else
                          [dataclasses.replace(c, fingerprint_length=CUT_FINGERPRINT) for c in cues])
        if not found:
            break
        heard += found
    restarts = {cue.name: [(o, ncc) for o, ncc in _candidates(recording, cue) if ncc > RESTART]
                for cue in cues}
    by_name = {cue.name: cue for cue in cues}
    for h in heard:
        _polish(residual, by_name[h.name], h, restarts[h.name])
    heard.sort(key=lambda h: h.onset)
    return heard, residual


def _polish(residual, cue, heard, restarts):
    """Measures a heard cue again on the recording with every other cue taken out, at the onset
    near its first one that matches best, and keeps whichever measure explains more."""
    for at, i, n in heard.pieces:
        residual[at:at + n] += cue.samples[i:i + n]
    again = max(range(heard.onset - POLISH, heard.onset + POLISH + 1),
                key=lambda o: _match_at(residual, cue, o))
    before = _measure(residual, cue, heard.onset, restarts)
    after = _measure(residual, cue, again, restarts)
    onset, length, gaps, pieces, _ = after if after[4] > before[4] else before
    if not pieces:  # neither finds it now: keep what the search took out
        onset, length, gaps, pieces = heard.onset, heard.length, heard.gaps, heard.pieces
    for at, i, n in pieces:
        residual[at:at + n] -= cue.samples[i:i + n]
    heard.onset, heard.length, heard.gaps, heard.pieces = onset, length, gaps, pieces
    heard.whole = length > cue.last - BLOCK


def _one_pass(residual, cues):
    found = {cue.name: [c for c in _candidates(residual, cue) if c[0] + cue.first >= 0]
             for cue in cues}
    candidates = sorted(((onset, cue) for cue in cues for onset, _ in found[cue.name]),
                        key=lambda oc: oc[0])
    # One player plays one sound at a time: a sound that starts again cuts what was left of
    # it, which is told by a clear new start of the same sound.
    restarts = {name: [(o, ncc) for o, ncc in c if ncc > RESTART] for name, c in found.items()}
    # Candidates close together compete: cues can begin alike (one fanfare opens two of them),
    # so the one that explains most of the sound there is taken first, then the rest again.
    groups = []
    for onset, cue in candidates:
        if groups and onset - groups[-1][-1][0] < FINGERPRINT:
            groups[-1].append((onset, cue))
        else:
            groups.append([(onset, cue)])
    heard = []
    for group in groups:
        while group:
            measured = [_measure(residual, cue, onset, restarts[cue.name]) for onset, cue in group]
            best = max(range(len(group)), key=lambda i: measured[i][4])
            onset, length, gaps, pieces, explained = measured[best]
            cue = group.pop(best)[1]
            if explained <= 0:
                break
            for at, i, n in pieces:
                residual[at:at + n] -= cue.samples[i:i + n]
            heard.append(Heard(cue.name, onset, length, length > cue.last - BLOCK, gaps, pieces))
    return heard


def _measure(residual, cue, onset, restarts):
    """(onset, heard length, gaps, pieces, energy explained) of the cue near this onset; 0
    explained when it is not there. A piece is (recording index, cue index, length)."""
    nothing = (onset, 0, [], [], 0.0)
    best = max(range(onset - 2, onset + 3), key=lambda o: _match_at(residual, cue, o))
    if _match_at(residual, cue, best) < CANDIDATE:
        return nothing
    limit = _restart(residual, cue, best, restarts) - best
    pieces, gaps, done, shift = [], [], 0, 0
    while True:
        end = _heard_length(residual, cue, best + shift, limit - shift, done)
        gap = _gap(residual, cue, best + shift, done, end) if end < cue.last or done else None
        if gap is None:
            if end > done:
                pieces.append((best + shift + done, done, end - done))
            break
        before, silence = gap
        if not pieces and before < 2 * BLOCK:
            break  # silence before the cue is not a gap in it
        if before > 0:
            pieces.append((best + shift + done, done, before))
        done += before
        shift += silence
        gaps.append(silence)
    if not pieces or end - cue.first < min(cue.last - cue.first, 2 * BLOCK):
        return nothing  # too little of it to tell it from a chance likeness
    explained = 0.0
    for at, i, n in pieces:
        r = residual[at:at + n]
        d = r - cue.samples[i:i + n]
        explained += float(np.dot(r, r) - np.dot(d, d))
    return best, pieces[-1][1] + pieces[-1][2], gaps, pieces, explained


def _gap(residual, cue, onset, done, end):
    """(cue samples before it, samples of silence) of the first stretch of digital silence,
    from the cue's sample `done` to a block past `end`, where the cue should sound and after
    which it goes on where it stopped: the stream ran dry and the sink played nothing for a
    while. None when there is none."""
    at = onset + done
    window = residual[at:onset + end + BLOCK + MAX_GAP + 1]
    zero = np.concatenate(([False], window == 0, [False]))
    edges = np.diff(zero.astype(int))
    for a, b in zip(np.nonzero(edges == 1)[0], np.nonzero(edges == -1)[0]):
        if done + a > end + BLOCK:
            return None
        should = cue.samples[done + a:done + a + MIN_GAP]
        if b - a < MIN_GAP or b - a > MAX_GAP or np.abs(should).mean() < AUDIBLE:
            continue
        rest = cue.samples[done + a:done + a + FINGERPRINT]
        seg = residual[at + b:at + b + len(rest)]
        if len(rest) < BLOCK or len(seg) < len(rest):
            return None
        den = np.sqrt(np.dot(seg, seg) * np.dot(rest, rest))
        if den > 0 and np.dot(seg, rest) / den > RESTART:
            return int(a), int(b - a)
    return None


def stray_sounds(residual):
    """(start, end, rms) of the stretches of the remainder that are louder than a trace."""
    n = len(residual) // STRAY_WINDOW
    if n == 0:
        return []
    windows = residual[:n * STRAY_WINDOW].reshape(n, STRAY_WINDOW)
    rms = np.sqrt((windows ** 2).mean(axis=1))
    loud = np.nonzero(rms > STRAY_RMS)[0]
    stretches = []
    for i in loud:
        if stretches and i == stretches[-1][1]:
            stretches[-1] = (stretches[-1][0], i + 1, max(stretches[-1][2], rms[i]))
        else:
            stretches.append((i, i + 1, rms[i]))
    return [(a * STRAY_WINDOW, b * STRAY_WINDOW, float(r)) for a, b, r in stretches]
