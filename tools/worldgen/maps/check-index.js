// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Checks the pictures of country numbers beside the maps (maps/index-pictures.js): each is a
// lossless one-channel PNG of its picture's size holding only the numbers of the countries that
// picture marks, grey land, and click targets of those countries; a click on the pixel under
// every marker's centre finds the marker's country; and the numbers and the picture agree on
// what is a country of the region, what is other land and what is sea: away from outlines
// (where both pictures blend or round differently), a numbered pixel shows neither sea nor
// other land (coasts full of islands blend the country's colour with its outline and the sea),
// a pixel of grey land shows neither sea nor the country colour, and a pixel of sea shows
// neither land. Away from outlines means with the same value all around within EDGE pixels; the
// click targets (index-pictures.js) lie over sea and grey land by design and are left out.
const fs = require('fs');
const path = require('path');
const sharp = require('sharp');
const { REGIONS } = require('./regions');
const { regionOf, loadCountries } = require('../countries');
const { DETAILS } = require('./details');
const { COLOURS } = require('./render');
const { TW } = require('./layout');
const {
  indexFileFor, markerCentrePixel, GREY_LAND, TARGET_OVER_SEA, TARGET_OVER_GREY, SMALL_COUNTRY_PIXELS, countryOfValue,
} = require('./index-pictures');

const EDGE = 2;

const hex = (c) => [1, 3, 5].map((i) => parseInt(c.slice(i, i + 2), 16));
const near = (px, c, tol) => px.every((v, i) => Math.abs(v - c[i]) <= tol);

async function readIndex(worldDir, file, fail) {
  const full = path.join(worldDir, file);
  if (!fs.existsSync(full)) { fail(`${file}: missing`); return null; }
  const meta = await sharp(full).metadata();
  if (meta.format !== 'png') { fail(`${file}: not a PNG (${meta.format})`); return null; }
  if (meta.channels !== 1 || meta.depth !== 'uchar') { fail(`${file}: not 8-bit grey (${meta.channels} channels, ${meta.depth})`); return null; }
  const { data, info } = await sharp(full).extractChannel(0).raw().toBuffer({ resolveWithObject: true });
  return { data, width: info.width, height: info.height };
}

// The picture beside an index, or null when it is missing (reported by the picture checks).
async function readPicture(worldDir, file) {
  if (!fs.existsSync(path.join(worldDir, file))) return null;
  const { data, info } = await sharp(path.join(worldDir, file)).removeAlpha().raw().toBuffer({ resolveWithObject: true });
  return { data, width: info.width, height: info.height };
}

// Compares one index with its picture; `numbers` are the values it may hold, `fill` the colour
// of the countries they stand for.
function compare(file, index, picture, numbers, fill, fail) {
  if (!picture) return;
  const sea = hex(COLOURS.sea), land = hex(COLOURS.land);
  if (index.width !== picture.width || index.height !== picture.height) {
    fail(`${file}: ${index.width}x${index.height}, its picture is ${picture.width}x${picture.height}`);
    return;
  }
  const allowed = new Set([0, GREY_LAND, ...numbers, ...numbers.map((n) => TARGET_OVER_SEA + n),
    ...numbers.map((n) => TARGET_OVER_GREY + n)]);
  const strange = new Set();
  let numberedElsewhere = 0, countryUnnumbered = 0, firstNumbered = null, firstUnnumbered = null;
  let greyElsewhere = 0, seaElsewhere = 0, firstGrey = null, firstSea = null;
  const { data, width, height } = index;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const v = data[y * width + x];
      if (!allowed.has(v)) strange.add(v);
      const target = v !== GREY_LAND && v >= TARGET_OVER_SEA;
      let uniform = x >= EDGE && y >= EDGE && x < width - EDGE && y < height - EDGE && !target;
      for (let dy = -EDGE; uniform && dy <= EDGE; dy++) for (let dx = -EDGE; uniform && dx <= EDGE; dx++) uniform = data[(y + dy) * width + x + dx] === v;
      if (!uniform) continue;
      const o = (y * width + x) * 3;
      const px = [picture.data[o], picture.data[o + 1], picture.data[o + 2]];
      if (v === GREY_LAND) {
        if ((near(px, sea, 30) || near(px, fill, 24)) && !greyElsewhere++) firstGrey = [x, y];
        continue;
      }
      if (v && (near(px, sea, 30) || near(px, land, 24)) && !numberedElsewhere++) firstNumbered = [x, y];
      if (!v && near(px, fill, 24) && !countryUnnumbered++) firstUnnumbered = [x, y];
      if (!v && near(px, land, 24) && !seaElsewhere++) firstSea = [x, y];
    }
  }
  if (strange.size) fail(`${file}: numbers of no country of its picture: ${[...strange].sort((a, b) => a - b).join(', ')}`);
  if (numberedElsewhere) fail(`${file}: ${numberedElsewhere} numbered pixels where the picture shows sea or other land, first at ${firstNumbered}`);
  if (countryUnnumbered) fail(`${file}: ${countryUnnumbered} pixels of a country of the region without a number, first at ${firstUnnumbered}`);
  if (greyElsewhere) fail(`${file}: ${greyElsewhere} pixels of grey land where the picture shows sea or a country of the region, first at ${firstGrey}`);
  if (seaElsewhere) fail(`${file}: ${seaElsewhere} pixels of sea where the picture shows land, first at ${firstSea}`);
}

