// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Pictures of country numbers beside the map pictures: for every region map, the island inset
// and every detail map, a greyscale PNG of the same size whose pixel holds the number (marker
// index + 1) of the region's country drawn there, and 0 where the picture shows sea, land of no
// country of the region, or a frame's sea. The game finds the country under a click with it.
//
// Each country is drawn with the very layers of the map (render.js mapLayers: the same features,
// the finer outlines of small states, the dots of tiny islands, the framed boxes), in its own
// grey and without anti-aliasing, so a pixel holds one country or none. A country drawn in
// fewer than SMALL_COUNTRY_PIXELS pixels (a microstate) or whose marker stands off its drawn
// land (an atoll state, whose marker lies among its islands) also gets a click target: the disc
// of TARGET_RADIUS pixels around its marker's centre, over whatever lies there, so that a click
// where its marker stands finds it. On a detail map, a country drawn in fewer than
// SMALL_COUNTRY_PIXELS pixels gets a larger disc, of DETAIL_TARGET_RADIUS, at the centre of what
// is numbered there (the country and the ring drawn round it), inside that ring.
const sharp = require('sharp');
const { COLOURS, mapLayers, frameSvg } = require('./render');
const { frameProjection } = require('./frames');

const { TW } = require('./layout');

const SMALL_COUNTRY_PIXELS = 30;
const TARGET_RADIUS = 2;
const DETAIL_TARGET_RADIUS = 4;

const grey = (v) => `rgb(${v},${v},${v})`;

// The pixel of a marker's centre, as the game reads a click: twips to pixels, rounded down.
function markerCentrePixel({ left, top, w, h }) {
  return [Math.floor((left + w / 2) / TW), Math.floor((top + h / 2) / TW)];
}

// The pixels of a click target around a centre pixel.
function targetPixels([cx, cy], radius = TARGET_RADIUS) {
  const out = [];
  for (let dy = -radius; dy <= radius; dy++) {
    for (let dx = -radius; dx <= radius; dx++) if (dx * dx + dy * dy <= radius * radius) out.push([cx + dx, cy + dy]);
  }
  return out;
}

// The centre pixel of the box around every pixel that holds `number`, or null for none.
function numberedCentre({ data, width }, number) {
  let x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
  data.forEach((v, i) => {
    if (v !== number) return;
    const x = i % width, y = Math.floor(i / width);
    x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
  });
  return x1 < 0 ? null : [Math.floor((x0 + x1) / 2), Math.floor((y0 + y1) / 2)];
}

function paint({ data, width, height }, pixels, number) {
  for (const [x, y] of pixels) if (x >= 0 && y >= 0 && x < width && y < height) data[y * width + x] = number;
}

// "asia.jpg" → "asia_index.png", as the game looks for it beside the picture.
function indexFileFor(pictureFile) {
  return pictureFile.replace(/\.[^./\\]+$/, '') + '_index.png';
}

// The elements of an SVG fragment (self-closing elements only) drawn in `colour`.
function drawnIn(fragment, colour) {
  return fragment.split('/>').filter((e) => e.includes(`"${colour}"`)).map((e) => `${e}/>`).join('');
}

// The shapes of one country as the map draws them, filled in its number's grey. Without their
// outlines: drawn without anti-aliasing, a pen stroke would fill the narrow bays and fjords
// that the map shows as sea.
function unstroked(fragment, g) {
  return drawnIn(fragment, g).split(`stroke="${g}"`).join('stroke="none"');
}

function countryLayers(proj, clipBox, iso3, number, opts = {}) {
  const g = grey(number);
  return unstroked(mapLayers(proj, clipBox, { ...opts, marked: [iso3], markColour: g, markBorder: g }), g);
}

async function renderIndex(width, height, body) {
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}" shape-rendering="crispEdges">` +
    `<rect width="${width}" height="${height}" fill="#000"/>${body}</svg>`;
  const { data, info } = await sharp(Buffer.from(svg)).flatten({ background: '#000' }).extractChannel(0).raw()
    .toBuffer({ resolveWithObject: true });
  return { data, width: info.width, height: info.height };
}

async function saveIndex({ data, width, height }, file) {
  await sharp(data, { raw: { width, height, channels: 1 } }).toColourspace('b-w').png({ compressionLevel: 9 }).toFile(file);
}

// Gives every small country, and every country whose marker stands off its land, a click
// target around its marker's centre.
function addClickTargets(index, markers) {
  const { data, width } = index;
  const count = new Map();
  for (const v of data) count.set(v, (count.get(v) || 0) + 1);
  for (const m of markers) {
    const number = m.country.index + 1;
    const [cx, cy] = markerCentrePixel(m);
    const onLand = data[cy * width + cx] === number;
    if (onLand && (count.get(number) || 0) >= SMALL_COUNTRY_PIXELS) continue;
    paint(index, targetPixels([cx, cy]), number);
  }
}

// A region map or the inset: `countries` are the region's (all of them, as the map marks them),
// `frames` the panel's framed boxes by marker index.
// `markers` are the panel's markers as laid out ({ left, top, w, h, country }).
async function writeMapIndex({ proj, width, height, countries, frames, markers, file }) {
  const clip = [[-2, -2], [width + 2, height + 2]];
  let body = countries.map((c) => countryLayers(proj, clip, c.iso3, c.index + 1)).join('');
  for (const frame of Object.values(frames || {})) {
    const [x, y, w, h] = frame.box;
    body += `<rect x="${x}" y="${y}" width="${w}" height="${h}" fill="#000"/>`;
    for (const c of countries) {
      const g = grey(c.index + 1);
      body += unstroked(frameSvg(frame, frameProjection(frame), { marked: [c.iso3], markColour: g, markBorder: g }), g);
    }
  }
  const index = await renderIndex(width, height, body);
  addClickTargets(index, markers);
  await saveIndex(index, file);
}

// A detail map: its one country, with the thick outline and the ring that a tiny country gets
// (`extra` as the map draws it): the ring is drawn in the country's colour and marks it.
async function writeDetailIndex({ proj, width, height, country, extra, file }) {
  const number = country.index + 1;
  const g = grey(number);
  const clip = [[-2, -2], [width + 2, height + 2]];
  const shapes = countryLayers(proj, clip, country.iso3, number, { borderWidth: 0.8, resolution: '10m' });
  const own = (await renderIndex(width, height, shapes)).data.filter((v) => v === number).length;
  const index = await renderIndex(width, height, shapes + drawnIn((extra || '').split(COLOURS.highlight).join(g), g));
  if (own < SMALL_COUNTRY_PIXELS) paint(index, targetPixels(numberedCentre(index, number), DETAIL_TARGET_RADIUS), number);
  await saveIndex(index, file);
}

module.exports = {
  indexFileFor, writeMapIndex, writeDetailIndex, markerCentrePixel, targetPixels, numberedCentre, DETAIL_TARGET_RADIUS,
};
