// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Pictures of country numbers beside the map pictures: for every region map, the island inset
// and every detail map, a greyscale PNG of the same size whose pixel holds the number (marker
// index + 1) of the region's country drawn there, 0 where the picture shows sea (a frame's sea
// too) and GREY_LAND where it shows land of no country of the region. The game finds the country
// under a click with it, and tells the learner who clicked beside every country which of the two
// was clicked.
//
// Each country is drawn with the very layers of the map (render.js mapLayers: the same features,
// the finer outlines of small states, the dots of tiny islands, the framed boxes), in its own
// grey and without anti-aliasing, so a pixel holds one country or none. A country drawn in
// fewer than SMALL_COUNTRY_PIXELS pixels (a microstate) or whose marker stands off its drawn
// land (an atoll state, whose marker lies among its islands) also gets a click target: the disc
// of TARGET_RADIUS pixels around its marker's centre, so that a click where its marker stands
// finds it. On a detail map, a country drawn in fewer than SMALL_COUNTRY_PIXELS pixels gets a
// larger disc, of DETAIL_TARGET_RADIUS, at the centre of what is numbered there (the country and
// the ring drawn round it), inside that ring. A target covers only sea and grey land, never
// another country's land (a click there must find the country drawn there), and keeps what it
// covers: TARGET_OVER_SEA + number over sea, TARGET_OVER_GREY + number over grey land.
const sharp = require('sharp');
const { COLOURS, mapLayers, frameSvg } = require('./render');
const { frameProjection } = require('./frames');

const { TW } = require('./layout');

const SMALL_COUNTRY_PIXELS = 30;
const TARGET_RADIUS = 2;
const DETAIL_TARGET_RADIUS = 4;
// The values beside the country numbers (1 to 63): the game reads them (rules/country_index.h).
const GREY_LAND = 255;
const TARGET_OVER_SEA = 64;
const TARGET_OVER_GREY = 128;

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

// Makes a click target of `number` of the pixels that show sea or grey land.
function paint({ data, width, height }, pixels, number) {
  for (const [x, y] of pixels) {
    if (x < 0 || y < 0 || x >= width || y >= height) continue;
    const i = y * width + x;
    if (data[i] === 0) data[i] = TARGET_OVER_SEA + number;
    else if (data[i] === GREY_LAND) data[i] = TARGET_OVER_GREY + number;
  }
}

// The country a click on a value finds, 0 for none.
function countryOfValue(v) {
  if (v === GREY_LAND) return 0;
  if (v >= TARGET_OVER_GREY) return v - TARGET_OVER_GREY;
  if (v >= TARGET_OVER_SEA) return v - TARGET_OVER_SEA;
  return v;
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

// All land as the map draws it (no country marked), in GREY_LAND: what the countries drawn
// over it leave is land of no country of the region.
function greyLand(layers) {
  const g = grey(GREY_LAND);
  return layers.split(`fill="${COLOURS.land}"`).join(`fill="${g}"`).split(`stroke="${COLOURS.border}"`).join('stroke="none"');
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
function addClickTargets(index, markers, file) {
  const { data, width } = index;
  const count = new Map();
  for (const v of data) count.set(v, (count.get(v) || 0) + 1);
  for (const m of markers) {
    const number = m.country.index + 1;
    const [cx, cy] = markerCentrePixel(m);
    const onLand = data[cy * width + cx] === number;
    // A target covers no neighbour: where a microstate's marker centre lies on its neighbour's
    // land (drawn smaller than a pixel, it is crowded there), the click finds the neighbour, and
    // the microstate is found on its own pixels or its detail map.
    if (!onLand && ![0, GREY_LAND].includes(data[cy * width + cx])) {
      console.log(`${file}: the marker centre of ${m.country.stem} (${cx}, ${cy}) lies on the land of number ${data[cy * width + cx]}`);
    }
    if (onLand && (count.get(number) || 0) >= SMALL_COUNTRY_PIXELS) continue;
    paint(index, targetPixels([cx, cy]), number);
  }
}

// A region map or the inset: `countries` are the region's (all of them, as the map marks them),
// `frames` the panel's framed boxes by marker index.
// `markers` are the panel's markers as laid out ({ left, top, w, h, country }).
async function writeMapIndex({ proj, width, height, countries, frames, markers, file }) {
  const clip = [[-2, -2], [width + 2, height + 2]];
  let body = greyLand(mapLayers(proj, clip, { marked: [] }));
  body += countries.map((c) => countryLayers(proj, clip, c.iso3, c.index + 1)).join('');
  for (const frame of Object.values(frames || {})) {
    const [x, y, w, h] = frame.box;
    body += `<rect x="${x}" y="${y}" width="${w}" height="${h}" fill="#000"/>`;
    // the land of the framed box as frameSvg draws it, without its sea and frame
    body += greyLand(mapLayers(frameProjection(frame), [[x, y], [x + w, y + h]], { marked: [], resolution: '10m', dotRadius: 1.3 }));
    for (const c of countries) {
      const g = grey(c.index + 1);
      body += unstroked(frameSvg(frame, frameProjection(frame), { marked: [c.iso3], markColour: g, markBorder: g }), g);
    }
  }
  const index = await renderIndex(width, height, body);
  addClickTargets(index, markers, file);
  await saveIndex(index, file);
}

// A detail map: its one country, with the thick outline and the ring that a tiny country gets
// (`extra` as the map draws it): the ring is drawn in the country's colour and marks it.
async function writeDetailIndex({ proj, width, height, country, extra, file }) {
  const number = country.index + 1;
  const g = grey(number);
  const clip = [[-2, -2], [width + 2, height + 2]];
  const land = greyLand(mapLayers(proj, clip, { marked: [], borderWidth: 0.8, resolution: '10m' }));
  const shapes = countryLayers(proj, clip, country.iso3, number, { borderWidth: 0.8, resolution: '10m' });
  const own = (await renderIndex(width, height, shapes)).data.filter((v) => v === number).length;
  const index = await renderIndex(width, height, land + shapes + drawnIn((extra || '').split(COLOURS.highlight).join(g), g));
  if (own < SMALL_COUNTRY_PIXELS) paint(index, targetPixels(numberedCentre(index, number), DETAIL_TARGET_RADIUS), number);
  await saveIndex(index, file);
}

module.exports = {
  indexFileFor, writeMapIndex, writeDetailIndex, markerCentrePixel, targetPixels, numberedCentre, DETAIL_TARGET_RADIUS,
  GREY_LAND, TARGET_OVER_SEA, TARGET_OVER_GREY, SMALL_COUNTRY_PIXELS, countryOfValue,
};
