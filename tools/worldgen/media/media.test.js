// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const sharp = require('sharp');
const { encodeWav16, parseWav, wavProblems, channel0 } = require('./wav');
const { SOUNDS } = require('./sounds');
const { RATE } = require('./synth');
const { checkSounds, checkCertificate, checkPictures } = require('./check');

// A WAV header with the given format fields and a data chunk of `bytes` bytes.
function wavWith({ format = 1, channels = 1, rate = 44100, bits = 16, bytes = 44100 * 2 * 0.5, extra = null }) {
  const align = (channels * bits) / 8;
  const fmt = Buffer.alloc(24);
  fmt.write('fmt ', 0, 'ascii');
  fmt.writeUInt32LE(16, 4);
  fmt.writeUInt16LE(format, 8);
  fmt.writeUInt16LE(channels, 10);
  fmt.writeUInt32LE(rate, 12);
  fmt.writeUInt32LE(rate * align, 16);
  fmt.writeUInt16LE(align, 20);
  fmt.writeUInt16LE(bits, 22);
  const dataHead = Buffer.alloc(8);
  dataHead.write('data', 0, 'ascii');
  dataHead.writeUInt32LE(bytes, 4);
  const body = Buffer.concat([Buffer.from('WAVE'), fmt, ...(extra ? [extra] : []), dataHead, Buffer.alloc(bytes)]);
  const riff = Buffer.alloc(8);
  riff.write('RIFF', 0, 'ascii');
  riff.writeUInt32LE(body.length, 4);
  return Buffer.concat([riff, body]);
}

test('encodeWav16 writes 16-bit PCM that parseWav reads back sample for sample', () => {
  const samples = Float32Array.from([0, 0.5, -0.5, 1, -1, 2]);
  const info = parseWav(encodeWav16(samples, 22050));
  assert.deepStrictEqual([info.format, info.channels, info.sampleRate, info.bitsPerSample, info.frames], [1, 1, 22050, 16, 6]);
  const back = Array.from(channel0(info), (v) => Math.round(v * 100) / 100);
  assert.deepStrictEqual(back, [0, 0.5, -0.5, 1, -1, 1]); // out-of-range input is clipped
});

test('parseWav skips extra chunks and rejects broken files', () => {
  const list = Buffer.concat([Buffer.from('LIST'), Buffer.from([3, 0, 0, 0]), Buffer.from('abc'), Buffer.from([0])]); // odd size, padded
  assert.strictEqual(parseWav(wavWith({ extra: list })).seconds, 0.5);
  assert.throws(() => parseWav(Buffer.from('RIFX....WAVE')), /RIFF/);
  const cut = wavWith({}).subarray(0, 100);
  assert.throws(() => parseWav(cut), /past the end/);
});

test('wavProblems refuses what the game cannot play as a cue', () => {
  const cases = [
    [{}, []],
    [{ channels: 2, rate: 22050, bytes: 22050 * 4 }, []],
    [{ format: 3, bits: 32, bytes: 44100 * 4 }, ['format 3, not PCM (1)', '32 bits, not 16']],
    [{ bits: 8, bytes: 44100 }, ['8 bits, not 16']],
    [{ rate: 48000, bytes: 48000 }, ['48000 Hz']],
    [{ bytes: 44100 * 2 * 2 }, ['2.000 s long']],
    [{ bytes: 441 * 2 }, ['0.010 s long']],
  ];
  for (const [opts, want] of cases) assert.deepStrictEqual(wavProblems(parseWav(wavWith(opts))), want, JSON.stringify(opts));
});

test('the six cues are playable and clearly different from each other', () => {
  const made = Object.entries(SOUNDS).map(([name, make]) => [name, make()]);
  assert.deepStrictEqual(made.map(([n]) => n).sort(), ['COMPLETE.WAV', 'beste.WAV', 'dialog.WAV', 'dog.wav', 'drop.WAV', 'good2.WAV']);
  const features = made.map(([name, s]) => {
    assert.deepStrictEqual(wavProblems(parseWav(encodeWav16(s, RATE))), [], name);
    let peak = 0;
    let crossings = 0;
    for (let i = 0; i < s.length; i++) {
      peak = Math.max(peak, Math.abs(s[i]));
      if (i && s[i - 1] < 0 !== s[i] < 0) crossings++;
    }
    assert.ok(peak > 0.3 && peak < 0.99, `${name} peak ${peak}`);
    return { name, seconds: s.length / RATE, zcr: crossings / s.length };
  });
  // Any two cues differ clearly in length or in pitch/brightness (zero
  // crossings per sample): catches two cues made the same way by mistake.
  for (let i = 0; i < features.length; i++) {
    for (let j = i + 1; j < features.length; j++) {
      const a = features[i];
      const b = features[j];
      const apart = Math.abs(a.seconds - b.seconds) > 0.1 || Math.abs(Math.log(a.zcr / b.zcr)) > 0.2;
      assert.ok(apart, `${a.name} and ${b.name} are too alike`);
    }
  }
});

test('check.js finds missing, misnamed and wrong-format media', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'media-'));
  try {
    for (const name of Object.keys(SOUNDS)) fs.writeFileSync(path.join(dir, name), wavWith({}));
    assert.deepStrictEqual(checkSounds(dir), []);
    fs.renameSync(path.join(dir, 'dog.wav'), path.join(dir, 'DOG.WAV'));
    fs.writeFileSync(path.join(dir, 'beste.WAV'), wavWith({ format: 3, bits: 32, bytes: 44100 * 4 }));
    assert.deepStrictEqual(checkSounds(dir), ['beste.WAV: format 3, not PCM (1)', 'beste.WAV: 32 bits, not 16', 'dog.wav: missing']);

    await sharp({ create: { width: 338, height: 356, channels: 3, background: '#fffbe8' } })
      .composite([{ input: { create: { width: 20, height: 10, channels: 3, background: '#000' } }, left: 200, top: 120 }])
      .jpeg().toFile(path.join(dir, 'shou.jpg'));
    assert.match((await checkCertificate(dir)).join(), /dark pixels in the label area/);

    await sharp({ create: { width: 32, height: 32, channels: 4, background: '#ffffff00' } }).png().toFile(path.join(dir, 'plane_left.png'));
    await sharp({ create: { width: 33, height: 32, channels: 4, background: '#ff000080' } }).png().toFile(path.join(dir, 'plane_right.png'));
    const pics = (await checkPictures(dir)).join('\n');
    assert.match(pics, /plane_right\.png: 33x32, not 32x32/);
    assert.match(pics, /plane_right\.png: corners are not transparent/);
    assert.doesNotMatch(pics, /plane_left/);
    assert.match(pics, /retry\.png: missing/);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
