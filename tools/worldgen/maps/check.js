// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Checks the generated map pictures, world/markers.tsv and world/detail/ against the layout the
// game expects. Exits 1 and lists every problem. Run from tools/worldgen: node maps/check.js
const fs = require('fs');
const path = require('path');
const sharp = require('sharp');
const { REGIONS, AMERICA_ISLANDS } = require('./regions');
const { regionOf, loadCountries } = require('../countries');
const { DETAILS } = require('./details');
const { COLOURS } = require('./render');
const { HEADER, FITTED_FILE } = require('./build-maps');
const d3 = require('d3-geo');
const polylabel = require('polylabel').default || require('polylabel');
const { loadWorld, countryPolygons } = require('./geodata');
const { checkJapaneseBorders, formerLines } = require('./borders');
const { TW, makeProjection } = require('./layout');
const { pointInPolygon } = require('./planar');
const { MIN_LAND_SHARE, coverageOf, landShare, panelShows } = require('./coverage');
const { frameProjection } = require('./frames');
const { detailProjection } = require('./build-details');
const { checkIndexPictures } = require('./check-index');

const worldDir = process.argv[2] || path.resolve(__dirname, '..', '..', '..', 'world');

// Rows fixed by the game's own layout: region, index, stem, panel, left, top, width, height.
const TELLING = [
  ['Asia', 0, 'japan', 'map', 4575, 1350, 285, 285],
  ['Asia', 1, 'china', 'map', 2295, 1305, 540, 465],
  ['Oceania', 0, 'osutor', 'map', 1365, 1875, 390, 390],
  ['Oceania', 15, 'niue', 'map', 5040, 1800, 135, 135],
  ['MiddleEast', 0, 'afugan', 'map', 3705, 1710, 480, 360],
  ['Europe', 18, 'andora', 'map', 2205, 4635, 150, 195],
  ['Africa', 46, 'morisy', 'map', 5460, 4590, 120, 225],
  ['America', 0, 'americ', 'map', 2715, 1815, 525, 360],
  ['America', 8, 'kyuba', 'inset', 1560, 1320, 375, 360],
  ['NIS', 11, 'rosia', 'map', 1830, 2910, 765, 690],
];

const PICTURES = { 'asia.jpg': [369, 554], 'oseania.jpg': [369, 271], 'Tyuto.jpg': [369, 549], 'europ.jpg': [369, 670],
  'afurika.jpg': [379, 629], 'america.jpg': [369, 502], 'kyuuso.jpg': [369, 575], 'america2.jpg': [423, 302] };

// Atoll states whose marker must be larger than their tiny bits of land: one drawn pixel suffices.
const SPARSE_ISLANDS = [['Oceania', 14]];

const problems = [];
const fail = (msg) => problems.push(msg);

const panelOf = (c) => (c.region === 'America' && AMERICA_ISLANDS.includes(c.index) ? 'inset' : 'map');

function hex(c) { return [1, 3, 5].map((i) => parseInt(c.slice(i, i + 2), 16)); }
const near = (px, c, tol) => Math.abs(px[0] - c[0]) <= tol && Math.abs(px[1] - c[1]) <= tol && Math.abs(px[2] - c[2]) <= tol;

async function checkPictures() {
  const rasters = {};
  for (const [file, [w, h]] of Object.entries(PICTURES)) {
    const full = path.join(worldDir, file);
    if (!fs.existsSync(full)) { fail(`${file}: missing`); continue; }
    const meta = await sharp(full).metadata();
    if (meta.format !== 'jpeg') fail(`${file}: not a JPEG (${meta.format})`);
    if (meta.isProgressive) fail(`${file}: progressive JPEG, must be baseline`);
    if (meta.width !== w || meta.height !== h) fail(`${file}: ${meta.width}x${meta.height}, expected ${w}x${h}`);
    const { data, info } = await sharp(full).removeAlpha().raw().toBuffer({ resolveWithObject: true });
    rasters[file] = { data, width: info.width, height: info.height };
  }
  return rasters;
}

