// SPDX-License-Identifier: GPL-3.0-or-later
// The certificate picture of the region-passed screen (world/shou.jpg),
// drawn as SVG and rendered with sharp. The window lays two blue labels over
// it (region + 地域合格！ in x 155..271 / y 105..153, the learner's name in
// x 174..254 / y 160..178), so the area around them stays plain paper.
'use strict';
const sharp = require('sharp');

const WIDTH = 338;
const HEIGHT = 356;
// Left untouched by decoration so the labels stay readable.
const PLAIN = { x0: 140, y0: 95, x1: 290, y1: 190 };

const GOLD = '#b0862a';
const GOLD_LIGHT = '#e6c25a';
const RED = '#b8322a';
const INK = '#3a2a18';

function leaf(x, y, angle, size) {
  return `<ellipse cx="0" cy="0" rx="${size}" ry="${size * 0.42}" transform="translate(${x} ${y}) rotate(${angle})"/>`;
}

// A laurel branch: leaves along a circular arc around (cx, cy).
function laurelBranch(cx, cy, r, fromDeg, toDeg, mirror) {
  const out = [];
  const steps = 8;
  for (let i = 0; i <= steps; i++) {
    const a = ((fromDeg + ((toDeg - fromDeg) * i) / steps) * Math.PI) / 180;
    const x = cx + r * Math.cos(a);
    const y = cy + r * Math.sin(a);
    const tangent = (a * 180) / Math.PI + (mirror ? -90 : 90);
    out.push(leaf(x + 4 * Math.cos(a), y + 4 * Math.sin(a), tangent + (mirror ? -35 : 35), 6.5));
    out.push(leaf(x - 3 * Math.cos(a), y - 3 * Math.sin(a), tangent + (mirror ? 35 : -35), 6));
  }
  return out.join('');
}

function medal(cx, cy) {
  const star = Array.from({ length: 10 }, (_, i) => {
    const r = i % 2 ? 7 : 16;
    const a = (Math.PI / 5) * i - Math.PI / 2;
    return `${(cx + r * Math.cos(a)).toFixed(1)},${(cy + r * Math.sin(a)).toFixed(1)}`;
  }).join(' ');
  return `
    <path d="M${cx - 14} ${cy + 14} L${cx - 24} ${cy + 58} L${cx - 13} ${cy + 51} L${cx - 6} ${cy + 62} L${cx + 1} ${cy + 20} Z" fill="${RED}"/>
    <path d="M${cx + 14} ${cy + 14} L${cx + 24} ${cy + 58} L${cx + 13} ${cy + 51} L${cx + 6} ${cy + 62} L${cx - 1} ${cy + 20} Z" fill="#2f5aa8"/>
    <circle cx="${cx}" cy="${cy}" r="27" fill="url(#gold)" stroke="${GOLD}" stroke-width="2"/>
    <circle cx="${cx}" cy="${cy}" r="21" fill="none" stroke="#fff6d0" stroke-width="1" opacity="0.8"/>
    <polygon points="${star}" fill="#fff4c4" stroke="${GOLD}" stroke-width="0.8"/>
    <g fill="#5f8a3a">${laurelBranch(cx, cy + 4, 40, 200, 110, false)}${laurelBranch(cx, cy + 4, 40, -20, 70, true)}</g>`;
}

function corner(x, y, sx, sy) {
  return `<g transform="translate(${x} ${y}) scale(${sx} ${sy})" fill="none" stroke="${GOLD}" stroke-width="1.4">
    <path d="M0 22 Q0 0 22 0"/><path d="M6 30 Q6 6 30 6"/>
    <circle cx="10" cy="10" r="3.2" fill="${GOLD_LIGHT}"/></g>`;
}

function certificateSvg() {
  const bodyLines = ['あなたは世界の国々の学習において', 'ひとつの誤りもなく全問に正解しました', 'よってその栄誉をたたえここに賞します'];
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${WIDTH}" height="${HEIGHT}" viewBox="0 0 ${WIDTH} ${HEIGHT}">
  <defs>
    <radialGradient id="paper" cx="50%" cy="45%" r="75%">
      <stop offset="0" stop-color="#fffdf5"/><stop offset="0.75" stop-color="#fbf4df"/><stop offset="1" stop-color="#f1e5c2"/>
    </radialGradient>
    <radialGradient id="gold" cx="40%" cy="35%" r="70%">
      <stop offset="0" stop-color="#fbe9a6"/><stop offset="0.6" stop-color="${GOLD_LIGHT}"/><stop offset="1" stop-color="${GOLD}"/>
    </radialGradient>
  </defs>
  <rect width="${WIDTH}" height="${HEIGHT}" fill="url(#paper)"/>
  <rect x="7" y="7" width="${WIDTH - 14}" height="${HEIGHT - 14}" fill="none" stroke="${GOLD}" stroke-width="4"/>
  <rect x="14" y="14" width="${WIDTH - 28}" height="${HEIGHT - 28}" fill="none" stroke="${GOLD}" stroke-width="1"/>
  <rect x="18" y="18" width="${WIDTH - 36}" height="${HEIGHT - 36}" fill="none" stroke="${GOLD_LIGHT}" stroke-width="0.8" stroke-dasharray="2 3"/>
  ${corner(20, 20, 1, 1)}${corner(WIDTH - 20, 20, -1, 1)}${corner(20, HEIGHT - 20, 1, -1)}${corner(WIDTH - 20, HEIGHT - 20, -1, -1)}
  <text x="${WIDTH / 2}" y="70" text-anchor="middle" font-family="IPAMincho" font-size="38" letter-spacing="10" fill="${INK}">合格証</text>
  <path d="M92 82 H246" stroke="${GOLD}" stroke-width="1"/>
  <circle cx="${WIDTH / 2}" cy="82" r="2.2" fill="${GOLD}"/>
  ${medal(78, 138)}
  <line x1="166" y1="182" x2="262" y2="182" stroke="#d8c69a" stroke-width="0.8"/>
  <g font-family="IPAMincho" font-size="12.5" fill="${INK}" text-anchor="middle">
    ${bodyLines.map((t, i) => `<text x="${WIDTH / 2}" y="${226 + i * 21}">${t}</text>`).join('')}
  </g>
  <text x="218" y="312" text-anchor="middle" font-family="IPAMincho" font-size="15" fill="${INK}" letter-spacing="2">テラヴィア</text>
  <g transform="translate(288 306)">
    <rect x="-13" y="-13" width="26" height="26" rx="3" fill="none" stroke="${RED}" stroke-width="2"/>
    <text x="0" y="5" text-anchor="middle" font-family="IPAMincho" font-size="15" fill="${RED}">賞</text>
  </g>
</svg>`;
}

// `scale` 2 renders it at twice the size, for the 2× picture.
async function buildCertificate(outFile, scale = 1) {
  await sharp(Buffer.from(certificateSvg()), scale === 1 ? {} : { density: 72 * scale })
    .flatten({ background: '#ffffff' })
    .jpeg({ quality: 92, chromaSubsampling: '4:4:4' })
    .toFile(outFile);
}

module.exports = { WIDTH, HEIGHT, PLAIN, certificateSvg, buildCertificate };
