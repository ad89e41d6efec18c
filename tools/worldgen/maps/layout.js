// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Projection fitting and marker placement. Hand-written layer over d3-geo and polylabel:
// d3 projects, polylabel finds the visual centre of a polygon; the similarity solve, the
// scale search and the range clamping below are this generator's own.
const d3 = require('d3-geo');
const polylabel = require('polylabel').default || require('polylabel');
const { countryPolygons } = require('./geodata');
const { pointInPolygon, bbox } = require('./planar');
const { MIN_LAND_SHARE, coverageOf, panelShows, landShare } = require('./coverage');
const { frameProjection } = require('./frames');

// How far a projection falls short of showing a country, given what the panel `shows` with it:
// the missing share below the minimum (scaled so a few per cent weigh like a marker pushed off
// its land) plus a capital off the map. Countries the panel lists in `mayBeCut` are left out.
function coverageShortfall(shows, country, panel) {
  if ((panel.mayBeCut || {})[country.index]) return 0;
  const { samples, capitals } = coverageOf(country);
  const share = landShare(samples, shows);
  const min = panel.minLandShare || MIN_LAND_SHARE;
  let v = share < min ? 1 + 20 * (min - share) : 0;
  if (!capitals.every(shows)) v += 5;
  return v;
}

const TW = 15; // twips per pixel

function makeProjection(cfg, scale, translate, angle) {
  const p = d3[cfg.type]();
  if (cfg.rotate) p.rotate(cfg.rotate);
  if (cfg.parallels && p.parallels) p.parallels(cfg.parallels);
  if (cfg.clipAngle) p.clipAngle(cfg.clipAngle);
  return p.scale(scale).translate(translate).angle(angle || 0);
}

function ringArea(ring) {
  let a = 0;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    a += (ring[j][0] + ring[i][0]) * (ring[j][1] - ring[i][1]);
  }
  return Math.abs(a / 2);
}

function polygonArea(poly) {
  return poly.reduce((sum, ring, i) => sum + (i === 0 ? 1 : -1) * ringArea(ring), 0);
}

function projectPolygon(proj, poly) {
  return poly.map((ring) => ring.map((pt) => proj(pt)).filter((p) => p && isFinite(p[0]) && isFinite(p[1])));
}

// The country's main part on a panel: its largest polygon whose visual centre lies on the
// picture (so a country's far-away islands or parts off the map are not chosen).
function mainPart(proj, polys, width, height) {
  const parts = polys.map((poly) => {
    const px = projectPolygon(proj, poly);
    const area = polygonArea(px);
    return { px, area };
  }).filter((p) => p.px[0].length >= 3);
  if (!parts.length) throw new Error('country has no polygon to project');
  for (const p of parts) {
    const [x0, y0, x1, y1] = bbox(p.px);
    const mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    p.onPicture = mx >= 0 && mx <= width && my >= 0 && my <= height;
  }
  const onPic = parts.filter((p) => p.onPicture);
  const pool = onPic.length ? onPic : parts;
  const main = pool.reduce((a, b) => (b.area > a.area ? b : a));
  main.label = polylabel(main.px, Math.max(0.05, Math.sqrt(main.area) / 200));
  return { main, parts };
}

const snap = (twips) => Math.round(twips / TW) * TW;

// Marker diameter grows slowly with the country's size on the map, between 120 and 765 twips;
// a small country's marker stays close to its own size so it does not cover its neighbours.
// It also stays within about 1.3 times the widest circle that fits inside the country, so long
// thin countries and coastal strips get a marker that stays mostly on their own land.
function markerSize(main, totalArea, inRadius) {
  const D = 2 * Math.sqrt(totalArea / Math.PI);
  let d = 19 * Math.pow(Math.max(D, 0.01) / 28, 0.4);
  d = Math.min(d, Math.max(8, 1.3 * D), Math.max(8, 2.6 * inRadius));
  const [x0, y0, x1, y1] = bbox(main.px);
  const aspect = Math.min(1.3, Math.max(1 / 1.3, Math.sqrt((x1 - x0 + 1) / (y1 - y0 + 1))));
  const clampTw = (v) => Math.min(765, Math.max(120, snap(v * TW)));
  return { w: clampTw(d * Math.sqrt(aspect)), h: clampTw(d / Math.sqrt(aspect)) };
}

