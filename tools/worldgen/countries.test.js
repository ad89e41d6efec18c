// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { REGIONS, COUNTRIES_FILE, regionOf, checkCountries, loadCountries } = require('./countries');

const realLines = fs.readFileSync(COUNTRIES_FILE, 'utf8').trimEnd().split('\n');
const tmpDir = fs.mkdtempSync(path.join(os.tmpdir(), 'countries-test-'));
test.after(() => fs.rmSync(tmpDir, { recursive: true, force: true }));

// A copy of the real list with `edit` applied to its lines (the header is line 0).
let fixtureCount = 0;
function fixture(edit) {
  const file = path.join(tmpDir, `countries-${fixtureCount++}.tsv`);
  fs.writeFileSync(file, edit([...realLines]).join('\n') + '\n');
  return file;
}

test('the shipped list has every region in order with its countries 0..n-1', () => {
  const rows = loadCountries();
  assert.deepStrictEqual(REGIONS.map((r) => r.size), [23, 16, 16, 41, 54, 35, 12]);
  assert.strictEqual(rows.length, 197);
  const expected = REGIONS.flatMap((r) => Array.from({ length: r.size }, (_, i) => `${r.key} ${i}`));
  assert.deepStrictEqual(rows.map((c) => `${c.region} ${c.index}`), expected);
  assert.deepStrictEqual(rows[0], { region: 'Asia', index: 0, stem: 'japan', iso2: 'JP', iso3: 'JPN', name_en: 'Japan' });
  assert.strictEqual(rows[196].iso3, 'RUS');
  assert.deepStrictEqual([regionOf('MiddleEast').table, regionOf('MiddleEast').folder], ['中東', 'TyutoFlag']);
  assert.throws(() => regionOf('Oseania'), /unknown region key "Oseania"/);
});

test('the shape check names each region that lacks or repeats a country, and repeated stems', () => {
  const rows = loadCountries();
  const cases = [
    ['a country missing', rows.filter((c) => !(c.region === 'Europe' && c.index === 40)), /Europe: indices 0,[^]*39, expected 0\.\.40/],
    ['an index past the end', rows.map((c) => (c.region === 'NIS' && c.index === 11 ? { ...c, index: 12 } : c)), /NIS: indices/],
    ['a stem repeated in other case', rows.map((c) => (c.stem === 'china' ? { ...c, stem: 'JAPAN' } : c)), /duplicate stems: asia\/japan/],
    ['an unknown region', [...rows, { ...rows[0], region: 'Oseania' }], /unknown regions: Oseania/],
  ];
  for (const [what, bad, message] of cases) assert.throws(() => checkCountries(bad), message, what);
  // the same stem in two regions is two files in two folders
  checkCountries(rows.map((c) => (c.region === 'NIS' && c.index === 0 ? { ...c, stem: 'japan' } : c)));
});

test('the loader refuses a damaged file by name and line, and sorts a shuffled one', () => {
  const cases = [
    ['a changed header', (l) => { l[0] = l[0].replace('iso3', 'iso'); return l; }, /header must be exactly/],
    ['a missing column', (l) => { l[5] = l[5].split('\t').slice(0, 5).join('\t'); return l; }, /line 6: expected 6 non-empty columns/],
    ['an empty cell', (l) => { l[3] = l[3].replace(/\t[A-Z]{2}\t/, '\t\t'); return l; }, /line 4: expected 6 non-empty columns/],
    ['an index that is not a number', (l) => { l[2] = l[2].replace('\t1\t', '\tone\t'); return l; }, /line 3: index "one"/],
    ['a row dropped', (l) => l.filter((_, i) => i !== 197), /country list is malformed[^]*NIS: indices/],
  ];
  for (const [what, edit, message] of cases) {
    const file = fixture(edit);
    assert.throws(() => loadCountries(file), (err) => err.message.includes(file) && message.test(err.message), what);
  }
  const shuffled = fixture(([header, ...rows]) => [header, ...rows.reverse()]);
  assert.deepStrictEqual(loadCountries(shuffled), loadCountries());
});
