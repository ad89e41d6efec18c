// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Framed boxes on a region map that show far-away islands of a country at their own scale,
// where the country's marker then lies. A frame is { box: [x, y, w, h] in pixels of the picture,
// view: [[lon, lat], [lon, lat]] corners of what it shows, marker: [lon, lat] the marker centre }.
const d3 = require('d3-geo');

function frameProjection(frame) {
  const [x, y, w, h] = frame.box;
  return d3.geoMercator().fitExtent([[x + 2, y + 2], [x + w - 2, y + h - 2]], { type: 'MultiPoint', coordinates: frame.view });
}

// Whether a lon/lat point shows inside the frame.
function inFrame(frame, proj, pt) {
  const [x, y, w, h] = frame.box;
  const p = proj(pt);
  return !!p && p[0] >= x && p[0] <= x + w && p[1] >= y && p[1] <= y + h;
}

module.exports = { frameProjection, inFrame };
