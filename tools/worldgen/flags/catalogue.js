// Flag catalogue: which GIF file in which region folder shows which country.
// catalogue.tsv holds one row per entry (folder, index within the region,
// file stem, ISO 3166 alpha-2 code, English name); Kosovo uses the
// user-assigned code XK, as svg-country-flags does.
'use strict';
const fs = require('fs');
const path = require('path');

const PACKAGE_SVGS = path.join(path.dirname(require.resolve('svg-country-flags/package.json')), 'svg');
// Flags that changed after the package was made are drawn here and take its place.
const OWN_SVGS = path.join(__dirname, 'own');

// Region folders in region order, with the number of entries each must have.
const REGION_FOLDERS = [
  ['AsiaFlag', 23],
  ['OseaniaFlag', 16],
  ['TyutoFlag', 16],
  ['EuropFlag', 41],
  ['AfurikaFlag', 54],
  ['AmericaFlag', 35],
  ['KyusoFlag', 12],
];

function loadCatalogue(file = path.join(__dirname, 'catalogue.tsv')) {
  const lines = fs.readFileSync(file, 'utf8').trim().split('\n');
  const header = lines.shift().split('\t');
  return lines.map((line) => {
    const cells = line.split('\t');
    const row = Object.fromEntries(header.map((h, i) => [h, cells[i]]));
    return { ...row, index: Number(row.index) };
  });
}

// Throws unless every folder has exactly its entries 0..n-1 and stems are unique.
function checkCatalogueShape(entries) {
  const problems = [];
  for (const [folder, count] of REGION_FOLDERS) {
    const idx = entries.filter((e) => e.folder === folder).map((e) => e.index).sort((a, b) => a - b);
    const expected = Array.from({ length: count }, (_, i) => i);
    if (idx.join(',') !== expected.join(',')) problems.push(`${folder}: indices ${idx.join(',')}`);
  }
  const unknown = entries.filter((e) => !REGION_FOLDERS.some(([f]) => f === e.folder));
  if (unknown.length) problems.push(`unknown folders: ${unknown.map((e) => e.folder).join(',')}`);
  const keys = entries.map((e) => `${e.folder}/${e.stem}`.toLowerCase());
  if (new Set(keys).size !== keys.length) problems.push('duplicate file names');
  if (problems.length) throw new Error(`flag catalogue is malformed:\n  ${problems.join('\n  ')}`);
}

// The SVG a flag is drawn from: this project's own drawing where there is one, else the package's.
function flagSvg(iso2) {
  const name = `${iso2.toLowerCase()}.svg`;
  const own = path.join(OWN_SVGS, name);
  return fs.existsSync(own) ? own : path.join(PACKAGE_SVGS, name);
}

module.exports = { REGION_FOLDERS, loadCatalogue, checkCatalogueShape, flagSvg };