function readMarkers() {
  const text = fs.readFileSync(path.join(worldDir, 'markers.tsv'), 'utf8');
  if (text.charCodeAt(0) === 0xfeff) fail('markers.tsv: starts with a byte order mark');
  const lines = text.replace(/\n$/, '').split('\n');
  if (lines[0] !== HEADER.join('\t')) fail(`markers.tsv: header is "${lines[0]}"`);
  return lines.slice(1).map((line, i) => {
    const f = line.split('\t');
    if (f.length !== 8) fail(`markers.tsv line ${i + 2}: ${f.length} fields`);
    const nums = f.slice(4).map(Number);
    if (nums.some((n) => !Number.isInteger(n))) fail(`markers.tsv line ${i + 2}: non-integer position or size`);
    return { region: f[0], index: Number(f[1]), stem: f[2], panel: f[3], left: nums[0], top: nums[1], w: nums[2], h: nums[3] };
  });
}

// Share of the marker ellipse that covers land drawn in the region colour (islands drawn as dots
// count in their outline colour).
function regionShare(raster, m) {
  const region = hex(COLOURS.region), dot = hex(COLOURS.regionBorder);
  const cx = (m.left + m.w / 2) / TW, cy = (m.top + m.h / 2) / TW, rx = m.w / TW / 2, ry = m.h / TW / 2;
  let all = 0, hit = 0;
  for (let y = Math.floor(cy - ry); y <= Math.ceil(cy + ry); y++) {
    for (let x = Math.floor(cx - rx); x <= Math.ceil(cx + rx); x++) {
      if (((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 > 1) continue;
      if (x < 0 || y < 0 || x >= raster.width || y >= raster.height) continue;
      const o = (y * raster.width + x) * 3;
      const px = [raster.data[o], raster.data[o + 1], raster.data[o + 2]];
      all++;
      if (near(px, region, 24) || near(px, dot, 40)) hit++;
    }
  }
  return all ? hit / all : 0;
}

function checkMarkers(rows, rasters) {
  const countries = loadCountries();
  if (rows.length !== countries.length) fail(`markers.tsv: ${rows.length} rows, expected ${countries.length}`);
  // the list comes in region order and index order, as markers.tsv must
  countries.forEach((c, i) => {
    const r = rows[i];
    if (!r) return;
    const where = `markers.tsv row ${i + 1} (${r.region} ${r.index} ${r.stem})`;
    if (r.region !== regionOf(c.region).table || r.index !== c.index || r.stem !== c.stem) {
      fail(`${where}: expected ${regionOf(c.region).table} ${c.index} ${c.stem}`);
      return;
    }
    if (r.panel !== panelOf(c)) fail(`${where}: panel ${r.panel}`);
    const region = REGIONS.find((x) => x.key === c.region);
    const panel = region.panels.find((p) => p.name === r.panel);
    if (!panel) return;
    const inRange = (v, [lo, hi]) => v >= lo && v <= hi;
    if (!inRange(r.left, region.leftRange)) fail(`${where}: Left ${r.left} outside ${region.leftRange}`);
    if (!inRange(r.top, region.topRange)) fail(`${where}: Top ${r.top} outside ${region.topRange}`);
    if (!inRange(r.w, [120, 765]) || !inRange(r.h, [120, 765])) fail(`${where}: size ${r.w}x${r.h}`);
    if (r.left < 0 || r.top < 0 || r.left + r.w > panel.width * TW || r.top + r.h > panel.height * TW) fail(`${where}: rectangle leaves the panel`);
    const raster = rasters[panel.file];
    if (raster) {
      const share = regionShare(raster, r);
      const sparse = Math.min(r.w, r.h) <= 180 || SPARSE_ISLANDS.some(([k, i]) => k === c.region && i === c.index);
      if (share < (sparse ? 0.005 : 0.3)) fail(`${where}: only ${(share * 100).toFixed(0)}% of the marker lies on the region's land`);
    }
  });
  for (const [key, index, stem, panel, left, top, w, h] of TELLING) {
    const r = rows.find((x) => x.region === regionOf(key).table && x.index === index);
    const got = r && [r.stem, r.panel, r.left, r.top, r.w, r.h].join(',');
    if (got !== [stem, panel, left, top, w, h].join(',')) fail(`fixed row ${key} ${index}: got ${got}`);
  }
}

async function checkDetails() {
  const dir = path.join(worldDir, 'detail');
  const present = fs.existsSync(dir) ? fs.readdirSync(dir) : [];
  for (const d of DETAILS) {
    if (!present.includes(d.file)) { fail(`detail/${d.file}: missing`); continue; }
    const meta = await sharp(path.join(dir, d.file)).metadata();
    const [maxW, maxH] = d.region === 'America' ? [156, 205] : [250, 250];
    if (meta.format !== 'gif') fail(`detail/${d.file}: not a GIF`);
    if (meta.width > maxW || meta.height > maxH) fail(`detail/${d.file}: ${meta.width}x${meta.height} exceeds ${maxW}x${maxH}`);
  }
  if (DETAILS.length !== 37) fail(`detail table has ${DETAILS.length} entries, expected 37`);
}

// The projection of every panel as the build fitted it; a fixed row whose country no longer
// projects onto its own centre means the file is stale.
function fittedProjections() {
  const fitted = JSON.parse(fs.readFileSync(FITTED_FILE, 'utf8'));
  const out = {};
  for (const region of REGIONS) {
    for (const panel of region.panels) {
      const f = fitted.find((x) => x.region === region.key && x.panel === panel.name);
      if (!f) { fail(`${path.basename(FITTED_FILE)}: no projection for ${region.key} ${panel.name}`); continue; }
      const proj = makeProjection(panel.projection, f.scale, f.translate, f.angle);
      for (const a of f.anchors) {
        const p = proj(a.geo);
        if (Math.hypot(p[0] - a.centre[0], p[1] - a.centre[1]) > 0.5) fail(`${region.key} ${panel.name}: projection is stale (fixed row ${a.index} off its country)`);
      }
      out[`${region.key}/${panel.name}`] = proj;
    }
  }
  return out;
}

// Japan's view of the disputed borders, in the geometry every picture is drawn from and in the
// pictures themselves: a probe point drawn in the colour its owner must have there.
async function checkBorders(projs, rasters) {
  for (const res of ['50m', '10m']) for (const p of checkJapaneseBorders(loadWorld(res), res, d3.geoContains)) fail(`borders ${p}`);
  // the region maps are decoded already; the detail map is read here
  const raster = async (file) => {
    if (rasters[file]) return rasters[file];
    const { data, info } = await sharp(path.join(worldDir, file)).removeAlpha().raw().toBuffer({ resolveWithObject: true });
    return { data, width: info.width };
  };
  // the pixel at the point and its eight neighbours: a small island is a pixel or two wide
  const pixels = async (file, proj, at) => {
    const { data, width } = await raster(file);
    const [x, y] = proj(at).map(Math.floor);
    const out = [];
    for (let dy = -1; dy <= 1; dy++) {
      for (let dx = -1; dx <= 1; dx++) {
        const o = ((y + dy) * width + x + dx) * 3;
        out.push([data[o], data[o + 1], data[o + 2]]);
      }
    }
    return out;
  };
  const probes = [
    ['asia.jpg', projs['Asia/map'], [147.6, 44.95], [COLOURS.region, COLOURS.regionBorder], 'Etorofu in the colours of Japan'],
    ['asia.jpg', projs['Asia/map'], [145.95, 44.15], [COLOURS.region, COLOURS.regionBorder], 'Kunashiri in the colours of Japan'],
    ['afurika.jpg', projs['Africa/map'], [-12.5, 25.0], [COLOURS.land], 'Western Sahara grey, apart from Morocco'],
  ];
  const israel = DETAILS.find((d) => d.file === 'isuraeru_d.gif');
  const isr = loadCountries().find((c) => c.region === israel.region && c.index === israel.index);
  probes.push([`detail/${israel.file}`, detailProjection(israel, isr).proj, [35.75, 33.0], [COLOURS.land], 'the Golan Heights grey, not Israel']);
  for (const [file, proj, at, colours, what] of probes) {
    const around = await pixels(file, proj, at);
    if (!around.some((px) => colours.some((c) => near(px, hex(c), 30)))) fail(`${file}: ${what} (pixels ${around.join(' ')})`);
  }
  // where Natural Earth has a line across a country, the map shows the country's colour: every
  // pixel on the line at least 1.5 px inside the country's outline (a small country's coast
  // is drawn with the same pen)
  const lineMaps = { SOM: ['afurika.jpg', 'Africa/map'], CYP: ['Tyuto.jpg', 'MiddleEast/map'] };
  for (const { iso3, what, lines } of formerLines()) {
    const [file, panel] = lineMaps[iso3];
    const proj = projs[panel], raster = rasters[file];
    if (!proj || !raster) continue;
    const outline = countryPolygons(iso3).flatMap((poly) => poly.map((ring) => ring.map((pt) => proj(pt))));
    const inland = (p) => outline.every((ring) => ring.every((q, i) => segmentDistance(p, ring[(i || ring.length) - 1], q) >= 1.5));
    let probed = 0, dark = 0, first = null;
    for (const line of lines) {
      for (let i = 1; i < line.length; i++) {
        const [a, b] = [proj(line[i - 1]), proj(line[i])];
        const steps = Math.max(1, Math.ceil(Math.hypot(b[0] - a[0], b[1] - a[1]) / 0.5));
        for (let k = 0; k <= steps; k++) {
          const p = [a[0] + ((b[0] - a[0]) * k) / steps, a[1] + ((b[1] - a[1]) * k) / steps];
          if (!inland(p)) continue;
          probed++;
          const o = (Math.floor(p[1]) * raster.width + Math.floor(p[0])) * 3;
          const px = [raster.data[o], raster.data[o + 1], raster.data[o + 2]];
          if (!near(px, hex(COLOURS.region), 30) && !dark++) first = p.map((v) => v.toFixed(1));
        }
      }
    }
    if (!probed) fail(`${file}: no point of ${what}'s line lies inside ${iso3} to probe`);
    else if (dark) fail(`${file}: ${what}'s line drawn across ${iso3} (${dark} of ${probed} points on it not in the country's colour, first at ${first})`);
  }
}

// An azimuthal map shows no land on the far hemisphere, nor beyond its own clip angle: squeezed
// into the picture's edge, such land reads as slivers of nowhere (Australia on the America map).
function checkFarSide(projs, rasters) {
  const sea = hex(COLOURS.sea);
  for (const region of REGIONS) {
    for (const panel of region.panels) {
      const proj = projs[`${region.key}/${panel.name}`];
      const raster = rasters[panel.file];
      if (!proj || !raster || !panel.projection.type.startsWith('geoAzimuthal')) continue;
      const limit = (Math.min(90, panel.projection.clipAngle || 180) + 1) * (Math.PI / 180);
      const [lambda, phi] = proj.rotate();
      let count = 0, first = null;
      for (let y = 0; y < raster.height; y++) {
        for (let x = 0; x < raster.width; x++) {
          const at = proj.invert([x + 0.5, y + 0.5]);
          if (!at || d3.geoDistance([-lambda, -phi], at) <= limit) continue;
          const o = (y * raster.width + x) * 3;
          if (near([raster.data[o], raster.data[o + 1], raster.data[o + 2]], sea, 30)) continue;
          if (!count++) first = [x, y];
        }
      }
      if (count) fail(`${panel.file}: ${count} pixels of land beyond ${Math.min(90, panel.projection.clipAngle || 180)}° from the centre of its projection, first at ${first}`);
    }
  }
}

function segmentDistance(p, a, b) {
  const [dx, dy] = [b[0] - a[0], b[1] - a[1]];
  const t = dx || dy ? Math.max(0, Math.min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy))) : 0;
  return Math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
}

