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
const { renderFlag, readFlagSvg } = require('./render-flag');
const { verifyFlags } = require('./verify-flags');
const { normaliseSvg } = require('./normalise-svg');
const { beyondAntiAliasing } = require('./second-rendering');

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

// Today's package draws South Sudan's star and Niue's stars at coordinates near a million,
// scaled by about 0.000003: librsvg dropped the first and Niue's large star, resvg all of them.
test('normaliseSvg bakes tiny scales into the coordinates and leaves other SVGs as they are', () => {
  const ss = normaliseSvg(fs.readFileSync(svgOf('SS'), 'utf8'));
  assert.strictEqual(ss.baked, 1);
  assert.match(ss.svg, /<polygon fill="#FCDD09" points="-1\.59999\d*,0 [^"]*" transform="translate\(2\.88675,5\)"\/>/);
  const nu = normaliseSvg(fs.readFileSync(svgOf('NU'), 'utf8'));
  assert.strictEqual(nu.baked, 1);
  assert.doesNotMatch(nu.svg, /scale\(0\.0000/);
  assert.match(nu.svg, /<path id="b" d="M0-0\.99999\d*l0\.58778[^"]*" fill="#fedd00"\/>/);
  for (const iso2 of ['JP', 'US', 'NP', 'BR']) {
    const text = fs.readFileSync(svgOf(iso2), 'utf8');
    assert.deepStrictEqual(normaliseSvg(text), { svg: text, baked: 0 }, iso2);
  }
});

test('the flag check fails on the starless South Sudan and Niue and the wavy-rayed Kyrgyzstan, and passes their renderings now', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'flags-'));
  try {
    const cases = [
      ['AfurikaFlag', 'minamisudan', 'SS', 'South Sudan'],
      ['OseaniaFlag', 'niue', 'NU', 'Niue'],
      ['KyusoFlag', 'kirugi', 'KG', 'Kyrgyzstan'],
    ];
    const entries = cases.map(([folder, stem, iso2, name_en]) => ({ folder, index: 0, stem, iso2, name_en }));
    for (const [folder] of cases) fs.mkdirSync(path.join(dir, folder));
    const put = (e, buf) => fs.writeFileSync(path.join(dir, e.folder, `${e.stem}.gif`), buf);
    entries.forEach((e, i) => put(e, fs.readFileSync(path.join(__dirname, 'fixtures', ['minamisudan-starless.gif', 'niue-starless.gif', 'kirugi-wavy-rays.gif'][i]))));
    const before = (await verifyFlags(dir, entries, (e) => flagSvg(e.iso2))).join('\n');
    for (const stem of ['minamisudan', 'niue', 'kirugi']) {
      assert.match(before, new RegExp(`${stem}\\.gif: differs from a second rendering \\(resvg\\) beyond anti-aliasing`));
    }
    assert.match(before, /minamisudan\.gif: lacks #fcdd09, declared by its SVG/);

    for (const e of entries) put(e, (await renderFlag(flagSvg(e.iso2))).gif);
    assert.deepStrictEqual(await verifyFlags(dir, entries, (e) => flagSvg(e.iso2)), []);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('anti-aliasing is no difference, a dropped dot and a reviewed colour that shows again are', async () => {
  const flat = (w, h, fill) => Buffer.alloc(w * h * 3, fill);
  const a = flat(20, 10, 255), b = flat(20, 10, 255);
  // an edge between black and white, half a pixel apart in the two pictures
  for (let y = 0; y < 10; y++) for (let x = 0; x < 20; x++) {
    if (x < 10) a.fill(0, (y * 20 + x) * 3, (y * 20 + x) * 3 + 3);
    if (x < 10) b.fill(0, (y * 20 + x) * 3, (y * 20 + x) * 3 + 3);
    if (x === 10) b.fill(128, (y * 20 + x) * 3, (y * 20 + x) * 3 + 3);
  }
  assert.strictEqual(beyondAntiAliasing(a, b, 20, 10).count, 0);
  b.fill(0, (5 * 20 + 15) * 3, (5 * 20 + 15) * 3 + 3); // a one-pixel dot that a lacks
  assert.deepStrictEqual(beyondAntiAliasing(a, b, 20, 10), { count: 1, first: [15, 5] });

  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'flags-'));
  try {
    fs.mkdirSync(path.join(dir, 'AsiaFlag'));
    fs.writeFileSync(path.join(dir, 'AsiaFlag', 'japan.gif'), (await renderFlag(svgOf('JP'))).gif);
    const review = new Map([['JP', { colours: new Set(['#bc002d']), why: 'a test' }]]);
    const problems = await verifyFlags(dir, [{ folder: 'AsiaFlag', index: 0, stem: 'japan', iso2: 'JP', name_en: 'Japan' }], (e) => svgOf(e.iso2), { review });
    assert.deepStrictEqual(problems, ['AsiaFlag/japan.gif: #bc002d shows now; drop it from colour-review.tsv']);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// Since 22 December 2023 the sun of Kyrgyzstan's flag has 40 straight rays; the package still
// has the wavy rays of 1992. A straight ray keeps its bearing from the disc to its tip.
test('Kyrgyzstan is drawn with 40 straight rays', async () => {
  const svg = readFlagSvg(flagSvg('KG'));
  const { data, info } = await sharp(svg, { density: 72 }).removeAlpha().raw().toBuffer({ resolveWithObject: true });
  assert.deepStrictEqual([info.width, info.height], [1000, 600]);
  const yellow = (x, y) => data[(Math.round(y) * info.width + Math.round(x)) * 3 + 1] > 128;
  // the bearings (degrees) of the middles of the yellow runs around a circle about the sun
  const rayBearings = (r) => {
    const steps = 7200, on = [];
    for (let i = 0; i < steps; i++) on.push(yellow(500 + r * Math.sin((i / steps) * 2 * Math.PI), 300 - r * Math.cos((i / steps) * 2 * Math.PI)));
    const start = on.indexOf(false);
    const mids = [];
    for (let k = 0, runStart = -1; k <= steps; k++) {
      const i = (start + k) % steps;
      if (on[i] && runStart < 0) runStart = k;
      if ((!on[i] || k === steps) && runStart >= 0) { mids.push((((start + (runStart + k - 1) / 2) / steps) * 360) % 360); runStart = -1; }
    }
    return mids.sort((x, y) => x - y);
  };
  const inner = rayBearings(135), outer = rayBearings(165);
  assert.strictEqual(inner.length, 40);
  assert.strictEqual(outer.length, 40);
  for (let i = 0; i < 40; i++) assert.ok(Math.abs(inner[i] - outer[i]) < 0.5, `ray ${i} bends from ${inner[i]} to ${outer[i]}`);
});
