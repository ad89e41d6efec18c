// SPDX-License-Identifier: GPL-3.0-or-later
// Draws every flag at its real size with its file stem and English name, so a
// maintainer can see at a glance that each file shows the right country.
'use strict';
const fs = require('fs');
const path = require('path');
const sharp = require('sharp');

const COLS = 12;
const CELL_W = 124;
const CELL_H = 112;
const HEADER_H = 28;

const esc = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

async function drawContactSheet(flags, outFile) {
  const rows = Math.ceil(flags.length / COLS);
  const width = COLS * CELL_W;
  const height = HEADER_H + rows * CELL_H;
  const labels = [];
  const composites = [];
  flags.forEach((f, i) => {
    const x = (i % COLS) * CELL_W;
    const y = HEADER_H + Math.floor(i / COLS) * CELL_H;
    composites.push({ input: f.gif, left: x + 11, top: y + 4 });
    labels.push(
      `<rect x="${x + 10.5}" y="${y + 3.5}" width="103" height="71" fill="none" stroke="#ccc"/>`,
      `<text x="${x + 62}" y="${y + 88}" font-size="11" text-anchor="middle" font-weight="bold">${esc(f.folder.replace('Flag', ''))}/${esc(f.stem)}</text>`,
      `<text x="${x + 62}" y="${y + 102}" font-size="10" text-anchor="middle">${esc(f.name_en.slice(0, 22))} (${f.iso2})</text>`,
    );
  });
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}">
    <rect width="100%" height="100%" fill="#eef0f2"/>
    <text x="8" y="19" font-size="14" font-family="sans-serif">Flags: ${flags.length} files, drawn at their real size (box 102x70)</text>
    <g font-family="sans-serif" fill="#222">${labels.join('')}</g></svg>`;
  fs.mkdirSync(path.dirname(outFile), { recursive: true });
  await sharp(Buffer.from(svg)).composite(composites).png().toFile(outFile);
}

module.exports = { drawContactSheet };
