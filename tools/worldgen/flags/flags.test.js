// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { fitSize } = require('./fit');
const sharp = require('sharp');
const { loadCatalogue, flagSvg } = require('./catalogue');
const { renderFlag } = require('./render-flag');
const { verifyFlags } = require('./verify-flags');

const SVG_DIR = path.join(path.dirname(require.resolve('svg-country-flags/package.json')), 'svg');
const svgOf = (iso2) => path.join(SVG_DIR, `${iso2.toLowerCase()}.svg`);

test('fitSize keeps the proportions and fills one side of 102x70', () => {
  const cases = [
    [[1400, 550], { width: 102, height: 40 }], // Qatar 28:11, wide
    [[71.571, 87.246], { width: 57, height: 70 }], // Nepal, taller than wide
    [[320, 320], { width: 70, height: 70 }], // Switzerland, square
    [[900, 600], { width: 102, height: 68 }], // 3:2
    [[102, 70], { width: 102, height: 70 }], // exactly the box
    [[10000, 1], { width: 102, height: 1 }], // never 0 pixels
  ];
  for (const [[w, h], want] of cases) assert.deepStrictEqual(fitSize(w, h, 102, 70), want, `${w}x${h}`);
  assert.throws(() => fitSize(0, 10, 102, 70));
});

test('the catalogue gives each country the flag folder of its region', () => {
  const entries = loadCatalogue();
  assert.strictEqual(entries.length, 197);
  const first = (folder) => entries.find((e) => e.folder === folder);
  assert.deepStrictEqual([first('AsiaFlag').stem, first('TyutoFlag').stem, first('KyusoFlag').stem], ['japan', 'afugan', 'azerub']);
  assert.strictEqual(entries.find((e) => e.stem === 'kosobo').iso2, 'XK');
});

test('verifyFlags accepts a right flag and names each kind of fault', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'flags-'));
  try {
    fs.mkdirSync(path.join(dir, 'AsiaFlag'));
    const write = async (stem, iso2) => fs.writeFileSync(path.join(dir, 'AsiaFlag', `${stem}.gif`), (await renderFlag(svgOf(iso2))).gif);
    const entry = (stem, iso2, name_en) => ({ folder: 'AsiaFlag', index: 0, stem, iso2, name_en });

    await write('japan', 'JP');
    assert.deepStrictEqual(await verifyFlags(dir, [entry('japan', 'JP', 'Japan')], (e) => svgOf(e.iso2)), []);

    await write('china', 'VN'); // Vietnam's flag where China's belongs: same size, other picture
    await write('neparu', 'NP');
    fs.writeFileSync(path.join(dir, 'AsiaFlag', 'indo.gif'), 'not a picture');
    fs.writeFileSync(path.join(dir, 'AsiaFlag', 'stray.gif'), 'x');
    const problems = await verifyFlags(dir, [
      entry('china', 'CN', 'China'),
      entry('neparu', 'NP', 'Bhutan'), // name that the ISO code does not carry
      entry('indo', 'IN', 'India'),
      entry('mongoru', 'MN', 'Mongolia'), // never written
    ], (e) => svgOf(e.iso2));
    const text = problems.join('\n');
    assert.match(text, /china\.gif: differs from its SVG/);
    assert.match(text, /neparu\.gif: ISO code NP does not name "Bhutan"/);
    assert.match(text, /indo\.gif: unreadable/);
    assert.match(text, /mongoru\.gif: missing/);
    assert.match(text, /stray\.gif: not in the catalogue/);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('renderFlag gives Nepal a transparent outline and square flags a square picture', async () => {
  const nepal = await renderFlag(svgOf('NP'));
  assert.deepStrictEqual([nepal.width, nepal.height, nepal.transparent], [57, 70, true]);
  const swiss = await renderFlag(svgOf('CH'));
  assert.deepStrictEqual([swiss.width, swiss.height, swiss.transparent], [70, 70, false]);
});

// Syria's flag since 2025: green, white with three red stars, black. The package still has the
// red-white-black flag with two green stars, so this catches a fall-back to it.
test('Syria is drawn green-white-black with three red stars', async () => {
  const { gif, width, height } = await renderFlag(flagSvg('SY'));
  assert.deepStrictEqual([width, height], [102, 68]);
  const { data } = await sharp(gif).removeAlpha().raw().toBuffer({ resolveWithObject: true });
  const at = (x, y) => Array.from(data.subarray((y * width + x) * 3, (y * width + x) * 3 + 3));
  const near = (px, rgb) => px.every((v, i) => Math.abs(v - rgb[i]) < 40);
  assert.ok(near(at(5, 5), [0, 122, 61]), `top band ${at(5, 5)}`);
  assert.ok(near(at(5, 34), [255, 255, 255]), `middle band ${at(5, 34)}`);
  assert.ok(near(at(5, 62), [0, 0, 0]), `bottom band ${at(5, 62)}`);
  // red runs along the middle row: three stars
  let runs = 0, inRed = false;
  for (let x = 0; x < width; x++) {
    const red = near(at(x, 34), [206, 17, 38]);
    if (red && !inRed) runs++;
    inRed = red;
  }
  assert.strictEqual(runs, 3);
});
