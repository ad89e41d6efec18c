// SPDX-License-Identifier: GPL-3.0-or-later
// Tests for the country facts table checks and the world.db builder.
// Run from tools/worldgen: node --test facts/
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const initSqlJs = require('sql.js');
const { readFacts, FactsError, FACTS_FILE } = require('./facts-table');
const { build } = require('./build-db');
const { readCapitalForms } = require('./capital-forms');

const realTsv = fs.readFileSync(FACTS_FILE, 'utf8');
const tmpDir = fs.mkdtempSync(path.join(os.tmpdir(), 'facts-test-'));
test.after(() => fs.rmSync(tmpDir, { recursive: true, force: true }));

// Writes a copy of the real table with `edit` applied to its lines (header is line 0).
let fixtureCount = 0;
function fixture(edit) {
  const lines = realTsv.trimEnd().split('\n');
  const file = path.join(tmpDir, `facts-${fixtureCount++}.tsv`);
  fs.writeFileSync(file, edit(lines).join('\n') + '\n');
  return file;
}
const setCell = (lines, row, col, value) => {
  const cells = lines[row].split('\t');
  cells[col] = value;
  lines[row] = cells.join('\t');
  return lines;
};
// Column numbers: 0 region, 1 ID, 2 stem, 5 国名2, 6 首都, 7 首都2, 9 面積, 10 主な宗教.
const badTables = [
  ['a row missing', (l) => l.filter((_, i) => i !== 30), /196 rows, expected 197[^]*region オセアニア: 15 rows/],
  ['two rows swapped within a region', (l) => { [l[2], l[3]] = [l[3], l[2]]; return l; }, /ID should be 2/],
  ['a stem that is not the country list entry', (l) => setCell(l, 5, 2, 'northk'), /differ from country list entry 4: koria/],
  ['a repeated short name', (l) => setCell(l, 3, 5, '中国'), /国名2 "中国" repeats line 3/],
  ['an empty second capital', (l) => setCell(l, 1, 7, ''), /首都2 is empty/],
  ['a blank-padded value', (l) => setCell(l, 1, 6, '東京 '), /首都 has leading or trailing blanks/],
  ['a full-width blank at the start', (l) => setCell(l, 1, 10, '\u3000神道'), /主な宗教 has leading or trailing blanks/],
  ['half-width katakana', (l) => setCell(l, 3, 6, 'ﾍﾟｷﾝ'), /half-width katakana/],
  ['a capital over 50 characters', (l) => setCell(l, 1, 7, 'ア'.repeat(51)), /首都2 is longer than 50/],
  ['an area with four significant digits', (l) => setCell(l, 1, 9, '37.78'), /more than three significant digits/],
  ['an area that is not a number', (l) => setCell(l, 1, 9, '約38'), /not a positive number/],
  ['an unknown region name', (l) => setCell(l, 24, 0, '大洋州'), /unknown region "大洋州"/],
];

test('the shipped table passes every check', () => {
  const facts = readFacts();
  assert.strictEqual(facts.length, 197);
  assert.strictEqual(facts[19 + 23 + 16 + 16].iso3, 'GBR'); // Europe 20: the United Kingdom
});

// Facts that changed lately, so that a table typed again from older references is caught.
test('the table holds the changes of 2023 to 2026', () => {
  const by = Object.fromEntries(readFacts().map((f) => [f.stem, f]));
  // Equatorial Guinea: Ciudad de la Paz is the capital by the decree of 3 January 2026; Malabo,
  // from which the move goes on, is still accepted
  assert.deepStrictEqual([by.sekidou['首都'], by.sekidou['首都2']], ['シウダー・デ・ラ・パス', 'マラボ']);
  // French is no longer an official language of Burkina Faso (2023), Niger (2025) or Mali (2023)
  for (const stem of ['buruki', 'nijeru', 'mari']) assert.doesNotMatch(by[stem]['言語（公用語）'], /フランス語/, stem);
  assert.strictEqual(by.nijeru['言語（公用語）'], 'ハウサ語');
});

for (const [what, edit, message] of badTables) {
  test(`the table is refused with ${what}`, () => {
    const file = fixture(edit);
    assert.throws(() => readFacts({ factsFile: file }), (err) => err instanceof FactsError && message.test(err.message));
  });
}

