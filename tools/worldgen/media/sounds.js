// SPDX-License-Identifier: GPL-3.0-or-later
// The six cue sounds of the game. Five are synthesised here; the bark is a
// real recording (see SOURCES.part.md) that is only cleaned up: DC offset
// removed, short fades, level matched to the other cues.
'use strict';
const fs = require('fs');
const path = require('path');
const { RATE, buffer, noteHz, addNote, normalise } = require('./synth');
const { parseWav, channel0 } = require('./wav');

// Bell-like: slightly inharmonic upper partials that fade faster.
const BELL = [[1, 1, 1], [2.01, 0.45, 1.8], [3.0, 0.2, 2.6], [4.2, 0.12, 3.5]];
// Brass-like: a full row of harmonics for the fanfare.
const BRASS = [[1, 1, 1], [2, 0.7, 1], [3, 0.5, 1.2], [4, 0.35, 1.4], [5, 0.2, 1.6], [6, 0.12, 1.8]];
// Soft square-ish pluck for the start jingle.
const PLUCK = [[1, 1, 1], [3, 0.3, 2], [5, 0.12, 3]];

// Right answer: two bright bell strokes a major third apart (E6, G#6).
function chime() {
  const b = buffer(0.75);
  addNote(b, { start: 0, freq: noteHz(88), dur: 0.75, decay: 5, partials: BELL });
  addNote(b, { start: 0.11, freq: noteHz(92), dur: 0.64, decay: 5, partials: BELL });
  return normalise(b);
}

// Faultless try: ta-ta-ta-taaa on C major, ending on a held chord.
function fanfare() {
  const b = buffer(1.4);
  const brass = (start, midi, dur, amp = 0.25) =>
    addNote(b, { start, freq: noteHz(midi), dur, amp, attack: 0.02, decay: 1.2, partials: BRASS, vibrato: dur > 0.3 ? 0.006 : 0 });
  brass(0.0, 67, 0.13);
  brass(0.15, 67, 0.13);
  brass(0.3, 67, 0.13);
  brass(0.45, 72, 0.95);
  brass(0.45, 76, 0.95, 0.18);
  brass(0.45, 79, 0.95, 0.15);
  return normalise(b);
}

// Start of a try: a quick rising arpeggio G4 C5 E5 G5 C6.
function startJingle() {
  const b = buffer(0.9);
  [67, 72, 76, 79, 84].forEach((midi, i) => {
    addNote(b, { start: i * 0.09, freq: noteHz(midi), dur: i === 4 ? 0.54 : 0.2, decay: i === 4 ? 5 : 10, partials: PLUCK });
  });
  return normalise(b, 0.7);
}

// Selection click: a 25 ms soft blip, then silence to a 0.2 s file.
function click() {
  const b = buffer(0.2);
  addNote(b, { start: 0, freq: 1400, dur: 0.025, attack: 0.001, decay: 120, partials: [[1, 1, 1], [2, 0.2, 2]] });
  return normalise(b, 0.5);
}

// Leaving a try: a round tone that falls an octave and a half and fades.
function drop() {
  const b = buffer(0.5);
  addNote(b, { start: 0, freq: 1100, glideTo: 190, dur: 0.5, attack: 0.004, decay: 7, partials: [[1, 1, 1], [2, 0.15, 1.5]] });
  return normalise(b, 0.7);
}

// Bark: the recording minus its DC offset (one-pole high-pass at ~40 Hz),
// with 5 ms / 40 ms fades so it starts and ends without a click.
function bark(sourceFile = path.join(__dirname, 'sources', 'dog_bark_tuxpaint.wav')) {
  const info = parseWav(fs.readFileSync(sourceFile));
  if (info.format !== 1 || info.bitsPerSample !== 16 || info.sampleRate !== RATE) {
    throw new Error(`${sourceFile}: expected 16-bit PCM at ${RATE} Hz`);
  }
  const src = channel0(info);
  const out = new Float32Array(src.length);
  const a = 1 / (1 + (2 * Math.PI * 40) / RATE);
  let prevIn = 0;
  let prevOut = 0;
  for (let i = 0; i < src.length; i++) {
    prevOut = a * (prevOut + src[i] - prevIn);
    prevIn = src[i];
    out[i] = prevOut;
  }
  const fadeIn = Math.round(0.005 * RATE);
  const fadeOut = Math.round(0.04 * RATE);
  for (let i = 0; i < fadeIn; i++) out[i] *= i / fadeIn;
  for (let i = 0; i < fadeOut; i++) out[out.length - 1 - i] *= i / fadeOut;
  return normalise(out, 0.85);
}

// File name in world/ -> how to make it.
const SOUNDS = {
  'good2.WAV': chime,
  'beste.WAV': fanfare,
  'COMPLETE.WAV': startJingle,
  'dog.wav': bark,
  'dialog.WAV': click,
  'drop.WAV': drop,
};

module.exports = { SOUNDS };
