// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the game's sounds and certificate into world/ and the program's
// pictures into resources/pictures/, then runs the same checks as check.js.
//
//   node tools/worldgen/media/build.js
'use strict';
const fs = require('fs');
const path = require('path');
const { buildSounds } = require('./build-sounds');
const { buildCertificate } = require('./certificate');
const { buildArtwork } = require('./artwork');
const { SCALE } = require('../twice');

const REPO = path.resolve(__dirname, '..', '..', '..');

// Japanese text (certificate, retry buttons) needs Debian's IPA fonts; without
// them the text would silently come out in some other font or as boxes.
const IPA_FONTS = [
  '/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf',
  '/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf',
];

function requireFonts() {
  const missing = IPA_FONTS.filter((f) => !fs.existsSync(f));
  if (missing.length) {
    throw new Error(`missing ${missing.join(', ')}: apt-get install fonts-ipafont-mincho fonts-ipafont-gothic`);
  }
}

async function main() {
  requireFonts();
  const world = path.join(REPO, 'world');
  const pictures = path.join(REPO, 'resources', 'pictures');
  console.log(`sounds: ${buildSounds(world).join(' ')}`);
  await buildCertificate(path.join(world, 'shou.jpg'));
  await buildCertificate(path.join(world, 'shou@2x.jpg'), SCALE);
  console.log('certificate: shou.jpg');
  console.log(`pictures: ${(await buildArtwork(pictures)).join(' ')}`);
}

main().catch((err) => {
  console.error(err.message || err);
  process.exit(1);
});
