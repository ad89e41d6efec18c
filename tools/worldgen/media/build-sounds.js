// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the six cue WAVs into world/ and reads each one back to make sure it
// is 16-bit PCM of a playable length.
'use strict';
const fs = require('fs');
const path = require('path');
const { SOUNDS } = require('./sounds');
const { RATE } = require('./synth');
const { encodeWav16, parseWav, wavProblems } = require('./wav');

function buildSounds(worldDir) {
  for (const [name, make] of Object.entries(SOUNDS)) {
    const file = path.join(worldDir, name);
    fs.writeFileSync(file, encodeWav16(make(), RATE));
    const problems = wavProblems(parseWav(fs.readFileSync(file)));
    if (problems.length) throw new Error(`${name}: ${problems.join(', ')}`);
  }
  return Object.keys(SOUNDS);
}

module.exports = { buildSounds };
