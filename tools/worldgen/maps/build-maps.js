// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Region map pictures, the marker layout world/markers.tsv and the maintainers' previews.
const fs = require('fs');
const path = require('path');
const sharp = require('sharp');
const { REGIONS, countriesOnPanel } = require('./regions');
const { regionOf, loadCountries } = require('../countries');
const { TW, fitPanel, layoutPanel } = require('./layout');
const { mapSvg, frameSvg, writeJpeg } = require('./render');
const { frameProjection } = require('./frames');
const { SCALE, twiceName } = require('../twice');
const { indexFileFor, writeMapIndex } = require('./index-pictures');

// The fitted projection of every panel, for the checks (maps/check.js) to measure the pictures.
const FITTED_FILE = path.join(__dirname, 'fitted-projections.json');
const HEADER = ['region', 'index', 'stem', 'panel', 'left', 'top', 'width', 'height'];

function previewOverlay(panel, markers, region) {
  const { width, height } = panel;
  const parts = [];
  if (region.detailBox && panel.name === 'map') {
    const [l, t, w, h] = region.detailBox.map((v) => v / TW);
    parts.push(`<rect x="${l}" y="${t}" width="${w}" height="${h}" fill="none" stroke="#008000" stroke-dasharray="4 3"/>`);
  }
  for (const m of markers) {
    const cx = (m.left + m.w / 2) / TW, cy = (m.top + m.h / 2) / TW;
    const colour = m.fixed ? '#0000ff' : m.hand ? '#ff8000' : '#ff0000';
    parts.push(`<ellipse cx="${cx}" cy="${cy}" rx="${m.w / TW / 2}" ry="${m.h / TW / 2}" fill="none" stroke="${colour}" stroke-width="1.2"/>`);
    parts.push(`<text x="${cx + m.w / TW / 2 + 1}" y="${cy + 3}" font-family="DejaVu Sans" font-size="9" fill="#000" stroke="#fff" stroke-width="2" paint-order="stroke">${m.country.index}</text>`);
  }
  return Buffer.from(`<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}">${parts.join('')}</svg>`);
}

async function buildMaps({ worldDir, previewDir }) {
  const countries = loadCountries();
  const rows = [];
  const report = [];
  const fitted = [];
  for (const region of REGIONS) {
    const regionCountries = countries.filter((c) => c.region === region.key);
    const regionMarkers = [];
    for (const panel of region.panels) {
      const onPanel = countriesOnPanel(panel, regionCountries);
      const fit = fitPanel(region, panel, onPanel);
      const markers = layoutPanel(region, panel, onPanel, fit);
      regionMarkers.push(...markers);
      fitted.push({ region: region.key, panel: panel.name, scale: fit.scale, translate: fit.translate, angle: fit.angle,
        anchors: fit.anchors.map((f) => ({ index: f.country.index, geo: f.geo, centre: f.target })) });
      const marked = regionCountries.map((c) => c.iso3);
      const frames = Object.values(panel.frames || {}).map((f) => frameSvg(f, frameProjection(f), { marked })).join('');
      const svg = mapSvg(fit.proj, panel.width, panel.height, { marked, extra: frames });
      const file = path.join(worldDir, panel.file);
      await writeJpeg(svg, file);
      await writeJpeg(svg, twiceName(file), SCALE);
      await writeMapIndex({ proj: fit.proj, width: panel.width, height: panel.height, countries: regionCountries,
        frames: panel.frames, markers, file: path.join(worldDir, indexFileFor(panel.file)) });
      const preview = path.join(previewDir, panel.file.replace(/\.jpg$/, '.png'));
      await sharp(file).composite([{ input: previewOverlay(panel, markers, region) }]).png().toFile(preview);
      report.push({
        region: region.key, panel: panel.name, projection: panel.projection.type,
        rotate: panel.projection.rotate, scale: +fit.scale.toFixed(2), angle: +fit.angle.toFixed(3),
        translate: fit.translate.map((v) => +v.toFixed(2)),
        anchor: fit.fixed.map((f) => `${f.country.stem}@${f.geo.map((v) => v.toFixed(2)).join(',')}`).join(' '),
        notes: markers.filter((m) => m.hand || m.framed || m.shifted || m.stretched || m.recentred || !m.onCountry || m.inDetailCorner).map((m) =>
          `${m.country.index} ${m.country.stem}: ${m.hand ? `hand-placed (${m.hand})` : ''}${m.framed ? `in a framed box (${m.framed})` : ''}${m.recentred ? ' centred on the part of the country the ranges allow' : ''}${m.shifted ? ` moved ${m.shifted} twips into range` : ''}${m.stretched ? `, box grown to ${m.w}x${m.h} to keep its centre on the country` : ''}${m.onCountry ? '' : ` centre ${m.missPx.toFixed(1)} px off land`}${m.inDetailCorner ? ' in the detail corner' : ''}`),
      });
    }
    regionMarkers.sort((a, b) => a.country.index - b.country.index);
    for (const m of regionMarkers) {
      rows.push([regionOf(region.key).table, m.country.index, m.country.stem, m.panel, m.left, m.top, m.w, m.h]);
    }
  }
  const tsv = [HEADER, ...rows].map((r) => r.join('\t')).join('\n') + '\n';
  fs.writeFileSync(path.join(worldDir, 'markers.tsv'), tsv);
  fs.writeFileSync(FITTED_FILE, JSON.stringify(fitted, null, 1) + '\n');
  fs.writeFileSync(path.join(previewDir, 'layout-report.json'), JSON.stringify(report, null, 2));
  return report;
}

module.exports = { buildMaps, HEADER, FITTED_FILE };
