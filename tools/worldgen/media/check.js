// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the generated world/ media and resources/pictures/ as the game will
// use them: 197 readable flag GIFs that fit 102 x 70 and match their
// countries, six 16-bit PCM WAV cues, the certificate (size, plain label
// area) and every program picture (size, colours, transparency).
//
//   node tools/worldgen/media/check.js [--world DIR] [--pictures DIR]
// Exits 1 and lists every problem found.
'use strict';
const fs = require('fs');
const path = require('path');
const sharp = require('sharp');
const { loadCatalogue, flagSvg } = require('../flags/catalogue');
const { verifyFlags } = require('../flags/verify-flags');
const { SOUNDS } = require('./sounds');
const { parseWav, wavProblems } = require('./wav');
const { WIDTH, HEIGHT, PLAIN } = require('./certificate');
const { PICTURES } = require('./artwork');

const REPO = path.resolve(__dirname, '..', '..', '..');

function checkSounds(worldDir) {
  const problems = [];
  for (const name of Object.keys(SOUNDS)) {
    const file = path.join(worldDir, name);
    // Exact name: the game opens these files by these names on any file system.
    if (!fs.readdirSync(worldDir).includes(name)) { problems.push(`${name}: missing`); continue; }
    try {
      for (const p of wavProblems(parseWav(fs.readFileSync(file)))) problems.push(`${name}: ${p}`);
    } catch (err) {
      problems.push(`${name}: ${err.message}`);
    }
  }
  return problems;
}

async function checkCertificate(worldDir) {
  const file = path.join(worldDir, 'shou.jpg');
  if (!fs.existsSync(file)) return ['shou.jpg: missing'];
  const meta = await sharp(file).metadata();
  const problems = [];
  if (meta.format !== 'jpeg') problems.push(`shou.jpg: is ${meta.format}`);
  if (meta.width !== WIDTH || meta.height !== HEIGHT) problems.push(`shou.jpg: ${meta.width}x${meta.height}, not ${WIDTH}x${HEIGHT}`);
  if (problems.length) return problems;
  // Blue labels are drawn over this area: it must be light and even.
  const { data } = await sharp(file)
    .extract({ left: PLAIN.x0, top: PLAIN.y0, width: PLAIN.x1 - PLAIN.x0, height: PLAIN.y1 - PLAIN.y0 })
    .greyscale().raw().toBuffer({ resolveWithObject: true });
  let dark = 0;
  for (const v of data) if (v < 190) dark++;
  if (dark > 0) problems.push(`shou.jpg: ${dark} dark pixels in the label area`);
  return problems;
}

async function checkPictures(picturesDir) {
  const problems = [];
  for (const [name, [w, h, , colours]] of Object.entries(PICTURES)) {
    const file = path.join(picturesDir, name);
    if (!fs.existsSync(file)) { problems.push(`${name}: missing`); continue; }
    const meta = await sharp(file).metadata();
    if (meta.format !== 'png') problems.push(`${name}: is ${meta.format}`);
    if (meta.width !== w || meta.height !== h) problems.push(`${name}: ${meta.width}x${meta.height}, not ${w}x${h}`);
    const { data } = await sharp(file).ensureAlpha().raw().toBuffer({ resolveWithObject: true });
    if (colours) {
      const used = new Set();
      for (let i = 0; i < data.length; i += 4) used.add(data.readUInt32LE(i));
      if (used.size > colours) problems.push(`${name}: ${used.size} colours, at most ${colours}`);
    }
    // Icons float over maps and coloured windows: corners must be see-through.
    // The answer panel and the buttons have rounded corners, so this holds for all.
    const corners = [0, (w - 1) * 4, (h - 1) * w * 4, (h * w - 1) * 4];
    if (corners.some((o) => data[o + 3] !== 0)) problems.push(`${name}: corners are not transparent`);
  }
  return problems;
}

async function main(argv) {
  const opt = (flag, def) => (argv.includes(flag) ? path.resolve(argv[argv.indexOf(flag) + 1]) : def);
  const worldDir = opt('--world', path.join(REPO, 'world'));
  const picturesDir = opt('--pictures', path.join(REPO, 'resources', 'pictures'));
  const entries = loadCatalogue();
  const sections = [
    ['flags', await verifyFlags(worldDir, entries, (e) => flagSvg(e.iso2))],
    ['sounds', checkSounds(worldDir)],
    ['certificate', await checkCertificate(worldDir)],
    ['pictures', await checkPictures(picturesDir)],
  ];
  let failed = 0;
  for (const [label, problems] of sections) {
    console.log(`${label}: ${problems.length ? 'FAILED' : 'ok'}`);
    for (const p of problems) console.log(`  ${p}`);
    failed += problems.length;
  }
  const gifs = entries.filter((e) => fs.existsSync(path.join(worldDir, e.folder, `${e.stem}.gif`))).length;
  console.log(`${gifs} flag GIFs, ${Object.keys(SOUNDS).length} sounds, ${Object.keys(PICTURES).length} pictures checked`);
  process.exit(failed ? 1 : 0);
}

module.exports = { checkSounds, checkCertificate, checkPictures };

if (require.main === module) {
  main(process.argv.slice(2)).catch((err) => {
    console.error(err.message || err);
    process.exit(1);
  });
}
