// SPDX-License-Identifier: GPL-3.0-or-later
// The colours a flag SVG declares (fill, stroke and stop-color, as attributes or in a style) and
// the ones a flag picture lacks. A colour that only an emblem's fine detail uses may blend away
// at 102 x 70; each such case is reviewed by hand and kept in colour-review.tsv with its reason,
// so that any other missing colour (a dropped star) fails. Hand-written: the SVGs of the flag
// package declare colours in these few plain forms only.
'use strict';
const fs = require('fs');
const path = require('path');
const sharp = require('sharp');

const REVIEW_FILE = path.join(__dirname, 'colour-review.tsv');
// A picture shows a colour when one of its opaque pixels is this close in every channel.
const TOLERANCE = 32;
const NAMED = { white: '#ffffff', black: '#000000', red: '#ff0000', olive: '#808000', yellow: '#ffff00', blue: '#0000ff', green: '#008000' };
const DECLARATION = /(?:\s(?:fill|stroke|stop-color)="\s*|["';]\s*(?:fill|stroke|stop-color)\s*:\s*)(#[0-9a-fA-F]{6}\b|#[0-9a-fA-F]{3}\b|[a-zA-Z]+)/g;

function canonical(colour) {
  const c = colour.toLowerCase();
  if (NAMED[c]) return NAMED[c];
  if (/^#[0-9a-f]{3}$/.test(c)) return `#${[...c.slice(1)].map((d) => d + d).join('')}`;
  return /^#[0-9a-f]{6}$/.test(c) ? c : null; // none, currentColor, url(...)
}

// Every colour the SVG text declares, as #rrggbb, in order of first use.
function declaredColours(svgText) {
  const found = new Set();
  for (const m of svgText.matchAll(DECLARATION)) {
    const c = canonical(m[1]);
    if (c) found.add(c);
  }
  return [...found];
}

// The declared colours that no opaque pixel of the picture shows.
async function missingColours(picture, colours) {
  const { data } = await sharp(picture).ensureAlpha().raw().toBuffer({ resolveWithObject: true });
  return colours.filter((c) => {
    const [r, g, b] = [1, 3, 5].map((i) => parseInt(c.slice(i, i + 2), 16));
    for (let i = 0; i < data.length; i += 4) {
      if (data[i + 3] >= 128 && Math.abs(data[i] - r) <= TOLERANCE && Math.abs(data[i + 1] - g) <= TOLERANCE &&
        Math.abs(data[i + 2] - b) <= TOLERANCE) return false;
    }
    return true;
  });
}

// iso2 -> { colours: Set, why } of the reviewed colours that may be missing from a flag.
function loadColourReview(file = REVIEW_FILE) {
  const review = new Map();
  const lines = fs.readFileSync(file, 'utf8').split('\n').filter((l) => l && !l.startsWith('#'));
  for (const line of lines.slice(1)) {
    const [iso2, colours, why] = line.split('\t');
    if (!iso2 || !colours || !why) throw new Error(`${path.basename(file)}: incomplete row "${line}"`);
    review.set(iso2, { colours: new Set(colours.split(' ').map(canonical)), why });
  }
  return review;
}

module.exports = { declaredColours, missingColours, loadColourReview, REVIEW_FILE };
