// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the written flag GIFs: every catalogue entry has a readable GIF that
// fits the flag panel, is as large as fits with the SVG's proportions, looks
// like a fresh rendering of its SVG (no banding, no wrong file), agrees with a
// second renderer's drawing of it beyond anti-aliasing, shows every colour its
// SVG declares (but those reviewed in colour-review.tsv), and the ISO code
// behind it names the country the catalogue says (cross-checked against three
// independent country-name lists).
'use strict';
const fs = require('fs');
const path = require('path');
const sharp = require('sharp');
const isoCountries = require('i18n-iso-countries');
const worldCountries = require('world-countries');
const flagNames = require('svg-country-flags/countries.json');
const { PANEL, svgSize, readFlagSvg } = require('./render-flag');
const { fitSize } = require('./fit');
const { compareWithResvg } = require('./second-rendering');
const { declaredColours, missingColours, loadColourReview } = require('./declared-colours');

isoCountries.registerLocale(require('i18n-iso-countries/langs/en.json'));

// Largest mean per-channel difference (0..255) between the GIF and the SVG
// rendered directly at the same size; palette banding or a wrong flag is far above.
const MAX_MEAN_DIFF = 6;

// Names the catalogue uses that none of the three lists carries.
const EXTRA_NAMES = { CV: ['Cabo Verde'] };

const norm = (s) => s.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase().trim();

function knownNames(iso2) {
  const names = [];
  const alias = isoCountries.getName(iso2, 'en', { select: 'all' });
  if (alias) names.push(...alias);
  if (flagNames[iso2]) names.push(flagNames[iso2]);
  names.push(...(EXTRA_NAMES[iso2] || []));
  const wc = worldCountries.find((c) => c.cca2 === iso2);
  if (wc) names.push(wc.name.common, wc.name.official, ...wc.altSpellings);
  return new Set(names.map(norm));
}

async function flatRgb(input, width, height) {
  return sharp(input)
    .resize(width, height, { fit: 'fill' })
    .flatten({ background: '#ffffff' })
    .removeAlpha()
    .raw()
    .toBuffer();
}

async function meanDiffToSvg(gifBuf, svgFile, width, height) {
  const svg = readFlagSvg(svgFile);
  const src = await svgSize(svg);
  const density = (72 * width * 4) / src.width;
  const ref = await sharp(svg, { density, limitInputPixels: false })
    .resize(width, height, { fit: 'fill', kernel: 'lanczos3' })
    .flatten({ background: '#ffffff' }).removeAlpha().raw().toBuffer();
  const got = await flatRgb(gifBuf, width, height);
  let sum = 0;
  for (let i = 0; i < ref.length; i++) sum += Math.abs(ref[i] - got[i]);
  return sum / ref.length;
}

// Problems of one picture against the drawing it was made from: a shape that a second renderer
// draws and this picture lacks (or the other way round), and a declared colour it lacks.
async function drawingProblems(label, buf, svgFile, reviewed) {
  const problems = [];
  const aa = await compareWithResvg(buf, readFlagSvg(svgFile));
  if (aa.count) {
    problems.push(`${label}: differs from a second rendering (resvg) beyond anti-aliasing in ${aa.count} pixel(s), first at ${aa.first.join(',')}`);
  }
  const missing = await missingColours(buf, declaredColours(fs.readFileSync(svgFile, 'utf8')));
  const accepted = reviewed ? reviewed.colours : new Set();
  const unexplained = missing.filter((c) => !accepted.has(c));
  if (unexplained.length) problems.push(`${label}: lacks ${unexplained.join(' ')}, declared by its SVG`);
  // the review names exactly what is missing, so that it cannot hide a later loss
  for (const c of accepted) if (!missing.includes(c)) problems.push(`${label}: ${c} shows now; drop it from colour-review.tsv`);
  return problems;
}

async function verifyFlags(worldDir, entries, svgFor, { review = loadColourReview() } = {}) {
  const problems = [];
  const seenBytes = new Map();
  for (const e of entries) {
    const label = `${e.folder}/${e.stem}.gif`;
    const file = path.join(worldDir, e.folder, `${e.stem}.gif`);
    if (!fs.existsSync(file)) { problems.push(`${label}: missing`); continue; }
    const buf = fs.readFileSync(file);
    let meta;
    try {
      meta = await sharp(buf).metadata();
    } catch (err) {
      problems.push(`${label}: unreadable (${err.message})`);
      continue;
    }
    if (meta.format !== 'gif') { problems.push(`${label}: is ${meta.format}, not GIF`); continue; }
    if (meta.width > PANEL.width || meta.height > PANEL.height) {
      problems.push(`${label}: ${meta.width}x${meta.height} exceeds ${PANEL.width}x${PANEL.height}`);
    }
    const src = await svgSize(fs.readFileSync(svgFor(e)));
    const want = fitSize(src.width, src.height, PANEL.width, PANEL.height);
    if (meta.width !== want.width || meta.height !== want.height) {
      problems.push(`${label}: ${meta.width}x${meta.height}, proportions of its SVG give ${want.width}x${want.height}`);
      continue;
    }
    const diff = await meanDiffToSvg(buf, svgFor(e), meta.width, meta.height);
    if (diff > MAX_MEAN_DIFF) problems.push(`${label}: differs from its SVG (mean ${diff.toFixed(1)})`);
    problems.push(...await drawingProblems(label, buf, svgFor(e), review.get(e.iso2)));
    if (!knownNames(e.iso2).has(norm(e.name_en))) {
      problems.push(`${label}: ISO code ${e.iso2} does not name "${e.name_en}"`);
    }
    const key = buf.toString('base64');
    if (seenBytes.has(key)) problems.push(`${label}: same picture as ${seenBytes.get(key)}`);
    seenBytes.set(key, label);
  }
  // Nothing else in the flag folders: a stray or misnamed file would hide a
  // missing one from a human reading the folder.
  for (const folder of new Set(entries.map((e) => e.folder))) {
    const dir = path.join(worldDir, folder);
    if (!fs.existsSync(dir)) continue;
    // Each flag's 2× picture stands beside it (checked by twice.js).
    const wanted = new Set(entries.filter((e) => e.folder === folder).flatMap((e) => [`${e.stem}.gif`, `${e.stem}@2x.gif`]));
    for (const name of fs.readdirSync(dir)) if (!wanted.has(name)) problems.push(`${folder}/${name}: not in the catalogue`);
  }
  return problems;
}

module.exports = { verifyFlags, knownNames };
