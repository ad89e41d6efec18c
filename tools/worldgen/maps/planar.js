// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Flat polygon tests, on projected pixels or on unwrapped lon/lat degrees. Hand-written:
// d3-geo's containment works on the sphere, and these run millions of times per build.

// Even-odd ray test against one ring.
function pointInRing(pt, ring) {
  let inside = false;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    const [xi, yi] = ring[i];
    const [xj, yj] = ring[j];
    if ((yi > pt[1]) !== (yj > pt[1]) && pt[0] < ((xj - xi) * (pt[1] - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// Inside the outer ring and in none of its holes.
function pointInPolygon(pt, poly) {
  if (!pointInRing(pt, poly[0])) return false;
  return !poly.slice(1).some((hole) => pointInRing(pt, hole));
}

// [x0, y0, x1, y1] of the outer ring.
function bbox(poly) {
  let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
  for (const [x, y] of poly[0]) {
    x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
  }
  return [x0, y0, x1, y1];
}

module.exports = { pointInRing, pointInPolygon, bbox };
