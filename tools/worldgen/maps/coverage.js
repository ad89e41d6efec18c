// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// How much of a country a map picture shows: the share of its land (true area on the globe)
// that projects onto the picture, and whether its capital does. Hand-written: d3 gives areas
// on the sphere; the equal-area sampling below is ours. Each country is
// sampled once on a lon/lat grid, so a scale search only projects the samples again.
const fs = require('fs');
const path = require('path');
const d3 = require('d3-geo');
const { countryPolygons } = require('./geodata');
const { pointInPolygon, bbox } = require('./planar');
const { frameProjection, inFrame } = require('./frames');

// Every country should show at least this share of its land on its map, and its capital.
const MIN_LAND_SHARE = 0.9;

const CAPITALS_FILE = path.join(__dirname, 'capitals.tsv');

function loadCapitals(file = CAPITALS_FILE) {
  const lines = fs.readFileSync(file, 'utf8').trim().split('\n').slice(1);
  return lines.map((line) => {
    const [iso2, lon, lat, name] = line.split('\t');
    return { iso2, at: [Number(lon), Number(lat)], name };
  });
}

// Whether a point lies within the projection's clip angle (d3 projects a point beyond it all
// the same, though it draws nothing there). d3 gives 0 for a projection without one.
function withinClip(proj, pt) {
  const angle = proj.clipAngle();
  if (!angle) return true;
  const [lambda, phi] = proj.rotate();
  return d3.geoDistance([-lambda, -phi], pt) <= (angle * Math.PI) / 180;
}

function onPicture(proj, pt, width, height) {
  if (!withinClip(proj, pt)) return false;
  const p = proj(pt);
  return !!p && isFinite(p[0]) && isFinite(p[1]) && p[0] >= 0 && p[0] <= width && p[1] >= 0 && p[1] <= height;
}

// Rings with their longitudes made continuous (no jump at the antimeridian).
function unwrap(poly) {
  return poly.map((ring) => {
    let prev = ring[0][0];
    return ring.map(([lon, lat]) => {
      let x = lon;
      while (x - prev > 180) x -= 360;
      while (x - prev < -180) x += 360;
      prev = x;
      return [x, lat];
    });
  });
}

// Weighted points that stand for a country's land: a grid over each polygon, weights
// proportional to the cosine of the latitude and summing to the polygon's area; a polygon too
// small for its grid (or degenerate, as the Vatican is in 1:10m) is its vertices.
function landSamples(polys, maxSteps = 40) {
  const samples = [];
  for (const poly of polys) {
    const area = Math.max(d3.geoArea({ type: 'Polygon', coordinates: poly }), 1e-12);
    const steps = Math.round(Math.min(maxSteps, Math.max(4, 2 * Math.sqrt(area / 1e-6))));
    const flat = unwrap(poly);
    const [x0, y0, x1, y1] = bbox(flat);
    const mine = [];
    if (area > 1e-7) {
      for (let i = 0; i < steps; i++) {
        const lat = y0 + ((i + 0.5) / steps) * (y1 - y0);
        for (let j = 0; j < steps; j++) {
          const x = x0 + ((j + 0.5) / steps) * (x1 - x0);
          if (!pointInPolygon([x, lat], flat)) continue;
          mine.push({ at: [((x + 540) % 360) - 180, lat], w: Math.cos((lat * Math.PI) / 180) });
        }
      }
    }
    if (!mine.length) for (const at of poly[0]) mine.push({ at, w: 1 });
    const sum = mine.reduce((s, m) => s + m.w, 0);
    for (const m of mine) samples.push({ at: m.at, w: (m.w / sum) * area });
  }
  return samples;
}

// Share of the land (from landSamples) at points that `shows` accepts, 0 to 1.
function landShare(samples, shows) {
  let all = 0, seen = 0;
  for (const s of samples) {
    all += s.w;
    if (shows(s.at)) seen += s.w;
  }
  return all ? seen / all : 0;
}

// What a panel shows of the globe: its picture, where a framed box shows its own view instead.
function panelShows(proj, panel) {
  const frames = Object.values(panel.frames || {}).map((f) => ({ f, proj: frameProjection(f) }));
  return (at) => {
    if (frames.some(({ f, proj: fp }) => inFrame(f, fp, at))) return true;
    if (!onPicture(proj, at, panel.width, panel.height)) return false;
    const [x, y] = proj(at);
    return !frames.some(({ f }) => x >= f.box[0] && x <= f.box[0] + f.box[2] && y >= f.box[1] && y <= f.box[1] + f.box[3]);
  };
}

const CAPITALS = loadCapitals();

// Land samples and capitals of a country, cached on it.
function coverageOf(country) {
  // 1:50m is fine enough for a share of a large country and much quicker to sample; small
  // island states need 1:10m, where their atolls are
  if (!country.samples) {
    const coarse = countryPolygons(country.iso3);
    const area = coarse.reduce((sum, p) => sum + d3.geoArea({ type: 'Polygon', coordinates: p }), 0);
    country.samples = landSamples(area < 1e-4 ? countryPolygons(country.iso3, '10m') : coarse);
  }
  if (!country.capitals) {
    country.capitals = CAPITALS.filter((c) => c.iso2 === country.iso2).map((c) => c.at);
    // with none listed, "every capital on the map" would hold for any map
    if (!country.capitals.length) throw new Error(`${CAPITALS_FILE}: no capital for ${country.iso2} (${country.iso3})`);
  }
  return country;
}

module.exports = { MIN_LAND_SHARE, coverageOf, landShare, panelShows, withinClip };
