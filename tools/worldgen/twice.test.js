// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const sharp = require('sharp');
const { twiceName, twiceProblems, worldPictures, programPictures } = require('./twice');

const ROOT = path.resolve(__dirname, '..', '..');

function png(file, width, height) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  return sharp({ create: { width, height, channels: 3, background: '#336699' } }).png().toFile(file);
}

test('2× names are Qt\'s', () => {
  assert.strictEqual(twiceName('AsiaFlag/japan.gif'), 'AsiaFlag/japan@2x.gif');
  assert.strictEqual(twiceName('detail/andora_D.gif'), 'detail/andora_D@2x.gif');
});

test('the committed world and program pictures have their 2× pictures, exactly twice the size', async () => {
  assert.deepStrictEqual(await twiceProblems(path.join(ROOT, 'world'), worldPictures()), []);
  assert.deepStrictEqual(await twiceProblems(path.join(ROOT, 'resources', 'pictures'), programPictures()), []);
  assert.strictEqual(worldPictures().length, 197 + 37 + 8 + 1);
});

test('the check names a 2× picture that is missing, of the wrong size, cut short or without its 1× picture', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'twice-'));
  try {
    await png(path.join(dir, 'good.png'), 10, 6);
    await png(path.join(dir, 'good@2x.png'), 20, 12);
    await png(path.join(dir, 'wide.png'), 10, 6);
    await png(path.join(dir, 'wide@2x.png'), 21, 12);
    await png(path.join(dir, 'alone.png'), 10, 6);
    await png(path.join(dir, 'sub', 'cut.png'), 10, 6);
    const whole = await sharp({ create: { width: 20, height: 12, channels: 3, background: '#000' } }).png().toBuffer();
    fs.writeFileSync(path.join(dir, 'sub', 'cut@2x.png'), whole.subarray(0, whole.length - 20));
    await png(path.join(dir, 'stray@2x.png'), 4, 4);
    const problems = await twiceProblems(dir, ['good.png', 'wide.png', 'alone.png', path.join('sub', 'cut.png')]);
    assert.strictEqual(problems.length, 4, problems.join('\n'));
    assert.match(problems[0], /^wide@2x\.png: 21x12, not twice wide\.png's 10x6$/);
    assert.match(problems[1], /^alone@2x\.png: missing$/);
    assert.match(problems[2], /^sub[/\\]cut@2x\.png: /);
    assert.match(problems[3], /^stray@2x\.png: no 1× picture of that name$/);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
