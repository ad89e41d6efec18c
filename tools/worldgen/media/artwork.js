// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own pictures (resources/pictures/*.png): flight icons,
// retry buttons, small buttons, the answer panel background, splash and
// version-window icons and the region-passed picture.
'use strict';
const fs = require('fs');
const path = require('path');
const sharp = require('sharp');
const planes = require('./plane-art');
const icons = require('./icon-art');
const { SCALE, twiceName } = require('../twice');

// name -> [width, height, svg, max colours or null for full colour]
const PICTURES = {
  'plane_right.png': [32, 32, () => planes.plane32(planes.jetBody(), false), 16],
  'plane_left.png': [32, 32, () => planes.plane32(planes.jetBody(), true), 16],
  'plane_fire_right.png': [32, 32, () => planes.plane32(planes.burningJet(), false), 16],
  'plane_fire_left.png': [32, 32, () => planes.plane32(planes.burningJet(), true), 16],
  'retry.png': [77, 32, () => icons.pictureButton('リトライ', '#5fc45a', '#2e8a2e', '#1f5e1f'), null],
  'retry_mistakes.png': [77, 32, () => icons.pictureButton('ミスだけ', '#ffab40', '#e0701a', '#8a3e06'), null],
  'button_back.png': [20, 20, icons.backButton, null],
  'button_clear.png': [16, 16, icons.clearButton, null],
  'answer_background.png': [456, 74, icons.answerBackground, null],
  'splash_plane1.png': [48, 48, planes.splashJet, null],
  'splash_plane2.png': [48, 48, planes.splashPropPlane, null],
  'about_icon.png': [32, 32, () => icons.globe(32), null],
  'tassei_small.png': [48, 48, icons.trophy, null],
};

// `scale` 2 renders the drawing at twice the size, for the 2× picture.
async function renderPicture(width, height, svg, colours, scale = 1) {
  const img = sharp(Buffer.from(svg), scale === 1 ? {} : { density: 72 * scale })
    .resize(width * scale, height * scale, { fit: 'fill' });
  if (!colours) return img.png({ compressionLevel: 9 }).toBuffer();
  // Few-colour icons get 1-bit transparency, as such icons traditionally have:
  // left to itself the quantiser would merge the clear background with the
  // faint edge pixels into one almost-but-not-quite transparent colour.
  const { data, info } = await img.ensureAlpha().raw().toBuffer({ resolveWithObject: true });
  for (let i = 0; i < data.length; i += 4) {
    if (data[i + 3] < 128) data.fill(0, i, i + 4);
    else data[i + 3] = 255;
  }
  return sharp(data, { raw: info }).png({ palette: true, colours, dither: 0, effort: 10 }).toBuffer();
}

async function buildArtwork(outDir) {
  fs.mkdirSync(outDir, { recursive: true });
  for (const [name, [w, h, svg, colours]] of Object.entries(PICTURES)) {
    fs.writeFileSync(path.join(outDir, name), await renderPicture(w, h, svg(), colours));
    fs.writeFileSync(path.join(outDir, twiceName(name)), await renderPicture(w, h, svg(), colours, SCALE));
  }
  return Object.keys(PICTURES);
}

module.exports = { PICTURES, buildArtwork };