// Every marker's centre lies on its country as drawn (in its framed box where it has one); a
// country of only a few pixels may miss by a pixel and a half.
function checkMarkerCentres(rows, projs) {
  const countries = loadCountries();
  for (const r of rows) {
    // a row of no listed country is already reported by checkMarkers
    const c = countries.find((x) => regionOf(x.region).table === r.region && x.index === r.index);
    if (!c) continue;
    const region = REGIONS.find((x) => x.key === c.region);
    const panel = region.panels.find((p) => p.name === r.panel);
    if (!panel || !projs[`${region.key}/${panel.name}`]) continue;
    const frame = (panel.frames || {})[c.index];
    const proj = frame ? frameProjection(frame) : projs[`${region.key}/${panel.name}`];
    const centre = [(r.left + r.w / 2) / TW, (r.top + r.h / 2) / TW];
    const fine = countryPolygons(c.iso3, '10m');
    const parts = [...countryPolygons(c.iso3), ...fine]
      .map((poly) => poly.map((ring) => ring.map((pt) => proj(pt)).filter((p) => p && isFinite(p[0]))))
      .filter((px) => px[0].length >= 3);
    const edge = Math.min(...parts.flatMap((px) => px.flatMap((ring) => ring.map((p, i) => segmentDistance(centre, ring[(i || ring.length) - 1], p)))));
    const home = parts.find((px) => pointInPolygon(centre, px));
    if (home) {
      // on the border is not on the country: where the country is wide enough (a circle of
      // 4 px fits in it), its marker's centre lies a pixel inside
      if (polylabel(home, 0.2).distance >= 2 && edge < 1) fail(`${r.region} ${r.index} ${r.stem}: marker centre on the country's border (${edge.toFixed(1)} px inside)`);
      continue;
    }
    const area = d3.geoPath(proj).area({ type: 'MultiPolygon', coordinates: fine });
    if (area >= 30 || edge > 1.5) fail(`${r.region} ${r.index} ${r.stem}: marker centre ${edge.toFixed(1)} px off the country`);
  }
}

