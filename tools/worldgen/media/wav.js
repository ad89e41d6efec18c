// SPDX-License-Identifier: GPL-3.0-or-later
// Minimal RIFF/WAVE reader and writer for 16-bit PCM, hand-written: the game
// only needs plain PCM files, and the format is a 44-byte header plus samples.
'use strict';

// samples: Float32Array (or array) in -1..1, one channel.
function encodeWav16(samples, sampleRate) {
  const dataBytes = samples.length * 2;
  const buf = Buffer.alloc(44 + dataBytes);
  buf.write('RIFF', 0, 'ascii');
  buf.writeUInt32LE(36 + dataBytes, 4);
  buf.write('WAVE', 8, 'ascii');
  buf.write('fmt ', 12, 'ascii');
  buf.writeUInt32LE(16, 16); // fmt chunk size
  buf.writeUInt16LE(1, 20); // PCM
  buf.writeUInt16LE(1, 22); // mono
  buf.writeUInt32LE(sampleRate, 24);
  buf.writeUInt32LE(sampleRate * 2, 28); // byte rate
  buf.writeUInt16LE(2, 32); // block align
  buf.writeUInt16LE(16, 34); // bits per sample
  buf.write('data', 36, 'ascii');
  buf.writeUInt32LE(dataBytes, 40);
  for (let i = 0; i < samples.length; i++) {
    const v = Math.max(-1, Math.min(1, samples[i]));
    buf.writeInt16LE(Math.round(v * 32767), 44 + i * 2);
  }
  return buf;
}

// Walks the chunks, so files with extra chunks (LIST, fact) are read too.
function parseWav(buf) {
  if (buf.length < 12 || buf.toString('ascii', 0, 4) !== 'RIFF' || buf.toString('ascii', 8, 12) !== 'WAVE') {
    throw new Error('not a RIFF/WAVE file');
  }
  let fmt = null;
  let data = null;
  for (let off = 12; off + 8 <= buf.length;) {
    const id = buf.toString('ascii', off, off + 4);
    const size = buf.readUInt32LE(off + 4);
    const body = off + 8;
    if (body + size > buf.length) throw new Error(`chunk ${id} runs past the end of the file`);
    if (id === 'fmt ') {
      fmt = {
        format: buf.readUInt16LE(body),
        channels: buf.readUInt16LE(body + 2),
        sampleRate: buf.readUInt32LE(body + 4),
        byteRate: buf.readUInt32LE(body + 8),
        blockAlign: buf.readUInt16LE(body + 12),
        bitsPerSample: buf.readUInt16LE(body + 14),
      };
    } else if (id === 'data') {
      data = buf.subarray(body, body + size);
    }
    off = body + size + (size & 1);
  }
  if (!fmt) throw new Error('no fmt chunk');
  if (!data) throw new Error('no data chunk');
  const frames = fmt.blockAlign ? Math.floor(data.length / fmt.blockAlign) : 0;
  return { ...fmt, data, frames, seconds: fmt.sampleRate ? frames / fmt.sampleRate : 0 };
}

// Problems that stop a file from playing as a 16-bit PCM cue in the game.
function wavProblems(info, { minSeconds = 0.2, maxSeconds = 1.5 } = {}) {
  const p = [];
  if (info.format !== 1) p.push(`format ${info.format}, not PCM (1)`);
  if (info.bitsPerSample !== 16) p.push(`${info.bitsPerSample} bits, not 16`);
  if (info.channels !== 1 && info.channels !== 2) p.push(`${info.channels} channels`);
  if (info.sampleRate !== 22050 && info.sampleRate !== 44100) p.push(`${info.sampleRate} Hz`);
  if (info.blockAlign !== (info.channels * info.bitsPerSample) / 8 || info.byteRate !== info.sampleRate * info.blockAlign) {
    p.push('inconsistent block align / byte rate');
  }
  if (info.seconds < minSeconds || info.seconds > maxSeconds) p.push(`${info.seconds.toFixed(3)} s long`);
  return p;
}

// First channel as floats, for 16-bit PCM.
function channel0(info) {
  const out = new Float32Array(info.frames);
  for (let i = 0; i < info.frames; i++) out[i] = info.data.readInt16LE(i * info.blockAlign) / 32768;
  return out;
}

module.exports = { encodeWav16, parseWav, wavProblems, channel0 };
