// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// The checker must pass the generated world/ and catch each kind of damage to a copy of it.
// Needs the generated files: run `node maps/build.js` first, then `node --test maps/`.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const sharp = require('sharp');

const worldDir = path.resolve(__dirname, '..', '..', '..', 'world');
const checker = path.join(__dirname, 'check.js');
const PICTURES = ['asia.jpg', 'oseania.jpg', 'Tyuto.jpg', 'europ.jpg', 'afurika.jpg', 'america.jpg', 'kyuuso.jpg', 'america2.jpg'];

function copyWorld() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'maps-check-'));
  const numbers = PICTURES.map((f) => f.replace(/\.jpg$/, '_index.png'));
  for (const f of [...PICTURES, ...numbers, 'markers.tsv']) fs.copyFileSync(path.join(worldDir, f), path.join(dir, f));
  fs.cpSync(path.join(worldDir, 'detail'), path.join(dir, 'detail'), { recursive: true });
  return dir;
}

function runCheck(dir) {
  try {
    return { code: 0, out: execFileSync(process.execPath, [checker, dir], { encoding: 'utf8', stdio: 'pipe' }) };
  } catch (err) {
    return { code: err.status, out: String(err.stderr) };
  }
}

// Replace one field of the marker row of (region, index).
function editRow(dir, region, index, field, value) {
  const file = path.join(dir, 'markers.tsv');
  const lines = fs.readFileSync(file, 'utf8').split('\n');
  const header = lines[0].split('\t');
  const i = lines.findIndex((l) => l.startsWith(`${region}\t${index}\t`));
  const f = lines[i].split('\t');
  f[header.indexOf(field)] = String(value);
  lines[i] = f.join('\t');
  fs.writeFileSync(file, lines.join('\n'));
}

test('the generated world passes', () => {
  const { code, out } = runCheck(worldDir);
  assert.strictEqual(code, 0, out);
});

