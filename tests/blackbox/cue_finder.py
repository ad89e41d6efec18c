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

import wave
from dataclasses import dataclass

import numpy as np

from sound_server import RATE

FINGERPRINT = 4096          # samples of sound at the start of a cue, about 93 ms
BLOCK = 441                 # 10 ms: the resolution of "how much of the cue was heard"
ABSENT_RUN = 3              # blocks in a row without the cue that end it
CANDIDATE = 0.6             # normalised correlation that makes a place worth measuring
PASSES = 3                  # searches of what is left
RESTART = 0.9               # correlation of a clear new start of a sound
AUDIBLE = 100               # a sample above this is sound (full scale 32767)
STRAY_WINDOW = 882          # 20 ms windows for the search of unexplained sound
STRAY_RMS = 200             # a window of the remainder louder than this is a stray sound


@dataclass
class Cue:
    name: str
    samples: np.ndarray     # float64 mono at RATE
    first: int              # first audible sample
    last: int               # last audible sample

    @property
    def fingerprint(self):
        """Its first sound, up to FINGERPRINT samples (a click is shorter)."""
        return self.samples[self.first:min(self.first + FINGERPRINT, self.last + 1)]

    @property
    def audible_ms(self):
        return (self.last - self.first + 1) * 1000 / RATE


@dataclass
class Heard:
    name: str
    onset: int              # recording index of the cue's sample 0
    length: int             # how many of its samples were heard
    whole: bool

    def describe(self, recording_start=None):
        ms = self.length * 1000 / RATE
        return f"{self.name} at {self.onset / RATE:.3f} s, {ms:.0f} ms" + \
            ("" if self.whole else " (cut)")


def load_cue(name, path):
    with wave.open(path) as w:
        assert w.getframerate() == RATE and w.getsampwidth() == 2, f"{path}: not 16-bit {RATE}"
        x = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64)
        if w.getnchannels() == 2:
            x = x.reshape(-1, 2).mean(axis=1)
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
    fp = cue.fingerprint
    norm = np.sqrt(_window_energy(recording, len(fp)) * np.dot(fp, fp))
    with np.errstate(divide="ignore", invalid="ignore"):
        ncc = np.where(norm > 1e-6 * np.dot(fp, fp), _correlate(recording, fp) / norm, 0.0)
    above = np.nonzero(ncc > CANDIDATE)[0]
    found = []
    for i in above:
        if found and i - found[-1] < len(fp) // 2:
            if ncc[i] > ncc[found[-1]]:
                found[-1] = i
            continue
        found.append(i)
    return [(i - cue.first, float(ncc[i])) for i in found]


def _match_at(residual, cue, onset):
    """Normalised correlation of the fingerprint with the residual at this onset."""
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


def _heard_length(residual, cue, onset, limit):
    """How many samples of the cue, from its sample 0, the residual holds at the onset, up to
    the limit."""
    n = min(len(cue.samples), len(residual) - onset, limit)
    last_present = 0
    absent_run = 0
    for k in range(0, n, BLOCK):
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
    lo, hi = max(0, last_present - BLOCK), min(n, last_present + BLOCK)
    c = cue.samples[lo:hi]
    gain = np.concatenate(([0.0], np.cumsum(2 * residual[onset + lo:onset + hi] * c - c * c)))
    return lo + int(np.argmax(gain))


def find(recording, cues):
    """Every cue heard in the recording, in time order, and the recording with them taken out.

    Cues that start together (a click over a start sound) hide each other's fingerprints, so the
    search is repeated on what is left until it finds nothing more."""
    residual = recording.astype(np.float64).copy()
    heard = []
    for _ in range(PASSES):
        found = _one_pass(residual, cues)
        if not found:
            break
        heard += found
    heard.sort(key=lambda h: h.onset)
    return heard, residual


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
            best = max(range(len(group)), key=lambda i: measured[i][2])
            onset, length, explained = measured[best]
            cue = group.pop(best)[1]
            if explained <= 0:
                break
            residual[onset:onset + length] -= cue.samples[:length]
            heard.append(Heard(cue.name, onset, length, length > cue.last - BLOCK))
    return heard


def _measure(residual, cue, onset, restarts):
    """(onset, heard length, energy explained) of the cue near this onset; 0 explained when it
    is not there."""
    best = max(range(onset - 2, onset + 3), key=lambda o: _match_at(residual, cue, o))
    if _match_at(residual, cue, best) < CANDIDATE:
        return best, 0, 0.0
    length = _heard_length(residual, cue, best, _restart(residual, cue, best, restarts) - best)
    if length - cue.first < min(cue.last - cue.first, 2 * BLOCK):
        return best, 0, 0.0  # too little of it to tell it from a chance likeness
    r = residual[best:best + length]
    d = r - cue.samples[:length]
    return best, length, float(np.dot(r, r) - np.dot(d, d))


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
