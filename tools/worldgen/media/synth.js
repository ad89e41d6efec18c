// SPDX-License-Identifier: GPL-3.0-or-later
// Small additive synthesiser for the game's cue sounds: notes are sums of
// partials under an attack/decay envelope, mixed into one float buffer.
'use strict';

const RATE = 44100;

function buffer(seconds) {
  return new Float32Array(Math.round(seconds * RATE));
}

const noteHz = (midi) => 440 * 2 ** ((midi - 69) / 12);

// Adds one note. partials: [[frequency multiple, amplitude, decay factor]];
// decay factor scales the note's decay rate, so high partials can die faster.
function addNote(buf, { start, freq, dur, amp = 0.3, attack = 0.005, decay = 6, partials = [[1, 1, 1]], glideTo = null, vibrato = 0 }) {
  const s0 = Math.round(start * RATE);
  const n = Math.round(dur * RATE);
  const release = Math.min(0.03, dur / 4);
  const phases = partials.map(() => 0);
  for (let i = 0; i < n && s0 + i < buf.length; i++) {
    const t = i / RATE;
    const env = Math.min(1, t / attack) * Math.min(1, (dur - t) / release);
    const f = glideTo ? freq * (glideTo / freq) ** (t / dur) : freq;
    const fv = f * (1 + vibrato * Math.sin(2 * Math.PI * 5.5 * t));
    let v = 0;
    partials.forEach(([mult, a, d], k) => {
      phases[k] += (2 * Math.PI * fv * mult) / RATE;
      v += a * Math.exp(-decay * d * t) * Math.sin(phases[k]);
    });
    buf[s0 + i] += amp * env * v;
  }
}

// Scales to the given peak so every cue plays at a similar, unclipped level.
function normalise(buf, peak = 0.8) {
  let max = 0;
  for (const v of buf) max = Math.max(max, Math.abs(v));
  if (max > 0) for (let i = 0; i < buf.length; i++) buf[i] *= peak / max;
  return buf;
}

module.exports = { RATE, buffer, noteHz, addNote, normalise };
