// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the flag GIFs of a world folder (default: the repository's world/) against their SVGs.
// Exits 1 and lists every problem. Run from tools/worldgen: node flags/check.js [world folder]
'use strict';
const path = require('path');
const { loadCatalogue, flagSvg } = require('./catalogue');
const { verifyFlags } = require('./verify-flags');

const worldDir = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', '..', 'world'));

verifyFlags(worldDir, loadCatalogue(), (e) => flagSvg(e.iso2)).then((problems) => {
  if (problems.length) {
    console.error(`flag check FAILED (${problems.length}):\n  ${problems.join('\n  ')}`);
    process.exit(1);
  }
  console.log('flag check passed: 197 flags');
}).catch((err) => {
  console.error(err);
  process.exit(1);
});
