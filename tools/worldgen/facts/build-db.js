// SPDX-License-Identifier: GPL-3.0-or-later
// Builds world/world.db, the country database the game reads, from facts/countries-ja.tsv and
// the further capital forms of facts/capital-forms-ja.tsv (table 首都の別表記).
// The table is validated first (facts-table.js); any problem stops the build before the
// database is touched. The file is written beside the target and renamed into place, so a
// failed run leaves the previous world.db as it was.
//
// Usage (from tools/worldgen): node facts/build-db.js [output path]
'use strict';

const fs = require('fs');
const path = require('path');
const initSqlJs = require('sql.js');
const { readFacts, roundSignificant } = require('./facts-table');
const { readCapitalForms } = require('./capital-forms');
const { REGIONS } = require('../countries');

const DEFAULT_OUT = path.resolve(__dirname, '..', '..', '..', 'world', 'world.db');

// Column order is part of the contract with the game: it reads ID by position.
const FACT_COLUMNS = [
  ['国名', 'TEXT'], ['国名2', 'TEXT'], ['首都', 'TEXT'], ['首都2', 'TEXT'],
  ['言語（公用語）', 'TEXT'], ['面積', 'REAL'], ['対日面積比', 'REAL'],
  ['主な宗教', 'TEXT'], ['建国', 'TEXT'],
];

const q = (name) => `"${name.replace(/"/g, '""')}"`;

function createTable(db, name, leading) {
  const cols = [...leading, ...FACT_COLUMNS].map(([n, t]) => `${q(n)} ${t}`).join(', ');
  db.run(`CREATE TABLE ${q(name)} (${cols})`);
}

function insertRows(db, table, names, rows) {
  const stmt = db.prepare(`INSERT INTO ${q(table)} (${names.map(q).join(', ')}) VALUES (${names.map(() => '?').join(', ')})`);
  for (const row of rows) stmt.run(names.map((n) => row[n]));
  stmt.free();
}

// Table of the further accepted capital forms; the game reads it by region table and ID.
const CAPITAL_FORMS_TABLE = '首都の別表記';

async function buildDatabase(facts, capitalForms = []) {
  const japanArea = facts.find((f) => f.iso3 === 'JPN')['面積'];
  const rows = facts.map((f) => ({ ...f, 対日面積比: roundSignificant(f['面積'] / japanArea) }));
  const factNames = FACT_COLUMNS.map(([n]) => n);

  const SQL = await initSqlJs();
  const db = new SQL.Database();
  db.run('BEGIN');
  for (const region of REGIONS) {
    createTable(db, region.table, [['ID', 'INTEGER']]);
    insertRows(db, region.table, ['ID', ...factNames], rows.filter((r) => r.region === region.table));
  }
  createTable(db, '全部', [['ID2', 'INTEGER'], ['地域', 'TEXT']]);
  // Rows arrive in region order and ID order (checked by readFacts).
  insertRows(db, '全部', ['ID2', '地域', ...factNames], rows.map((r) => ({ ...r, ID2: r.ID, 地域: r.region })));
  db.run(`CREATE TABLE ${q(CAPITAL_FORMS_TABLE)} ("地域" TEXT, "ID" INTEGER, "首都" TEXT)`);
  insertRows(db, CAPITAL_FORMS_TABLE, ['地域', 'ID', '首都'], capitalForms.map((f) => ({ ...f, 地域: f.region })));
  db.run('COMMIT');
  const bytes = db.export();
  db.close();
  return bytes;
}

function writeAtomically(file, bytes) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  const tmp = `${file}.tmp-${process.pid}`;
  try {
    const fd = fs.openSync(tmp, 'w');
    try {
      fs.writeSync(fd, bytes);
      fs.fsyncSync(fd);
    } finally {
      fs.closeSync(fd);
    }
    fs.renameSync(tmp, file);
  } catch (err) {
    fs.rmSync(tmp, { force: true });
    throw err;
  }
}

// Validates the table, builds the database in memory and only then replaces `out`.
async function build({ out = DEFAULT_OUT, factsFile, formsFile } = {}) {
  const facts = readFacts({ factsFile });
  const capitalForms = readCapitalForms(facts, { formsFile });
  writeAtomically(out, await buildDatabase(facts, capitalForms));
  return facts;
}

async function main() {
  const out = path.resolve(process.argv[2] || DEFAULT_OUT);
  const facts = await build({ out });
  console.log(`wrote ${out}: ${facts.length} countries in ${REGIONS.length} region tables and 全部`);
}

if (require.main === module) {
  main().catch((err) => {
    console.error(`build-db: ${err.message}`);
    process.exit(1);
  });
}

module.exports = { build, buildDatabase, writeAtomically, CAPITAL_FORMS_TABLE };
