// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Checks the pictures of country numbers beside the maps (maps/index-pictures.js): each is a
// lossless one-channel PNG of its picture's size holding only the numbers of the countries that
// picture marks; the pixel under every marker's centre holds the marker's country; and the
// numbers and the picture agree on what is a country of the region: away from outlines (where
// both pictures blend or round differently), a numbered pixel shows neither sea nor other land
// (coasts full of islands blend the country's colour with its outline and the sea), and a pixel
// of none does not show the country colour. Away from outlines means with the same number all
// around within EDGE pixels; the click targets around markers (index-pictures.js) lie over sea
// and neighbours by design and are left out.
const fs = require('fs');
const path = require('path');
const sharp = require('sharp');
const { REGIONS } = require('./regions');
const { regionOf, loadCountries } = require('../countries');
const { DETAILS } = require('./details');
const { COLOURS } = require('./render');
const { indexFileFor, markerCentrePixel, targetPixels, numberedCentre, DETAIL_TARGET_RADIUS } = require('./index-pictures');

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
// of the countries they stand for. `targets` are the pixels (as "x,y") of click targets, left
// out of the comparison.
function compare(file, index, picture, numbers, fill, fail, targets = new Set()) {
  if (!picture) return;
  const sea = hex(COLOURS.sea), land = hex(COLOURS.land);
  if (index.width !== picture.width || index.height !== picture.height) {
    fail(`${file}: ${index.width}x${index.height}, its picture is ${picture.width}x${picture.height}`);
    return;
  }
  const allowed = new Set([0, ...numbers]);
  const strange = new Set();
  let numberedElsewhere = 0, countryUnnumbered = 0, firstNumbered = null, firstUnnumbered = null;
  const { data, width, height } = index;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const v = data[y * width + x];
      if (!allowed.has(v)) strange.add(v);
      let uniform = x >= EDGE && y >= EDGE && x < width - EDGE && y < height - EDGE && !targets.has(`${x},${y}`);
      for (let dy = -EDGE; uniform && dy <= EDGE; dy++) for (let dx = -EDGE; uniform && dx <= EDGE; dx++) uniform = data[(y + dy) * width + x + dx] === v;
      if (!uniform) continue;
      const o = (y * width + x) * 3;
      const px = [picture.data[o], picture.data[o + 1], picture.data[o + 2]];
      if (v && (near(px, sea, 30) || near(px, land, 24)) && !numberedElsewhere++) firstNumbered = [x, y];
      if (!v && near(px, fill, 24) && !countryUnnumbered++) firstUnnumbered = [x, y];
    }
  }
  if (strange.size) fail(`${file}: numbers of no country of its picture: ${[...strange].sort((a, b) => a - b).join(', ')}`);
  if (numberedElsewhere) fail(`${file}: ${numberedElsewhere} numbered pixels where the picture shows sea or other land, first at ${firstNumbered}`);
  if (countryUnnumbered) fail(`${file}: ${countryUnnumbered} pixels of a country of the region without a number, first at ${firstUnnumbered}`);
}

// The click targets a panel's index may hold: the disc around a marker's centre where all of it
// holds the marker's country (where the country itself fills it, leaving it out loses little).
function clickTargets(index, markers) {
  const out = new Set();
  const at = ([x, y]) => (x >= 0 && y >= 0 && x < index.width && y < index.height ? index.data[y * index.width + x] : -1);
  for (const m of markers) {
    const disc = targetPixels(m.centre);
    if (disc.every((p) => at(p) === m.number)) for (const [x, y] of disc) out.add(`${x},${y}`);
  }
  return out;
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
        if (v !== m.number) fail(`${file}: under the marker centre of ${m.region} ${m.index} ${m.stem} (${x}, ${y}) the number ${v}, expected ${m.number}`);
      }
      const numbers = countries.filter((c) => c.region === region.key).map((c) => c.index + 1);
      compare(file, index, await readPicture(worldDir, panel.file), numbers, hex(COLOURS.region), fail,
        clickTargets(index, markers));
    }
  }
  for (const d of DETAILS) {
    const file = path.join('detail', indexFileFor(d.file));
    const index = await readIndex(worldDir, file, fail);
    if (!index) continue;
    // a tiny country's target: the disc at the centre of what is numbered, where all of it is
    const centre = numberedCentre(index, d.index + 1);
    const disc = centre ? targetPixels(centre, DETAIL_TARGET_RADIUS) : [];
    const target = disc.every(([x, y]) => index.data[y * index.width + x] === d.index + 1) ? disc : [];
    compare(file, index, await readPicture(worldDir, path.join('detail', d.file)), [d.index + 1], hex(COLOURS.highlight), fail,
      new Set(target.map(([x, y]) => `${x},${y}`)));
    if (!index.data.includes(d.index + 1)) fail(`${file}: its country ${d.region} ${d.index} has no pixel`);
  }
}

module.exports = { checkIndexPictures };
