// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { coverageOf } = require('./coverage');

test('a country gets all its listed capitals, and one with none is refused by name', () => {
  assert.strictEqual(coverageOf({ iso2: 'BO', iso3: 'BOL' }).capitals.length, 2);
  assert.throws(() => coverageOf({ iso2: 'ZZ', iso3: 'JPN' }), /capitals\.tsv: no capital for ZZ \(JPN\)/);
});
