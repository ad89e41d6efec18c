// SPDX-License-Identifier: GPL-3.0-or-later
// Buttons, panel background, globe and trophy drawings (SVG).
'use strict';
const { geoOrthographic, geoPath, geoGraticule10 } = require('d3-geo');
const { feature } = require('topojson-client');
const land110 = require('world-atlas/land-110m.json');

const JP_FONT = 'IPAPGothic';

// Picture button with a circular arrow and a caption; colours set its meaning.
function pictureButton(caption, top, bottom, edge) {
  return `<svg xmlns="http://www.w3.org/2000/svg" width="77" height="32" viewBox="0 0 77 32">
    <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="${top}"/><stop offset="1" stop-color="${bottom}"/></linearGradient></defs>
    <rect x="0.75" y="0.75" width="75.5" height="30.5" rx="6" fill="url(#g)" stroke="${edge}" stroke-width="1.5"/>
    <path d="M2.5 9 Q2.5 3 8 3 L69 3 Q74.5 3 74.5 9" stroke="#ffffff" stroke-opacity="0.55" stroke-width="1" fill="none"/>
    <g transform="translate(11 16)" fill="none" stroke="#ffffff" stroke-width="2.2" stroke-linecap="round">
      <path d="M5.2 -3.2 A6 6 0 1 0 5.6 2.4"/></g>
    <path d="M13.2 9.2 L19.4 11.6 L14.6 15.6 Z" fill="#ffffff"/>
    <text x="46.5" y="21.2" text-anchor="middle" font-family="${JP_FONT}" font-size="13.5" font-weight="bold"
      fill="#ffffff" stroke="${edge}" stroke-width="2.4" paint-order="stroke" letter-spacing="-0.3">${caption}</text>
  </svg>`;
}

function backButton() {
  return `<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">
    <rect x="0.5" y="0.5" width="19" height="19" rx="4" fill="#e9f1fb" stroke="#5b7fb0"/>
    <path d="M15.5 14.5 C15.5 9.5 12.5 8 8.5 8 L8.5 5 L3.5 9.5 L8.5 14 L8.5 11 C11.5 11 13.5 11.8 15.5 14.5 Z" fill="#2f5aa8"/>
  </svg>`;
}

// Eraser: a tilted two-colour block with a little rubbed-out line under it.
function clearButton() {
  return `<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
    <g transform="rotate(-40 8 8)" stroke="#5a3a4a" stroke-width="0.9">
      <rect x="1.5" y="5" width="13" height="6" rx="1.2" fill="#f59ab4"/>
      <rect x="1.5" y="5" width="5" height="6" rx="1.2" fill="#5a8fd8"/>
    </g>
    <path d="M6.5 14.8 L13.5 14.8" stroke="#8a8a8a" stroke-width="1" stroke-linecap="round"/>
  </svg>`;
}

// Parchment panel for the correct answer: plain light middle, darker rim.
function answerBackground() {
  return `<svg xmlns="http://www.w3.org/2000/svg" width="456" height="74" viewBox="0 0 456 74">
    <defs><radialGradient id="p" cx="50%" cy="50%" r="70%" fx="45%" fy="45%">
      <stop offset="0" stop-color="#fffbee"/><stop offset="0.7" stop-color="#fbf1d6"/><stop offset="1" stop-color="#ecd9a8"/>
    </radialGradient></defs>
    <rect x="1" y="1" width="454" height="72" rx="12" fill="url(#p)" stroke="#b99457" stroke-width="2"/>
    <rect x="6" y="6" width="444" height="62" rx="8" fill="none" stroke="#d8bf88" stroke-width="1" stroke-dasharray="5 3"/>
    <g fill="#c9a465"><circle cx="16" cy="37" r="3"/><circle cx="440" cy="37" r="3"/></g>
  </svg>`;
}

// Globe: real coastlines (Natural Earth 1:110m via world-atlas) on an
// orthographic projection centred on Japan, with a light graticule.
function globe(size = 32) {
  const r = size / 2 - 1;
  const projection = geoOrthographic().rotate([-125, -20]).translate([size / 2, size / 2]).scale(r).clipAngle(90);
  const path = geoPath(projection);
  const land = path(feature(land110, land110.objects.land));
  const grid = path(geoGraticule10());
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 ${size} ${size}">
    <defs><radialGradient id="sea" cx="38%" cy="35%" r="70%">
      <stop offset="0" stop-color="#9fd6ff"/><stop offset="1" stop-color="#1f5fb8"/></radialGradient>
      <radialGradient id="shine" cx="35%" cy="30%" r="50%">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.45"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>
    <circle cx="${size / 2}" cy="${size / 2}" r="${r}" fill="url(#sea)"/>
    <path d="${grid}" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="0.4"/>
    <path d="${land}" fill="#4caf50" stroke="#2e7d32" stroke-width="0.3"/>
    <circle cx="${size / 2}" cy="${size / 2}" r="${r}" fill="url(#shine)"/>
    <circle cx="${size / 2}" cy="${size / 2}" r="${r}" fill="none" stroke="#173f7a" stroke-width="1"/>
  </svg>`;
}

function trophy() {
  return `<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">
    <defs><linearGradient id="au" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#c8901c"/><stop offset="0.45" stop-color="#ffe27a"/><stop offset="1" stop-color="#c8901c"/></linearGradient></defs>
    <g stroke="#8a5c0a" stroke-width="1.2">
      <path d="M12 9 C4 9 4 21 14 23" fill="none" stroke="#c8901c" stroke-width="3"/>
      <path d="M36 9 C44 9 44 21 34 23" fill="none" stroke="#c8901c" stroke-width="3"/>
      <path d="M11 6 L37 6 L36 16 C35 25 29 29 24 29 C19 29 13 25 12 16 Z" fill="url(#au)"/>
      <rect x="21.5" y="29" width="5" height="7" fill="url(#au)"/>
      <path d="M15 36 L33 36 L35 43 L13 43 Z" fill="#7a4a1c"/>
    </g>
    <path d="M24 9.5 L26 14 L30.8 14.4 L27.1 17.5 L28.3 22.2 L24 19.7 L19.7 22.2 L20.9 17.5 L17.2 14.4 L22 14 Z" fill="#fff6c8" stroke="#b07a10" stroke-width="0.6"/>
    <rect x="18" y="38.3" width="12" height="2.6" rx="0.6" fill="#ffe27a"/>
    <g fill="#ff5a5a"><circle cx="6" cy="32" r="1.6"/><circle cx="42" cy="30" r="1.4"/></g>
    <g fill="#3aa0ff"><circle cx="8" cy="40" r="1.3"/><circle cx="41" cy="39" r="1.6"/></g>
    <path d="M40 3 L41 6 L44 7 L41 8 L40 11 L39 8 L36 7 L39 6 Z" fill="#ffcf2a"/>
    <path d="M6 22 L6.8 24 L8.8 24.8 L6.8 25.6 L6 27.6 L5.2 25.6 L3.2 24.8 L5.2 24 Z" fill="#ffcf2a"/>
  </svg>`;
}

module.exports = { pictureButton, backButton, clearButton, answerBackground, globe, trophy };