// Unclamped marker for one country on one panel, in twips.
function naturalMarker(proj, country, panel, region) {
  const polys = country.polys || (country.polys = countryPolygons(country.iso3));
  let { main } = mainPart(proj, polys, panel.width, panel.height);
  if (!main.onPicture) {
    // 50m lacks the small islands that lie on this picture (e.g. the northern Cook Islands)
    const fine = country.finePolys || (country.finePolys = countryPolygons(country.iso3, '10m'));
    const alt = mainPart(proj, fine, panel.width, panel.height).main;
    if (alt.onPicture) main = alt;
  }
  const { w, h } = markerSize(main, main.area, main.label.distance);
  const [cx, cy] = main.label;
  const m = { cx, cy, w, h, left: snap(cx * TW - w / 2), top: snap(cy * TW - h / 2), main };
  return region ? recentre(m, region, panel) : m;
}

// Sutherland-Hodgman clip of a ring to an axis-aligned box [x0, y0, x1, y1].
function clipRing(ring, [x0, y0, x1, y1]) {
  const edges = [
    [(p) => p[0] >= x0, (a, b) => [x0, a[1] + ((b[1] - a[1]) * (x0 - a[0])) / (b[0] - a[0])]],
    [(p) => p[0] <= x1, (a, b) => [x1, a[1] + ((b[1] - a[1]) * (x1 - a[0])) / (b[0] - a[0])]],
    [(p) => p[1] >= y0, (a, b) => [a[0] + ((b[0] - a[0]) * (y0 - a[1])) / (b[1] - a[1]), y0]],
    [(p) => p[1] <= y1, (a, b) => [a[0] + ((b[0] - a[0]) * (y1 - a[1])) / (b[1] - a[1]), y1]],
  ];
  let out = ring;
  for (const [inside, cut] of edges) {
    const input = out;
    out = [];
    for (let i = 0; i < input.length; i++) {
      const cur = input[i];
      const prev = input[(i + input.length - 1) % input.length];
      if (inside(cur)) {
        if (!inside(prev)) out.push(cut(prev, cur));
        out.push(cur);
      } else if (inside(prev)) out.push(cut(prev, cur));
    }
    if (!out.length) break;
  }
  return out;
}

// Box (pixels) in which a marker of this size may have its centre.
function allowedCentres(m, region, panel) {
  const lo = (range) => range[0];
  const x0 = (lo(region.leftRange) + m.w / 2) / TW;
  const x1 = (Math.min(region.leftRange[1], panel.width * TW - m.w) + m.w / 2) / TW;
  const y0 = (lo(region.topRange) + m.h / 2) / TW;
  const y1 = (Math.min(region.topRange[1], panel.height * TW - m.h) + m.h / 2) / TW;
  return [Math.max(x0, m.w / 2 / TW), Math.max(y0, m.h / 2 / TW), x1, y1];
}

// When the ranges cut off part of a country, centre the marker on the part that is left.
function recentre(m, region, panel) {
  const box = allowedCentres(m, region, panel);
  const cx = (m.left + m.w / 2) / TW, cy = (m.top + m.h / 2) / TW;
  if (cx >= box[0] && cx <= box[2] && cy >= box[1] && cy <= box[3]) return m;
  const clipped = clipRing(m.main.px[0], box);
  if (clipped.length < 3 || ringArea(clipped) < 0.5) return m;
  const label = polylabel([clipped], 0.2);
  const [x, y] = label;
  const cap = Math.max(120, snap(2.6 * label.distance * TW));
  const w = Math.min(m.w, cap), h = Math.min(m.h, cap);
  return { ...m, w, h, left: snap(x * TW - w / 2), top: snap(y * TW - h / 2), recentred: true, shrunk: Math.min(w / m.w, h / m.h) };
}

// Move a marker just enough to keep Left/Top in the region's ranges and the rectangle on the panel.
function clampMarker(m, region, panel) {
  const clamp = (v, lo, hi) => Math.min(hi, Math.max(lo, v));
  const left = snap(clamp(clamp(m.left, ...region.leftRange), 0, panel.width * TW - m.w));
  const top = snap(clamp(clamp(m.top, ...region.topRange), 0, panel.height * TW - m.h));
  return { left, top, shifted: left !== m.left || top !== m.top ? [left - m.left, top - m.top] : null };
}

// A country beyond the last Left or Top the ranges allow (Lesotho below the lowest Top): the
// clamp pulled its box back, so the box grows by twice the pull on that side and its centre
// returns to the country, as long as it stays within the size limit and on the panel.
function stretchBack(m, [dx, dy], panel) {
  if (dx < 0 && m.w - 2 * dx <= 765 && m.left + m.w - 2 * dx <= panel.width * TW) { m.w -= 2 * dx; m.stretched = true; }
  if (dy < 0 && m.h - 2 * dy <= 765 && m.top + m.h - 2 * dy <= panel.height * TW) { m.h -= 2 * dy; m.stretched = true; }
}

