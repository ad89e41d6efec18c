'use strict';
// How much of a country a map picture shows: the share of its land (true area on the globe)
// that projects onto the picture, and whether its capital does. Hand-written: d3 gives areas
// on the sphere; the equal-area sampling below is ours. Each country is
// sampled once on a lon/lat grid, so a scale search only projects the samples again.
const fs = require('fs');
const path = require('path');
const d3 = require('d3-geo');

function loadCapitals(file = path.join(__dirname, 'capitals.tsv')) {
  const lines = fs.readFileSync(file, 'utf8').trim().split('\n').slice(1);
  return lines.map((line) => {
    const [iso2, lon, lat, name] = line.split('\t');
    return { iso2, at: [Number(lon), Number(lat)], name };
  });
}

function onPicture(proj, pt, width, height) {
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

function inRing([x, y], ring) {
  let inside = false;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    const [xi, yi] = ring[i], [xj, yj] = ring[j];
    if ((yi > y) !== (yj > y) && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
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
    let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
    for (const [x, y] of flat[0]) { x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y); }
    const mine = [];
    if (area > 1e-7) {
      for (let i = 0; i < steps; i++) {
        const lat = y0 + ((i + 0.5) / steps) * (y1 - y0);
        for (let j = 0; j < steps; j++) {
          const x = x0 + ((j + 0.5) / steps) * (x1 - x0);
          if (!inRing([x, lat], flat[0]) || flat.slice(1).some((hole) => inRing([x, lat], hole))) continue;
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
function panelShows(proj, panel, frameProjection, inFrame) {
  const frames = Object.values(panel.frames || {}).map((f) => ({ f, proj: frameProjection(f) }));
  return (at) => {
    if (frames.some(({ f, proj: fp }) => inFrame(f, fp, at))) return true;
    if (!onPicture(proj, at, panel.width, panel.height)) return false;
    const [x, y] = proj(at);
    return !frames.some(({ f }) => x >= f.box[0] && x <= f.box[0] + f.box[2] && y >= f.box[1] && y <= f.box[1] + f.box[3]);
  };
}

module.exports = { loadCapitals, onPicture, landSamples, landShare, panelShows };
