// SPDX-License-Identifier: GPL-3.0-or-later
// The generator's one country list (countries.tsv) and the seven regions it is grouped in.
// Every output names a region its own way: the database by its table name, the flags by
// their folder, the list and the map layout by the key; all of them come from REGIONS.
'use strict';
const fs = require('fs');
const path = require('path');

const COUNTRIES_FILE = path.join(__dirname, 'countries.tsv');
const COLUMNS = ['region', 'index', 'stem', 'iso2', 'iso3', 'name_en'];

// In the game's region order, with the number of countries each must have.
const REGIONS = Object.freeze([
  { key: 'Asia', table: 'アジア', folder: 'AsiaFlag', size: 23 },
  { key: 'Oceania', table: 'オセアニア', folder: 'OseaniaFlag', size: 16 },
  { key: 'MiddleEast', table: '中東', folder: 'TyutoFlag', size: 16 },
  { key: 'Europe', table: 'ヨーロッパ', folder: 'EuropFlag', size: 41 },
  { key: 'Africa', table: 'アフリカ', folder: 'AfurikaFlag', size: 54 },
  { key: 'America', table: 'アメリカ', folder: 'AmericaFlag', size: 35 },
  { key: 'NIS', table: 'NIS', folder: 'KyusoFlag', size: 12 },
].map((r) => Object.freeze(r)));

function regionOf(key) {
  const region = REGIONS.find((r) => r.key === key);
  if (!region) throw new Error(`unknown region key "${key}"`);
  return region;
}

// Throws unless every region has exactly its countries 0..n-1 and no region repeats a stem
// (a stem names a file in the region's folder, so case does not tell two apart).
function checkCountries(rows, file = COUNTRIES_FILE) {
  const problems = [];
  for (const { key, size } of REGIONS) {
    const idx = rows.filter((c) => c.region === key).map((c) => c.index).sort((a, b) => a - b);
    const expected = Array.from({ length: size }, (_, i) => i);
    if (idx.join(',') !== expected.join(',')) problems.push(`${key}: indices ${idx.join(',')}, expected 0..${size - 1}`);
  }
  const unknown = rows.filter((c) => !REGIONS.some((r) => r.key === c.region));
  if (unknown.length) problems.push(`unknown regions: ${unknown.map((c) => c.region).join(',')}`);
  const stems = rows.map((c) => `${c.region}/${c.stem}`.toLowerCase());
  const repeated = stems.filter((s, i) => stems.indexOf(s) !== i);
  if (repeated.length) problems.push(`duplicate stems: ${repeated.join(',')}`);
  if (problems.length) throw new Error(`${file}: country list is malformed:\n  ${problems.join('\n  ')}`);
}

function parseCountries(text, file) {
  const lines = text.replace(/^\uFEFF/, '').split(/\r?\n/);
  if (lines[lines.length - 1] === '') lines.pop();
  const header = (lines.shift() || '').split('\t');
  if (header.join('\t') !== COLUMNS.join('\t')) {
    throw new Error(`${file}: header must be exactly: ${COLUMNS.join(' | ')}; found: ${header.join(' | ')}`);
  }
  return lines.map((line, i) => {
    const cells = line.split('\t');
    if (cells.length !== COLUMNS.length || cells.some((v) => v === '')) {
      throw new Error(`${file} line ${i + 2}: expected ${COLUMNS.length} non-empty columns`);
    }
    const row = Object.fromEntries(COLUMNS.map((c, j) => [c, cells[j]]));
    if (!/^(0|[1-9][0-9]*)$/.test(row.index)) throw new Error(`${file} line ${i + 2}: index "${row.index}" is not a whole number`);
    return { ...row, index: Number(row.index) };
  });
}

// The checked rows in region order and, within a region, index order.
function loadCountries(file = COUNTRIES_FILE) {
  const rows = parseCountries(fs.readFileSync(file, 'utf8'), file);
  checkCountries(rows, file);
  const order = (c) => REGIONS.findIndex((r) => r.key === c.region);
  return rows.sort((a, b) => order(a) - order(b) || a.index - b.index);
}

module.exports = { REGIONS, COUNTRIES_FILE, regionOf, checkCountries, loadCountries };