function overlaps(a, b) {
  return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}

// Share of a marker's ellipse that lies on the given projected polygon (sampled on a grid).
function insideShare(m, poly) {
  const cx = (m.left + m.w / 2) / TW, cy = (m.top + m.h / 2) / TW, rx = m.w / TW / 2, ry = m.h / TW / 2;
  let all = 0, hit = 0;
  for (let i = -3; i <= 3; i++) {
    for (let j = -3; j <= 3; j++) {
      if (i * i + j * j > 9) continue;
      all++;
      if (pointInPolygon([cx + (i / 3) * rx, cy + (j / 3) * ry], poly)) hit++;
    }
  }
  return hit / all;
}

// How badly a layout fails: a marker that the ranges push off its country, or that lands in
// the detail-picture corner, counts by the distance in pixels.
function violation(m, region, panel) {
  const c = clampMarker(m, region, panel);
  let v = 0;
  if (c.shifted) {
    const centre = [(c.left + m.w / 2) / TW, (c.top + m.h / 2) / TW];
    const moved = Math.hypot(...c.shifted) / TW;
    if (!pointInPolygon(centre, m.main.px) && moved > 1.5) v += moved;
    // pushed to the edge of a country of some size: most of the marker should stay on it
    else if (m.main.area > 150 && insideShare({ ...m, ...c }, m.main.px) < 0.6) v += 1;
  }
  if (m.recentred && m.main.area > 150 && insideShare(m, m.main.px) < 0.6) v += 1;
  // the ranges leave only a sliver of the country, so its marker had to shrink
  if (m.shrunk !== undefined && m.shrunk < 0.6) v += 2;
  if (panel.name === 'map' && region.detailBox && overlaps([c.left, c.top, m.w, m.h], region.detailBox)) v += 5;
  return v;
}

// Geographic point the fixed marker of a country is anchored on: its own hand-given point,
// or the visual centre of its largest polygon (shape is preserved by the scale/rotation solve).
function anchorGeo(cfg, country, handPoint) {
  if (handPoint) return handPoint;
  const probe = makeProjection(cfg, 1000, [0, 0], 0);
  const polys = country.polys || (country.polys = countryPolygons(country.iso3));
  const { main } = mainPart(probe, polys, Infinity, Infinity);
  return probe.invert(main.label);
}

function fixedCentre([left, top, w, h]) {
  return [(left + w / 2) / TW, (top + h / 2) / TW];
}

// Solve scale, rotation and translation of a panel's projection.
function fitPanel(region, panel, countriesOnPanel) {
  const cfg = panel.projection;
  const fixed = Object.entries(panel.fixed).map(([index, rect]) => {
    const country = countriesOnPanel.find((c) => c.index === Number(index));
    return { country, rect, target: fixedCentre(rect), geo: anchorGeo(cfg, country, (panel.anchors || {})[index]) };
  });
  if (panel.solve === 'similarity' && fixed.length === 2) {
    const base = makeProjection(cfg, 1, [0, 0], 0);
    const [p1, p2] = fixed.map((f) => base(f.geo));
    const [q1, q2] = fixed.map((f) => f.target);
    // q = a p + b with complex a, b
    const dp = [p2[0] - p1[0], p2[1] - p1[1]];
    const dq = [q2[0] - q1[0], q2[1] - q1[1]];
    const den = dp[0] * dp[0] + dp[1] * dp[1];
    const a = [(dq[0] * dp[0] + dq[1] * dp[1]) / den, (dq[1] * dp[0] - dq[0] * dp[1]) / den];
    const scale = Math.hypot(a[0], a[1]);
    const theta = Math.atan2(a[1], a[0]);
    for (const sign of [1, -1]) {
      const angle = (sign * theta * 180) / Math.PI;
      const rotated = makeProjection(cfg, scale, [0, 0], angle)(fixed[0].geo);
      const proj = makeProjection(cfg, scale, [q1[0] - rotated[0], q1[1] - rotated[1]], angle);
      const err = Math.hypot(proj(fixed[1].geo)[0] - q2[0], proj(fixed[1].geo)[1] - q2[1]);
      if (err < 0.5) return { proj, scale, angle, translate: proj.translate(), fixed, anchors: fixed };
    }
    throw new Error(`${region.key}: similarity solve failed`);
  }
  // One fixed row anchors the projection; any other fixed row is checked to lie on its country.
  const f = fixed.find((x) => x.country.index === (panel.anchorIndex ?? fixed[0].country.index));
  const angle = cfg.angle || 0;
  const place = (scale) => {
    const p0 = makeProjection(cfg, scale, [0, 0], angle)(f.geo);
    return makeProjection(cfg, scale, [f.target[0] - p0[0], f.target[1] - p0[1]], angle);
  };
  const others = countriesOnPanel.filter((c) => !panel.fixed[c.index]);
  const totalViolation = (proj) => {
    const shows = panelShows(proj, panel);
    return others.reduce((s, c) => s + violation(naturalMarker(proj, c, panel, region), region, panel), 0) +
      countriesOnPanel.reduce((s, c) => s + coverageShortfall(shows, c, panel), 0);
  };
  let best = null;
  if (panel.scale) {
    best = { scale: panel.scale, v: totalViolation(place(panel.scale)) };
  } else {
    // Largest scale that keeps every marker within the ranges; fewest violations otherwise.
    let largestClean = null;
    for (let s = panel.scaleSearch[0]; s <= panel.scaleSearch[1]; s *= 1.01) {
      const v = totalViolation(place(s));
      if (v === 0) largestClean = { scale: s, v };
      if (!best || v < best.v) best = { scale: s, v };
    }
    best = largestClean || best;
  }
  const proj = place(best.scale);
  return { proj, scale: best.scale, angle, translate: proj.translate(), fixed, anchors: [f], searchViolation: best.v };
}