test('world.db holds the region tables and 全部 in ID order with the fixed columns', async () => {
  const out = path.join(tmpDir, 'world.db');
  await build({ out });
  const SQL = await initSqlJs();
  const db = new SQL.Database(fs.readFileSync(out));
  const tables = db.exec("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name")[0].values.flat();
  assert.deepStrictEqual(tables.sort(), ['NIS', 'アジア', 'アフリカ', 'アメリカ', 'オセアニア', 'ヨーロッパ', '中東', '全部', '首都の別表記'].sort());
  const forms = db.exec('SELECT 地域, ID, 首都 FROM 首都の別表記 ORDER BY ID')[0].values;
  assert.deepStrictEqual(forms, [['アメリカ', 1, 'ワシントン D.C.'], ['アメリカ', 10, 'グアテマラ・シティ']]);

  const asia = db.exec('SELECT * FROM アジア')[0];
  assert.deepStrictEqual(asia.columns, ['ID', '国名', '国名2', '首都', '首都2', '言語（公用語）', '面積', '対日面積比', '主な宗教', '建国']);
  assert.deepStrictEqual(asia.values.map((r) => r[0]), Array.from({ length: 23 }, (_, i) => i + 1));
  assert.deepStrictEqual(asia.values[0].slice(1, 5), ['日本国', '日本', '東京', 'とうきょう']);
  assert.strictEqual(asia.values[0][7], 1);

  const all = db.exec('select ID2,地域,国名,国名2,首都,首都2,言語（公用語）,面積,対日面積比,主な宗教,建国 from 全部')[0].values;
  assert.strictEqual(all.length, 197);
  const last = all[196];
  assert.deepStrictEqual(last.slice(0, 4), [12, 'NIS', 'ロシア連邦', 'ロシア']);
  // 対日面積比 is 面積 / Japan's 37.8, to three significant digits: 1710 / 37.8 = 45.238…
  assert.strictEqual(last[8], 45.2);
  const africa = all.filter((r) => r[1] === 'アフリカ').map((r) => r[0]);
  assert.deepStrictEqual(africa, Array.from({ length: 54 }, (_, i) => i + 1));
  db.close();
});

test('a failed build leaves the previous world.db untouched and no temp file', async () => {
  const out = path.join(tmpDir, 'kept', 'world.db');
  fs.mkdirSync(path.dirname(out), { recursive: true });
  fs.writeFileSync(out, 'previous database');
  const bad = fixture((l) => setCell(l, 2, 5, '日本'));
  await assert.rejects(build({ out, factsFile: bad }), FactsError);
  assert.strictEqual(fs.readFileSync(out, 'utf8'), 'previous database');
  assert.deepStrictEqual(fs.readdirSync(path.dirname(out)), ['world.db']);
});

// The further capital forms: rows that drifted from their country or repeat what is accepted.
test('the capital forms are refused when they do not fit their country', () => {
  const facts = readFacts();
  const formsFixture = (rows) => {
    const file = path.join(tmpDir, `forms-${fixtureCount++}.tsv`);
    fs.writeFileSync(file, ['region\tID\tiso3\t首都', ...rows].join('\n') + '\n');
    return file;
  };
  const refused = [
    ['アメリカ\t1\tGTM\tワシントン D.C.', /アメリカ 1 is USA, not GTM/],
    ['アメリカ\t99\tUSA\tワシントン D.C.', /no country アメリカ 99/],
    ['アメリカ\t1\tUSA\tワシントン', /already accepted for USA/],
    ['アメリカ\t1\tUSA\tﾜｼﾝﾄﾝ', /half-width katakana/],
    ['アメリカ\t1\tUSA\tワシントン D.C. ', /leading or trailing blanks/],
  ];
  for (const [row, message] of refused) {
    assert.throws(() => readCapitalForms(facts, { formsFile: formsFixture([row]) }),
      (err) => err instanceof FactsError && message.test(err.message), row);
  }
  assert.deepStrictEqual(readCapitalForms(facts, { formsFile: formsFixture(['アメリカ\t1\tUSA\tワシントン D.C.']) }),
    [{ region: 'アメリカ', ID: 1, 首都: 'ワシントン D.C.' }]);
});
