// SPDX-License-Identifier: GPL-3.0-or-later
// Builds world/<RegionFolder>/<stem>.gif for every flag catalogue entry from
// the public-domain SVGs of svg-country-flags (or the project's own drawing in
// flags/own/ where a flag has changed since), checks every written file, and
// draws a contact sheet for maintainers (tools/worldgen/preview/flags.png).
//
//   node tools/worldgen/flags/build.js [--out DIR] [--no-sheet]
'use strict';
const fs = require('fs');
const path = require('path');
const { loadCatalogue, flagSvg } = require('./catalogue');
const { renderFlag } = require('./render-flag');
const { verifyFlags } = require('./verify-flags');
const { drawContactSheet } = require('./contact-sheet');
const { SCALE } = require('../twice');

const REPO = path.resolve(__dirname, '..', '..', '..');
async function main(argv) {
  const outIdx = argv.indexOf('--out');
  const outDir = outIdx >= 0 ? path.resolve(argv[outIdx + 1]) : path.join(REPO, 'world');
  const entries = loadCatalogue();

  const rendered = [];
  for (const e of entries) {
    const svg = flagSvg(e.iso2);
    if (!fs.existsSync(svg)) throw new Error(`no flag SVG for ${e.stem} (${e.iso2})`);
    const r = await renderFlag(svg);
    const file = path.join(outDir, e.folder, `${e.stem}.gif`);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, r.gif);
    fs.writeFileSync(path.join(outDir, e.folder, `${e.stem}@2x.gif`), (await renderFlag(svg, SCALE)).gif);
    rendered.push({ ...e, file, ...r });
  }
  console.log(`wrote ${rendered.length} flags under ${outDir}`);

  const problems = await verifyFlags(outDir, entries, (e) => flagSvg(e.iso2));
  if (problems.length) throw new Error(`flag check failed:\n  ${problems.join('\n  ')}`);
  console.log('flag check passed');

  if (!argv.includes('--no-sheet')) {
    const sheet = path.join(__dirname, '..', 'preview', 'flags.png');
    await drawContactSheet(rendered, sheet);
    console.log(`contact sheet: ${path.relative(REPO, sheet)}`);
  }
}

main(process.argv.slice(2)).catch((err) => {
  console.error(err.message || err);
  process.exit(1);
});