function ownPixels(index, number) {
  let n = 0;
  for (const v of index.data) if (v === number) n++;
  return n;
}

// Whether the country of a marker has pixels of its own inside the marker's rectangle.
function drawnInside(index, m) {
  const [x0, y0] = [Math.floor(m.left / TW), Math.floor(m.top / TW)];
  const [x1, y1] = [Math.ceil((m.left + m.w) / TW), Math.ceil((m.top + m.h) / TW)];
  for (let y = Math.max(0, y0); y < Math.min(index.height, y1); y++) {
    for (let x = Math.max(0, x0); x < Math.min(index.width, x1); x++) if (index.data[y * index.width + x] === m.number) return true;
  }
  return false;
}

async function checkIndexPictures(worldDir, rows, fail) {
  const countries = loadCountries();
  for (const region of REGIONS) {
    const table = regionOf(region.key).table;
    for (const panel of region.panels) {
      const file = indexFileFor(panel.file);
      const index = await readIndex(worldDir, file, fail);
      if (!index) continue;
      // the marker rows of this panel whose country is listed (any other is reported by the
      // marker check)
      const markers = rows.filter((r) => r.region === table && r.panel === panel.name)
        .filter((r) => countries.some((c) => c.region === region.key && c.index === r.index))
        .map((r) => ({ ...r, number: r.index + 1, centre: markerCentrePixel(r) }));
      for (const m of markers) {
        const [x, y] = m.centre;
        const v = x < index.width && y < index.height ? index.data[y * index.width + x] : undefined;
        // A microstate (fewer than SMALL_COUNTRY_PIXELS pixels) may have its marker centre on
        // its neighbour (index-pictures.js): then its own pixels lie inside its marker.
        const crowded = v > 0 && v < TARGET_OVER_SEA && ownPixels(index, m.number) < SMALL_COUNTRY_PIXELS && drawnInside(index, m);
        if (countryOfValue(v) !== m.number && !crowded) fail(`${file}: under the marker centre of ${m.region} ${m.index} ${m.stem} (${x}, ${y}) the number ${v}, expected ${m.number}`);
      }
      const numbers = countries.filter((c) => c.region === region.key).map((c) => c.index + 1);
      compare(file, index, await readPicture(worldDir, panel.file), numbers, hex(COLOURS.region), fail);
    }
  }
  for (const d of DETAILS) {
    const file = path.join('detail', indexFileFor(d.file));
    const index = await readIndex(worldDir, file, fail);
    if (!index) continue;
    compare(file, index, await readPicture(worldDir, path.join('detail', d.file)), [d.index + 1], hex(COLOURS.highlight), fail);
    if (!index.data.includes(d.index + 1)) fail(`${file}: its country ${d.region} ${d.index} has no pixel`);
  }
}

module.exports = { checkIndexPictures };
