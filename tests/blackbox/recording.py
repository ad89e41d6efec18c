# SPDX-License-Identifier: GPL-3.0-or-later
"""What a sound server's sink played, recorded from its monitor with `parec` while the test
runs, as mono samples at the sink's rate, and the moment each sample was played.

The monitor is recorded in stereo and the two channels averaged here: servers mix stereo down
to mono differently (PulseAudio averages the channels, PipeWire adds them at -3 dB each, which
makes a sound on both channels √2 louder and clips a loud cue), and the recording must hold the
samples the game sent, whichever server played them.

The null sink plays on the system clock, so sample n of a recording was played at start + n /
rate. It renders a block when the block's first sample is due (and the rest of it ahead of its
time), and the monitor passes the block on at once; so `start` is estimated from the arrival of
the recorded blocks as the earliest (arrival - n / rate) over all blocks, where n is the first
sample of a block. A block never arrives before its first sample is due, and the earliest
arrival is close to that moment, so the estimate is late by the least delay of the monitor's
delivery (well under a millisecond on an idle machine). A block larger than a pipe's atomic
write may reach this end in pieces, read microseconds apart: only the first piece of what
arrives together counts, since a later piece's first sample lies inside the block. Taking n as a
block's last sample instead (as this module once did) made every sound seem to begin one block
early, about 25 ms: paplay's sounds began before paplay was started.
"""

import subprocess
import threading
import time

import numpy as np

from sound_server import RATE, SINK

# What parec is asked to deliver at a time. The null sink renders in blocks of the lowest latency
# asked of it, the recording's included, and the game's stream must have a block's worth of sound
# ready at each: with 10 ms blocks a busy machine left it short now and then (a 10 ms gap in a
# cue, 1 in 224), which a sound card's larger buffer would not.
BLOCK_MS = 25
CHANNELS = 2
# Pieces read less than this apart are one delivery of the monitor (its blocks come BLOCK_MS
# apart).
SAME_DELIVERY = 0.003
FRAME = 2 * CHANNELS  # bytes of one 16-bit sample on each channel


class Recording:
    def __init__(self, server):
        self.server = server
        self.chunks = []
        self.offsets = []  # index of each chunk's first sample
        self.samples = 0
        self.start_time = None  # monotonic time of sample 0
        self.lock = threading.Lock()
        self.process = subprocess.Popen(
            ["parec", f"--device={SINK}.monitor", "--format=s16le", f"--rate={RATE}",
             f"--channels={CHANNELS}", "--raw", f"--latency-msec={BLOCK_MS}",
             f"--process-time-msec={BLOCK_MS}", "--client-name=terravia-listening-test"],
            env=server.environment(), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, start_new_session=True)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        pipe = self.process.stdout
        left = b""
        last_arrival = None
        while True:
            data = pipe.read1(65536)
            arrived = time.monotonic()
            if not data:
                return
            first_piece = last_arrival is None or arrived - last_arrival > SAME_DELIVERY
            last_arrival = arrived
            data = left + data
            whole = len(data) // FRAME * FRAME
            left = data[whole:]
            frames = np.frombuffer(data[:whole], dtype="<i2").reshape(-1, CHANNELS)
            block = frames.mean(axis=1, dtype=np.float32)  # exact for two 16-bit samples
            with self.lock:
                start = arrived - self.samples / RATE
                self.chunks.append(block)
                self.offsets.append(self.samples)
                self.samples += len(block)
                if first_piece and (self.start_time is None or start < self.start_time):
                    self.start_time = start

    def wait_started(self, timeout=10):
        from waits import wait_until
        wait_until(lambda: self.samples > RATE // 10, timeout, "the recording runs")
        return self

    def now_index(self):
        """The index of the sample being played about now."""
        with self.lock:
            return self.samples

    def index_at(self, moment):
        return int(round((moment - self.start_time) * RATE))

    def time_of(self, index):
        return self.start_time + index / RATE

    def samples_array(self, since=0):
        """The samples from index `since` on, as float64."""
        with self.lock:
            parts = [(o, c) for o, c in zip(self.offsets, self.chunks) if o + len(c) > since]
        if not parts:
            return np.zeros(0)
        data = np.concatenate([c for _, c in parts]).astype(np.float64)
        return data[max(0, since - parts[0][0]):]

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.reader.join(timeout=5)
        return self.samples_array()
