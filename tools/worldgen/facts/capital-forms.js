// SPDX-License-Identifier: GPL-3.0-or-later
// Reads facts/capital-forms-ja.tsv: further forms of a capital in common use, which the game
// accepts as it accepts 首都2 (a country record has room for two). Each row names its country
// by region, ID and iso3, and is checked against the facts table, so that a row that drifted
// from its country stops the build.
'use strict';

const fs = require('fs');
const path = require('path');
const { FactsError } = require('./facts-table');

const FORMS_FILE = path.join(__dirname, 'capital-forms-ja.tsv');
const COLUMNS = ['region', 'ID', 'iso3', '首都'];
const MAX_CHARS = 50;
const HALF_WIDTH_KATAKANA = /[\uFF61-\uFF9F]/;
const EDGE_BLANK = /^[\s\u3000]|[\s\u3000]$/;

// Returns [{ region, ID, 首都 }] in file order. Throws FactsError listing every violation.
function readCapitalForms(facts, { formsFile = FORMS_FILE } = {}) {
  const lines = fs.readFileSync(formsFile, 'utf8').replace(/^\uFEFF/, '').split(/\r?\n/);
  if (lines[lines.length - 1] === '') lines.pop();
  const header = lines.shift();
  if (header !== COLUMNS.join('\t')) {
    throw new FactsError([`${path.basename(formsFile)}: header must be exactly: ${COLUMNS.join(' | ')}`]);
  }
  const problems = [];
  const forms = [];
  const seen = new Set();
  lines.forEach((line, i) => {
    const where = `${path.basename(formsFile)} line ${i + 2}`;
    const cells = line.split('\t');
    if (cells.length !== COLUMNS.length) {
      problems.push(`${where}: ${cells.length} columns, expected ${COLUMNS.length}`);
      return;
    }
    const [region, id, iso3, form] = cells;
    const country = facts.find((f) => f.region === region && String(f.ID) === id);
    if (!country) { problems.push(`${where}: no country ${region} ${id}`); return; }
    if (country.iso3 !== iso3) problems.push(`${where}: ${region} ${id} is ${country.iso3}, not ${iso3}`);
    if (form === '') problems.push(`${where}: 首都 is empty`);
    if (EDGE_BLANK.test(form)) problems.push(`${where}: 首都 has leading or trailing blanks: "${form}"`);
    if (HALF_WIDTH_KATAKANA.test(form)) problems.push(`${where}: 首都 contains half-width katakana: "${form}"`);
    if ([...form].length > MAX_CHARS) problems.push(`${where}: 首都 is longer than ${MAX_CHARS} characters`);
    const key = `${region}\t${id}\t${form}`;
    if (form === country['首都'] || form === country['首都2'] || seen.has(key)) {
      problems.push(`${where}: "${form}" is already accepted for ${iso3}`);
    }
    seen.add(key);
    forms.push({ region, ID: Number(id), 首都: form });
  });
  if (problems.length) throw new FactsError(problems);
  return forms;
}

module.exports = { readCapitalForms, FORMS_FILE };