const damages = [
  ['marker moved into the sea (Mongolia to the Indian Ocean)', (d) => { editRow(d, 'アジア', 2, 'left', 1500); editRow(d, 'アジア', 2, 'top', 4200); }, /アジア 2 mongoru.*region's land/],
  ['fixed row changed', (d) => editRow(d, 'アジア', 0, 'width', 300), /fixed row Asia 0/],
  ['Left outside the range', (d) => editRow(d, 'ヨーロッパ', 12, 'left', 300), /ヨーロッパ 12 aisura.*Left 300 outside/],
  ['island marker on the mainland panel', (d) => editRow(d, 'アメリカ', 13, 'panel', 'map'), /アメリカ 13 jamaika.*panel map/],
  ['rectangle leaves the panel', (d) => editRow(d, 'アフリカ', 46, 'width', 600), /アフリカ 46 morisy.*leaves the panel/],
  ['row missing', (d) => {
    const f = path.join(d, 'markers.tsv');
    fs.writeFileSync(f, fs.readFileSync(f, 'utf8').split('\n').filter((l) => !l.startsWith('NIS\t3\t')).join('\n'));
  }, /196 rows/],
  ['a row of no listed country (NIS 30 in place of NIS 3)', (d) => editRow(d, 'NIS', 3, 'index', 30), /row 189 \(NIS 30 uzubek\): expected NIS 3 uzubek/],
  ['marker centre back on the border (Lesotho in a 120 x 120 box at the lowest Top)', (d) => editRow(d, 'アフリカ', 52, 'height', 120), /アフリカ 52 resoto: marker centre on the country's border/],
  ['marker moved off its country (Brazil to the Pacific coast)', (d) => editRow(d, 'アメリカ', 28, 'left', 1560), /アメリカ 28 burajiru: marker centre/],
  ['detail map missing', (d) => fs.unlinkSync(path.join(d, 'detail', 'panama_D.gif')), /detail\/panama_D\.gif: missing/],
  ['picture of the wrong size', async (d) => {
    const buf = await sharp(path.join(d, 'oseania.jpg')).resize(370, 271, { fit: 'fill' }).jpeg().toBuffer();
    fs.writeFileSync(path.join(d, 'oseania.jpg'), buf);
  }, /oseania\.jpg: 370x271/],
  ['the Northern Territories not in the colours of Japan (the Asia map mirrored)', async (d) => {
    const buf = await sharp(path.join(d, 'asia.jpg')).flop().jpeg().toBuffer();
    fs.writeFileSync(path.join(d, 'asia.jpg'), buf);
  }, /asia\.jpg: Etorofu in the colours of Japan/],
  ["Somaliland's outline back across Somalia", async (d) => {
    const { formerLines } = require('./borders');
    const { makeProjection } = require('./layout');
    const { REGIONS } = require('./regions');
    const { COLOURS } = require('./render');
    const fitted = require('./fitted-projections.json').find((f) => f.region === 'Africa');
    const proj = makeProjection(REGIONS.find((r) => r.key === 'Africa').panels[0].projection, fitted.scale, fitted.translate, fitted.angle);
    const line = formerLines().find((l) => l.iso3 === 'SOM').lines[0].map((pt) => proj(pt).join(',')).join(' ');
    const overlay = `<svg xmlns="http://www.w3.org/2000/svg" width="379" height="629"><polyline points="${line}" fill="none" stroke="${COLOURS.regionBorder}" stroke-width="0.6"/></svg>`;
    const buf = await sharp(path.join(d, 'afurika.jpg')).composite([{ input: Buffer.from(overlay) }]).jpeg({ quality: 92 }).toBuffer();
    fs.writeFileSync(path.join(d, 'afurika.jpg'), buf);
  }, /afurika\.jpg: Somaliland's line drawn across SOM/],
  ['grey land beyond the America map\'s clip (its lower left corner)', async (d) => {
    const grey = await sharp({ create: { width: 12, height: 60, channels: 3, background: '#cfcfcf' } }).png().toBuffer();
    const buf = await sharp(path.join(d, 'america.jpg')).composite([{ input: grey, left: 0, top: 440 }]).jpeg({ quality: 92 }).toBuffer();
    fs.writeFileSync(path.join(d, 'america.jpg'), buf);
  }, /america\.jpg: \d+ pixels of land beyond 90° from the centre/],
  ['a picture of country numbers missing', (d) => fs.unlinkSync(path.join(d, 'america2_index.png')), /america2_index\.png: missing/],
  ['the country numbers of a map mirrored', async (d) => {
    const buf = await sharp(path.join(d, 'europ_index.png')).flop().toColourspace('b-w').png().toBuffer();
    fs.writeFileSync(path.join(d, 'europ_index.png'), buf);
  }, /europ_index\.png: \d+ numbered pixels where the picture shows sea or other land/],
  ["China's number under Japan's marker", async (d) => {
    const file = path.join(d, 'asia_index.png');
    const { data, info } = await sharp(file).extractChannel(0).raw().toBuffer({ resolveWithObject: true });
    for (let y = 97; y <= 101; y++) for (let x = 312; x <= 316; x++) data[y * info.width + x] = 2;
    const buf = await sharp(data, { raw: { width: info.width, height: info.height, channels: 1 } }).toColourspace('b-w').png().toBuffer();
    fs.writeFileSync(file, buf);
  }, /asia_index\.png: under the marker centre of アジア 0 japan \(314, 99\) the number 2, expected 1/],
  ['grey land written as sea', async (d) => {
    const file = path.join(d, 'asia_index.png');
    const { data, info } = await sharp(file).extractChannel(0).raw().toBuffer({ resolveWithObject: true });
    for (let i = 0; i < data.length; i++) if (data[i] === 255) data[i] = 0;
    const buf = await sharp(data, { raw: { width: info.width, height: info.height, channels: 1 } }).toColourspace('b-w').png().toBuffer();
    fs.writeFileSync(file, buf);
  }, /asia_index\.png: \d+ pixels of sea where the picture shows land/],
  ['country numbers stored lossy', async (d) => {
    const buf = await sharp(path.join(d, 'detail', 'monako_D_index.png')).jpeg().toBuffer();
    fs.writeFileSync(path.join(d, 'detail', 'monako_D_index.png'), buf);
  }, /detail\/monako_D_index\.png: not a PNG \(jpeg\)/],
  ['progressive JPEG', async (d) => {
    const buf = await sharp(path.join(d, 'kyuuso.jpg')).jpeg({ progressive: true }).toBuffer();
    fs.writeFileSync(path.join(d, 'kyuuso.jpg'), buf);
  }, /kyuuso\.jpg: progressive/],
];

for (const [name, damage, expected] of damages) {
  test(`the checker catches: ${name}`, async () => {
    const dir = copyWorld();
    try {
      await damage(dir);
      const { code, out } = runCheck(dir);
      assert.strictEqual(code, 1, `expected failure, got: ${out}`);
      assert.match(out, expected);
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
}
