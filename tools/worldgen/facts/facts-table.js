// SPDX-License-Identifier: GPL-3.0-or-later
// Reads facts/countries-ja.tsv, the hand-kept table of country facts, and checks it
// against the generator's country list (../countries.tsv).
// Every rule the game relies on is checked here; all violations are collected and
// reported together so one run shows every problem in the table.
'use strict';

const fs = require('fs');
const path = require('path');
const { REGIONS, loadCountries } = require('../countries');

const FACTS_FILE = path.join(__dirname, 'countries-ja.tsv');
const COLUMNS = ['region', 'ID', 'stem', 'iso3', '国名', '国名2', '首都', '首都2',
  '言語（公用語）', '面積', '主な宗教', '建国'];
const TEXT_FIELDS = ['国名', '国名2', '首都', '首都2', '言語（公用語）', '主な宗教', '建国'];
// The game's answer work tables hold these four as text of at most 50 characters.
const LIMITED_FIELDS = ['国名', '国名2', '首都', '首都2'];
const MAX_CHARS = 50;
const HALF_WIDTH_KATAKANA = /[\uFF61-\uFF9F]/;
const EDGE_BLANK = /^[\s\u3000]|[\s\u3000]$/;

class FactsError extends Error {
  constructor(problems) {
    super(`country facts are invalid (${problems.length} problem(s)):\n  ` + problems.join('\n  '));
    this.problems = problems;
  }
}

function roundSignificant(value, digits = 3) {
  return Number(value.toPrecision(digits));
}

function parseTsv(text, file) {
  const lines = text.replace(/^\uFEFF/, '').split(/\r?\n/);
  if (lines[lines.length - 1] === '') lines.pop();
  const header = lines.shift().split('\t');
  return { header, rows: lines.map((line, i) => ({ line: i + 2, cells: line.split('\t') })), file };
}

// Checks one row's text cells; pushes messages onto problems.
function checkTextCells(rec, where, problems) {
  for (const field of TEXT_FIELDS) {
    const v = rec[field];
    if (v === undefined || v === '') { problems.push(`${where}: ${field} is empty`); continue; }
    if (EDGE_BLANK.test(v)) problems.push(`${where}: ${field} has leading or trailing blanks: "${v}"`);
    if (HALF_WIDTH_KATAKANA.test(v)) problems.push(`${where}: ${field} contains half-width katakana: "${v}"`);
  }
  for (const field of LIMITED_FIELDS) {
    const v = rec[field] || '';
    if ([...v].length > MAX_CHARS) problems.push(`${where}: ${field} is longer than ${MAX_CHARS} characters`);
  }
}

// Returns the fact rows in table order as { region, ID, stem, iso3, 国名, ..., 面積 (number) }.
// Throws FactsError listing every violation.
function readFacts({ factsFile = FACTS_FILE } = {}) {
  const problems = [];
  const { header, rows } = parseTsv(fs.readFileSync(factsFile, 'utf8'), factsFile);
  if (header.join('\t') !== COLUMNS.join('\t')) {
    throw new FactsError([`header must be exactly: ${COLUMNS.join(' | ')}; found: ${header.join(' | ')}`]);
  }
  const countries = loadCountries();
  const facts = [];
  for (const { line, cells } of rows) {
    const where = `line ${line}`;
    if (cells.length !== COLUMNS.length) {
      problems.push(`${where}: ${cells.length} columns, expected ${COLUMNS.length}`);
      continue;
    }
    const rec = Object.fromEntries(COLUMNS.map((c, i) => [c, cells[i]]));
    checkTextCells(rec, where, problems);
    if (!/^[1-9][0-9]*$/.test(rec.ID)) problems.push(`${where}: ID "${rec.ID}" is not a positive integer`);
    const area = Number(rec['面積']);
    if (!/^[0-9]+(\.[0-9]+)?$/.test(rec['面積']) || !(area > 0)) {
      problems.push(`${where}: 面積 "${rec['面積']}" is not a positive number`);
    } else if (roundSignificant(area) !== area) {
      problems.push(`${where}: 面積 ${rec['面積']} has more than three significant digits`);
    }
    facts.push({ ...rec, ID: Number(rec.ID), 面積: area, line });
  }

  if (facts.length !== countries.length) {
    problems.push(`${facts.length} rows, expected ${countries.length}`);
  }
  // Region blocks: in the list's region order, each with its fixed size and IDs 1..N.
  let pos = 0;
  for (const region of REGIONS) {
    const block = facts.filter((f) => f.region === region.table);
    const listed = countries.filter((c) => c.region === region.key);
    if (block.length !== region.size) problems.push(`region ${region.table}: ${block.length} rows, expected ${region.size}`);
    block.forEach((f, i) => {
      const where = `line ${f.line} (${region.table} ${f.ID})`;
      if (facts[pos + i] !== f) problems.push(`${where}: row is out of region order`);
      if (f.ID !== i + 1) problems.push(`${where}: ID should be ${i + 1} (IDs run 1..N in row order)`);
      const c = listed[i];
      if (c && (f.stem !== c.stem || f.iso3 !== c.iso3)) {
        problems.push(`${where}: stem/iso3 ${f.stem}/${f.iso3} differ from country list entry ${i}: ${c.stem}/${c.iso3}`);
      }
      if (c) f.iso2 = c.iso2;
    });
    pos += block.length;
  }
  const known = new Set(REGIONS.map((r) => r.table));
  for (const f of facts) if (!known.has(f.region)) problems.push(`line ${f.line}: unknown region "${f.region}"`);

  const seen = new Map();
  for (const f of facts) {
    const other = seen.get(f['国名2']);
    if (other) problems.push(`line ${f.line}: 国名2 "${f['国名2']}" repeats line ${other.line}`);
    else seen.set(f['国名2'], f);
  }
  if (!facts.some((f) => f.iso3 === 'JPN')) problems.push('Japan (JPN) is missing: 対日面積比 cannot be computed');

  if (problems.length) throw new FactsError(problems);
  return facts;
}

module.exports = { readFacts, roundSignificant, FactsError, FACTS_FILE };
