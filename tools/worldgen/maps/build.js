// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Generates the map pictures, world/markers.tsv and world/detail/*.gif, plus previews.
// Run from tools/worldgen: node maps/build.js
const fs = require('fs');
const path = require('path');
const { buildMaps } = require('./build-maps');

const root = path.resolve(__dirname, '..', '..', '..');
const worldDir = path.join(root, 'world');
const previewDir = path.join(root, 'tools', 'worldgen', 'preview');

async function main() {
  for (const dir of [worldDir, path.join(worldDir, 'detail'), previewDir]) fs.mkdirSync(dir, { recursive: true });
  const only = process.argv.slice(2);
  if (!only.length || only.includes('maps')) {
    const report = await buildMaps({ worldDir, previewDir });
    for (const r of report) console.log(JSON.stringify(r));
  }
  if (!only.length || only.includes('details')) {
    const { buildDetails } = require('./build-details');
    await buildDetails({ worldDir, previewDir });
  }
}

main().catch((err) => { console.error(err); process.exit(1); });
