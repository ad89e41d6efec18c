// SPDX-License-Identifier: GPL-3.0-or-later
// The 2× pictures: beside each picture name.ext of the world and of the program's own pictures,
// name@2x.ext holds the same drawing rendered at twice the width and height. The game loads it
// where its windows are drawn at more than 100 % (表示の大きさ, or the desktop's scale), with a
// device pixel ratio of 2, and falls back to name.ext where there is none.
//
//   node twice.js [--world DIR] [--pictures DIR]   checks them; exits 1 and lists every problem
'use strict';
const fs = require('fs');
const path = require('path');
const sharp = require('sharp');

const SCALE = 2;

// "detail/fiji_d.gif" -> "detail/fiji_d@2x.gif", as Qt names a picture's 2× file.
function twiceName(file) {
  const ext = path.extname(file);
  return `${file.slice(0, file.length - ext.length)}@2x${ext}`;
}

// The pictures that have a 2× file, relative to their folder: every flag, detail map, region
// map, the inset and the certificate of the world, and the program's own pictures.
function worldPictures() {
  const { loadCatalogue } = require('./flags/catalogue');
  const { DETAILS } = require('./maps/details');
  const { REGIONS } = require('./maps/regions');
  return [
    ...loadCatalogue().map((e) => path.join(e.folder, `${e.stem}.gif`)),
    ...DETAILS.map((d) => path.join('detail', d.file)),
    ...REGIONS.flatMap((r) => r.panels.map((p) => p.file)),
    'shou.jpg',
  ];
}

function programPictures() {
  return Object.keys(require('./media/artwork').PICTURES);
}

// Problems of the 2× files of `names` under `dir`: missing, unreadable, of another format than
// the 1× picture or not exactly twice its size; and 2× files whose 1× picture is not listed.
async function twiceProblems(dir, names) {
  const problems = [];
  for (const name of names) {
    const single = path.join(dir, name);
    const twice = path.join(dir, twiceName(name));
    if (!fs.existsSync(twice)) { problems.push(`${twiceName(name)}: missing`); continue; }
    try {
      const [a, b] = await Promise.all([sharp(single).metadata(), sharp(twice).metadata()]);
      if (a.format !== b.format) problems.push(`${twiceName(name)}: is ${b.format}, ${name} is ${a.format}`);
      if (b.width !== SCALE * a.width || b.height !== SCALE * a.height) {
        problems.push(`${twiceName(name)}: ${b.width}x${b.height}, not twice ${name}'s ${a.width}x${a.height}`);
      }
      // Decoding the whole file finds one cut short, which the header alone does not.
      await sharp(twice).raw().toBuffer();
    } catch (err) {
      problems.push(`${twiceName(name)}: ${err.message}`);
    }
  }
  const listed = new Set(names.map((n) => path.normalize(twiceName(n)).toLowerCase()));
  const walk = (rel) => fs.readdirSync(path.join(dir, rel), { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? walk(path.join(rel, e.name)) : [path.join(rel, e.name)]);
  for (const file of walk('.')) {
    if (/@2x\.[^.]+$/.test(file) && !listed.has(path.normalize(file).toLowerCase())) problems.push(`${file}: no 1× picture of that name`);
  }
  return problems;
}

async function main(argv) {
  const root = path.resolve(__dirname, '..', '..');
  const opt = (flag, def) => (argv.includes(flag) ? path.resolve(argv[argv.indexOf(flag) + 1]) : def);
  const worldDir = opt('--world', path.join(root, 'world'));
  const picturesDir = opt('--pictures', path.join(root, 'resources', 'pictures'));
  const problems = [
    ...(await twiceProblems(worldDir, worldPictures())),
    ...(await twiceProblems(picturesDir, programPictures())),
  ];
  for (const p of problems) console.log(`  ${p}`);
  console.log(`2× pictures: ${problems.length ? 'FAILED' : 'ok'} (${worldPictures().length} in the world, ${programPictures().length} of the program)`);
  process.exit(problems.length ? 1 : 0);
}

module.exports = { SCALE, twiceName, twiceProblems, worldPictures, programPictures };

if (require.main === module) {
  main(process.argv.slice(2)).catch((err) => {
    console.error(err.message || err);
    process.exit(1);
  });
}
