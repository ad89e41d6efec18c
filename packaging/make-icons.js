// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the large and scalable desktop icons from the drawing of the splash window's plane
// (the 48 px icon is the splash picture itself), so that the icon is the same picture at every
// size. Run from the repository after
// `npm ci` in tools/worldgen:  node packaging/make-icons.js
'use strict';
const fs = require('fs');
const path = require('path');
const worldgen = path.join(__dirname, '..', 'tools', 'worldgen');
const sharp = require(path.join(worldgen, 'node_modules', 'sharp'));
const { splashJet } = require(path.join(worldgen, 'media', 'plane-art'));

async function main() {
  const out = path.join(__dirname, 'icons');
  fs.mkdirSync(out, { recursive: true });
  const svg = splashJet();
  fs.writeFileSync(path.join(out, 'terravia.svg'), svg + '\n');
  for (const size of [256]) {
    // The drawing is rasterised at the target size, not scaled up from the 48 px picture.
    const sized = svg.replace('width="48" height="48"', `width="${size}" height="${size}"`);
    const png = await sharp(Buffer.from(sized)).png({ compressionLevel: 9 }).toBuffer();
    fs.writeFileSync(path.join(out, `terravia-${size}.png`), png);
  }
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
