// SPDX-License-Identifier: GPL-3.0-or-later
// A few SVGs of svg-country-flags draw a shape at coordinates near a million and scale it down
// by about a millionth in the shape's own transform (South Sudan's star, Niue's stars). librsvg
// and resvg both drop such a shape without a word. This bakes the tiny scale into the shape's
// coordinates, which draws the same shape at ordinary coordinates; every other element is left
// byte for byte as it was. svgpath rescales path data (arcs included); the search for the
// elements and the polygon points are this generator's own.
'use strict';
const svgpath = require('svgpath');

// A scale below this is taken for a drawing at huge coordinates, not for a real shrinking.
const TINY = 1e-3;

const NUMBER = /[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?/g;

// The trailing scale() of a transform list, if it is tiny: { rest, sx, sy }.
function tinyTrailingScale(transform) {
  const m = transform.match(/^(.*?)\s*scale\(\s*([^)]*?)\s*\)\s*$/s);
  if (!m) return null;
  const nums = (m[2].match(NUMBER) || []).map(Number);
  if (nums.length < 1 || nums.length > 2) return null;
  const [sx, sy = sx] = nums;
  if (!(Math.abs(sx) < TINY && Math.abs(sy) < TINY) || sx === 0 || sy === 0) return null;
  return { rest: m[1].trim(), sx, sy };
}

const scalePoints = (points, sx, sy) => {
  let i = 0;
  return points.replace(NUMBER, (n) => String(Number(n) * (i++ % 2 === 0 ? sx : sy)));
};

// Rewrites one element's attribute text, or returns null when it has no tiny scale to bake.
function bakeElement(tag, attrs) {
  const t = attrs.match(/\stransform="([^"]*)"/);
  if (!t) return null;
  const tiny = tinyTrailingScale(t[1]);
  if (!tiny) return null;
  const { rest, sx, sy } = tiny;
  const geometry = tag === 'path' ? /\sd="([^"]*)"/ : /\spoints="([^"]*)"/;
  const g = attrs.match(geometry);
  if (!g) return null;
  const baked = tag === 'path' ? svgpath(g[1]).scale(sx, sy).toString() : scalePoints(g[1], sx, sy);
  let out = attrs.replace(g[0], g[0].replace(g[1], baked));
  out = out.replace(t[0], rest ? ` transform="${rest}"` : '');
  // a stroke drawn in the tiny coordinates keeps its width on screen
  out = out.replace(/\sstroke-width="([^"]*)"/, (all, w) => ` stroke-width="${Number(w) * Math.sqrt(Math.abs(sx * sy))}"`);
  return out;
}

// The SVG text with every tiny-scaled path, polygon and polyline baked; `baked` counts them.
function normaliseSvg(text) {
  let baked = 0;
  const svg = text.replace(/<(path|polygon|polyline)\b([^>]*?)(\/?)>/g, (all, tag, attrs, close) => {
    const out = bakeElement(tag, attrs);
    if (out === null) return all;
    baked++;
    return `<${tag}${out}${close}>`;
  });
  return { svg, baked };
}

module.exports = { normaliseSvg };
