// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Detail maps (GIF): one small country in a strong colour among grey neighbours, plus a
// contact sheet of all of them for maintainers.
const path = require('path');
const d3 = require('d3-geo');
const sharp = require('sharp');
const { DETAILS } = require('./details');
const { countryPolygons } = require('./geodata');
const { loadCountries } = require('../countries');
const { COLOURS, mapSvg, writeGif } = require('./render');
const { SCALE, twiceName } = require('../twice');
const { indexFileFor, writeDetailIndex } = require('./index-pictures');

// Lon/lat box the detail map must show.
function viewBox(polys, { pad = 0.15, span = 0, cluster }) {
  const byArea = polys.map((p) => ({ p, a: d3.geoArea({ type: 'Polygon', coordinates: p }) })).sort((x, y) => y.a - x.a);
  const centre = d3.geoCentroid({ type: 'Polygon', coordinates: byArea[0].p });
  const kept = cluster === undefined ? polys : polys.filter((p) =>
    d3.geoDistance(d3.geoCentroid({ type: 'Polygon', coordinates: p }), centre) <= (cluster * Math.PI) / 180);
  const [[x0, y0], [x1, y1]] = d3.geoBounds({ type: 'MultiPolygon', coordinates: kept });
  const cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const cosLat = Math.cos((cy * Math.PI) / 180);
  const halfW = Math.max(((x1 - x0) / 2) * (1 + 2 * pad), span / 2 / cosLat);
  const halfH = Math.max(((y1 - y0) / 2) * (1 + 2 * pad), span / 2);
  return { kept, corners: [[cx - halfW, cy - halfH], [cx + halfW, cy + halfH]] };
}

// The view of one detail map and the country's islands that it frames.
function detailProjection(d, country) {
  const [W, H] = d.size;
  const { kept, corners } = viewBox(countryPolygons(country.iso3, '10m'), d);
  return { proj: d3.geoMercator().fitExtent([[0, 0], [W, H]], { type: 'MultiPoint', coordinates: corners }), kept };
}

async function buildDetails({ worldDir, previewDir }) {
  const countries = loadCountries();
  const tiles = [];
  for (const d of DETAILS) {
    const country = countries.find((c) => c.region === d.region && c.index === d.index);
    const [W, H] = d.size;
    const { proj, kept } = detailProjection(d, country);
    const [[bx0, by0], [bx1, by1]] = d3.geoPath(proj).bounds({ type: 'MultiPolygon', coordinates: kept });
    // a country only a few pixels across gets a ring so the eye finds it
    let extra = '';
    const keptShape = { type: 'MultiPolygon', coordinates: kept };
    if (d3.geoPath(proj).area(keptShape) < 300) {
      // tiny islands: outline them thickly in the strong colour so they do not vanish
      extra += `<path d="${d3.geoPath(proj)(keptShape)}" fill="${COLOURS.highlight}" stroke="${COLOURS.highlight}" stroke-width="1.6" stroke-linejoin="round"/>`;
    }
    if (bx1 - bx0 < 14 && by1 - by0 < 14) {
      const r = Math.max(9, Math.hypot(bx1 - bx0, by1 - by0) / 2 + 5);
      extra += `<circle cx="${(bx0 + bx1) / 2}" cy="${(by0 + by1) / 2}" r="${r}" fill="none" stroke="${COLOURS.highlight}" stroke-width="2"/>`;
    }
    const svg = mapSvg(proj, W, H, {
      marked: [country.iso3], markColour: COLOURS.highlight, markBorder: '#7a0000',
      borderWidth: 0.8, resolution: '10m', extra,
    });
    const file = path.join(worldDir, 'detail', d.file);
    await writeGif(svg, file);
    await writeGif(svg, twiceName(file), SCALE);
    await writeDetailIndex({ proj, width: W, height: H, country, extra, file: indexFileFor(file) });
    tiles.push({ file, name: d.file, W, H });
  }
  await contactSheet(tiles, path.join(previewDir, 'details.png'));
}

async function contactSheet(tiles, out) {
  const cols = 7, cell = [260, 278];
  const rows = Math.ceil(tiles.length / cols);
  const composites = [];
  const labels = [];
  for (const [i, t] of tiles.entries()) {
    const x = (i % cols) * cell[0] + 5, y = Math.floor(i / cols) * cell[1] + 5;
    composites.push({ input: await sharp(t.file).png().toBuffer(), left: x, top: y });
    labels.push(`<text x="${x}" y="${y + 266}" font-family="DejaVu Sans" font-size="12">${t.name}</text>`);
  }
  const W = cols * cell[0], H = rows * cell[1];
  composites.push({ input: Buffer.from(`<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}">${labels.join('')}</svg>`), left: 0, top: 0 });
  await sharp({ create: { width: W, height: H, channels: 3, background: '#ffffff' } }).composite(composites).png().toFile(out);
}

module.exports = { buildDetails, detailProjection };