// Final marker rectangles of a panel: fixed rows as given, the others centred on their main
// part, moved just enough to satisfy the ranges and the panel, and checked to stay on land.
function layoutPanel(region, panel, countriesOnPanel, fit) {
  const out = [];
  for (const c of countriesOnPanel) {
    const rect = panel.fixed[c.index];
    let m;
    if (rect) {
      const [left, top, w, h] = rect;
      m = { left, top, w, h, fixed: true, main: naturalMarker(fit.proj, c, panel).main };
    } else if (panel.frames && panel.frames[c.index]) {
      const frame = panel.frames[c.index];
      const nat = naturalMarker(fit.proj, c, panel);
      const [cx, cy] = frameProjection(frame)(frame.marker);
      const [w, h] = frame.size;
      m = { ...nat, cx, cy, w, h, left: snap(cx * TW - w / 2), top: snap(cy * TW - h / 2), framed: frame.why };
    } else if (panel.handPlaced && panel.handPlaced[c.index]) {
      const hand = panel.handPlaced[c.index];
      const nat = naturalMarker(fit.proj, c, panel);
      const [cx, cy] = fit.proj(hand.at);
      const [w, h] = hand.size || [nat.w, nat.h];
      m = { ...nat, cx, cy, w, h, left: snap(cx * TW - w / 2), top: snap(cy * TW - h / 2), hand: hand.why };
    } else {
      m = naturalMarker(fit.proj, c, panel, region);
    }
    if (!m.fixed) {
      const c = clampMarker(m, region, panel);
      if (c.shifted) m.shifted = c.shifted;
      m.left = c.left; m.top = c.top;
      if (c.shifted) stretchBack(m, c.shifted, panel);
    }
    m.inDetailCorner = panel.name === 'map' && !!region.detailBox && overlaps([m.left, m.top, m.w, m.h], region.detailBox);
    const centre = [(m.left + m.w / 2) / TW, (m.top + m.h / 2) / TW];
    const polys = [...c.polys, ...(c.finePolys || [])];
    const frame = panel.frames && panel.frames[c.index];
    const drawn = frame ? frameProjection(frame) : fit.proj;
    const parts = (frame ? countryPolygons(c.iso3, '10m') : polys).map((poly) => projectPolygon(drawn, poly));
    m.onCountry = parts.some((px) => px[0].length >= 3 && pointInPolygon(centre, px));
    // distance from the centre to the country, for tiny islands the centre may miss by a pixel
    // a tiny island state may sit beside the centre but still inside the marker ellipse
    const rx = m.w / TW / 2, ry = m.h / TW / 2;
    m.coversCountry = parts.some((px) => px[0].some((p) => ((p[0] - centre[0]) / rx) ** 2 + ((p[1] - centre[1]) / ry) ** 2 <= 1));
    m.missPx = m.onCountry ? 0 : Math.min(...parts.flatMap((px) => px[0].map((p) => Math.hypot(p[0] - centre[0], p[1] - centre[1]))));
    out.push({ country: c, panel: panel.name, ...m });
  }
  return out;
}

module.exports = { TW, makeProjection, fitPanel, layoutPanel, projectPolygon, polygonArea };
