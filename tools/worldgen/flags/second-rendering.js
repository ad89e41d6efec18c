// SPDX-License-Identifier: GPL-3.0-or-later
// A second, independent rendering of a flag SVG (resvg, in place of the librsvg that sharp
// uses for the GIFs) and the comparison of a flag picture with it. Two renderers of the same
// drawing differ only where an edge crosses a pixel, and there by a part of the contrast across
// that edge; a shape one of them dropped or drew elsewhere differs by the whole contrast, away
// from any edge of the other. The measure below is this generator's own.
'use strict';
const sharp = require('sharp');
const { Resvg } = require('@resvg/resvg-js');
const { SUPERSAMPLE } = require('./render-flag');

// A pixel differs beyond anti-aliasing when its largest channel difference is over
// MIN_DIFF and over EDGE_SHARE of the largest contrast around it (3 x 3, in either picture).
const MIN_DIFF = 64;
const EDGE_SHARE = 0.6;

// The SVG drawn by resvg at SUPERSAMPLE times width x height and brought down to that size as
// the build does, flattened on white: RGB bytes.
async function resvgRgb(svg, width, height) {
  const big = new Resvg(svg, { fitTo: { mode: 'width', value: width * SUPERSAMPLE } }).render();
  return sharp(Buffer.from(big.pixels), { raw: { width: big.width, height: big.height, channels: 4 } })
    .resize(width, height, { fit: 'fill', kernel: 'lanczos3' })
    .flatten({ background: '#ffffff' })
    .removeAlpha()
    .raw()
    .toBuffer();
}

// Largest channel difference between each pixel and its eight neighbours.
function localContrast(rgb, width, height) {
  const out = new Float32Array(width * height);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const o = (y * width + x) * 3;
      let most = 0;
      for (let dy = -1; dy <= 1; dy++) {
        for (let dx = -1; dx <= 1; dx++) {
          const xx = x + dx, yy = y + dy;
          if (xx < 0 || yy < 0 || xx >= width || yy >= height) continue;
          const p = (yy * width + xx) * 3;
          for (let c = 0; c < 3; c++) most = Math.max(most, Math.abs(rgb[p + c] - rgb[o + c]));
        }
      }
      out[y * width + x] = most;
    }
  }
  return out;
}

// Pixels of two RGB pictures of one size that differ beyond anti-aliasing: { count, first }
// with first the [x, y] of the first such pixel.
function beyondAntiAliasing(a, b, width, height) {
  const ca = localContrast(a, width, height), cb = localContrast(b, width, height);
  let count = 0, first = null;
  for (let i = 0; i < width * height; i++) {
    let d = 0;
    for (let c = 0; c < 3; c++) d = Math.max(d, Math.abs(a[i * 3 + c] - b[i * 3 + c]));
    if (d > MIN_DIFF && d > EDGE_SHARE * Math.max(ca[i], cb[i])) {
      if (!count) first = [i % width, Math.floor(i / width)];
      count++;
    }
  }
  return { count, first };
}

// Compares a flag picture (any format sharp reads) with resvg's rendering of its SVG.
async function compareWithResvg(picture, svg) {
  const { width, height } = await sharp(picture).metadata();
  const got = await sharp(picture).flatten({ background: '#ffffff' }).removeAlpha().raw().toBuffer();
  return beyondAntiAliasing(got, await resvgRgb(svg, width, height), width, height);
}

module.exports = { compareWithResvg, beyondAntiAliasing };
