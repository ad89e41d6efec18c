// SPDX-License-Identifier: GPL-3.0-or-later
// Rasterises one flag SVG of svg-country-flags into a small GIF that keeps the
// flag's own proportions and fits the flag panel (102 x 70 pixels).
'use strict';
const fs = require('fs');
const sharp = require('sharp');
const { fitSize } = require('./fit');
const { normaliseSvg } = require('./normalise-svg');

const PANEL = { width: 102, height: 70 };
// Render at this multiple of the final size, then downsample: thin stripes and
// small emblems come out smoother than from a direct 1:1 rasterisation.
const SUPERSAMPLE = 4;
// Flags whose outline is not a rectangle (Nepal) keep a transparent
// background; for all others stray edge pixels are flattened onto white.
const TRANSPARENT_SHARE = 0.02;

// The SVG's own width and height (attributes, else viewBox), unrounded:
// sharp reports whole pixels, which bends small drawings such as Nepal's
// 71.571 x 87.246 viewBox.
async function svgSize(svg) {
  const root = (svg.toString('utf8').match(/<svg\b[^>]*>/) || [''])[0];
  const attr = (name) => {
    const m = root.match(new RegExp(`\\s${name}="\\s*([0-9.]+)(px)?\\s*"`));
    return m ? Number(m[1]) : NaN;
  };
  const w = attr('width');
  const h = attr('height');
  if (w > 0 && h > 0) return { width: w, height: h };
  const vb = (root.match(/\sviewBox="([^"]*)"/) || [])[1];
  const parts = vb ? vb.trim().split(/[\s,]+/).map(Number) : [];
  if (parts.length === 4 && parts[2] > 0 && parts[3] > 0) return { width: parts[2], height: parts[3] };
  const meta = await sharp(svg, { limitInputPixels: false }).metadata();
  return { width: meta.width, height: meta.height };
}

// The SVG file as the flags are drawn from it: with shapes at huge coordinates baked to
// ordinary ones, which librsvg would otherwise drop (normalise-svg.js).
function readFlagSvg(svgPath) {
  return Buffer.from(normaliseSvg(fs.readFileSync(svgPath, 'utf8')).svg);
}

// `scale` 2 draws the flag at twice the size that fits the panel, for its 2× picture.
async function renderFlag(svgPath, scale = 1) {
  const svg = readFlagSvg(svgPath);
  const src = await svgSize(svg);
  const fitted = fitSize(src.width, src.height, PANEL.width, PANEL.height);
  const size = { width: fitted.width * scale, height: fitted.height * scale };
  const density = (72 * size.width * SUPERSAMPLE) / src.width;
  const big = await sharp(svg, { density, limitInputPixels: false })
    .resize(size.width * SUPERSAMPLE, size.height * SUPERSAMPLE, { fit: 'fill' })
    .ensureAlpha()
    .raw()
    .toBuffer({ resolveWithObject: true });
  const small = await sharp(big.data, { raw: big.info })
    .resize(size.width, size.height, { fit: 'fill', kernel: 'lanczos3' })
    .raw()
    .toBuffer({ resolveWithObject: true });

  let clear = 0;
  for (let i = 3; i < small.data.length; i += 4) if (small.data[i] < 128) clear++;
  const transparent = clear / (size.width * size.height) > TRANSPARENT_SHARE;

  let img = sharp(small.data, { raw: small.info });
  if (!transparent) img = img.flatten({ background: '#ffffff' });
  // No dithering: flags are flat colours, and a 256-colour palette covers them;
  // dither noise would only blur stripes and emblems at this size.
  const gif = await img.gif({ colours: 256, dither: 0, effort: 10 }).toBuffer();
  return { gif, width: size.width, height: size.height, srcWidth: src.width, srcHeight: src.height, transparent };
}

module.exports = { PANEL, SUPERSAMPLE, renderFlag, readFlagSvg, svgSize };