// Every capital on its map and at least 90 % of each country's land (all of it on the
// American mainland map), except the countries a panel lists with the reason they stay cut;
// below 99.5 % (WHOLE_SHARE) a country is listed with what of it lies outside.
const WHOLE_SHARE = 0.995;
function checkCoverage(projs) {
  const countries = loadCountries();
  const cut = [];
  for (const region of REGIONS) {
    for (const panel of region.panels) {
      const proj = projs[`${region.key}/${panel.name}`];
      if (!proj) continue;
      const shows = panelShows(proj, panel);
      for (const c of countries.filter((x) => x.region === region.key && panelOf(x) === panel.name)) {
        const { samples, capitals } = coverageOf(c);
        const share = landShare(samples, shows);
        const where = `${regionOf(c.region).table} ${c.index} ${c.stem}`;
        if (!capitals.every(shows)) fail(`${where}: capital off its map`);
        const why = (panel.mayBeCut || {})[c.index];
        const partly = (panel.partlyCut || {})[c.index];
        if (why) cut.push(`${where}: ${(share * 100).toFixed(0)} % of its land on the map (${why})`);
        else if (share < (panel.minLandShare || MIN_LAND_SHARE)) fail(`${where}: only ${(share * 100).toFixed(1)} % of its land on its map`);
        else if (share < WHOLE_SHARE && !partly) fail(`${where}: ${(share * 100).toFixed(1)} % of its land on its map; say what lies outside (partlyCut in maps/regions.js and world/SOURCES.md)`);
        else if (share < WHOLE_SHARE) cut.push(`${where}: ${(share * 100).toFixed(1)} % of its land on the map (${partly})`);
        else if (partly) fail(`${where}: listed as partly cut, but ${(share * 100).toFixed(1)} % of its land is on its map`);
      }
    }
  }
  return cut;
}

async function main() {
  const rasters = await checkPictures();
  const rows = readMarkers();
  checkMarkers(rows, rasters);
  await checkDetails();
  const projs = fittedProjections();
  await checkBorders(projs, rasters);
  checkFarSide(projs, rasters);
  checkMarkerCentres(rows, projs);
  await checkIndexPictures(worldDir, rows, fail);
  const cut = checkCoverage(projs);
  for (const line of cut) console.log(`stays cut: ${line}`);
  if (problems.length) {
    console.error(`maps check FAILED (${problems.length}):\n  ${problems.join('\n  ')}`);
    process.exit(1);
  }
  console.log('maps check passed: 8 pictures, 197 markers, 37 detail maps, 45 pictures of country numbers');
}

main().catch((err) => { console.error(err); process.exit(1); });
