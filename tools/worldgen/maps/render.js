// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Draws Natural Earth countries to SVG with d3-geo and rasterises with sharp. Maps carry no text.
const d3 = require('d3-geo');
const sharp = require('sharp');
const { loadWorld, countryFeatures } = require('./geodata');
const { projectPolygon, polygonArea } = require('./layout');

const COLOURS = {
  sea: '#8fc4e8',
  land: '#cfcfcf',
  region: '#fff1b8',
  border: '#6f6f6f',
  regionBorder: '#8c7a3c',
  highlight: '#e0282e',
};

function pathsFor(features, path, fill, stroke, width) {
  return features.map((f) => {
    const d = path(f);
    return d ? `<path d="${d}" fill="${fill}" stroke="${stroke}" stroke-width="${width}" stroke-linejoin="round"/>` : '';
  }).join('');
}

// Countries drawn with `proj` inside the clip box [[x0, y0], [x1, y1]]: the given countries light
// (or highlighted), all other land grey. `marked` are alpha-3 codes drawn in `markColour`; small
// ones are redrawn from 10m so that island states show at all.
function mapLayers(proj, clipBox, { marked, markColour = COLOURS.region, markBorder = COLOURS.regionBorder, borderWidth = 0.6, resolution = '50m', dotRadius }) {
  proj.clipExtent(clipBox);
  const path = d3.geoPath(proj);
  const world = loadWorld(resolution);
  const markedSet = new Set(marked);
  const others = world.filter((f) => !markedSet.has(f.iso3));
  const mine = world.filter((f) => markedSet.has(f.iso3));
  const fine = [];
  for (const iso3 of markedSet) {
    const coarse = mine.filter((f) => f.iso3 === iso3);
    const area = coarse.reduce((s, f) => s + (d3.geoPath(proj).area(f) || 0), 0);
    if (resolution !== '10m' && area < 40) fine.push(...countryFeatures(iso3, '10m'));
  }
  // islands smaller than a pixel get a dot so the state can be seen at all
  const dots = [];
  const [[cx0, cy0], [cx1, cy1]] = clipBox;
  // a framed box draws at 1:10m already; its tiny islands get the dots directly
  for (const f of dotRadius ? mine : fine) {
    const polys = f.geometry.type === 'Polygon' ? [f.geometry.coordinates] : f.geometry.coordinates;
    for (const poly of polys) {
      const single = { type: 'Polygon', coordinates: poly };
      if (path.area(single) < 1.5) {
        const c = path.centroid(single);
        if (c[0] >= cx0 && c[0] <= cx1 && c[1] >= cy0 && c[1] <= cy1) dots.push(`<circle cx="${c[0].toFixed(1)}" cy="${c[1].toFixed(1)}" r="${dotRadius || 1.1}" fill="${markBorder}"/>`);
      }
    }
  }
  const layers = pathsFor(others, path, COLOURS.land, COLOURS.border, borderWidth) +
    pathsFor(mine, path, markColour, markBorder, borderWidth) +
    pathsFor(fine, path, markColour, markBorder, Math.max(borderWidth, 0.8)) + dots.join('');
  proj.clipExtent(null);
  return layers;
}

// A world map picture: sea, then the country layers, then `extra` markup on top.
function mapSvg(proj, width, height, opts) {
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">` +
    `<rect width="${width}" height="${height}" fill="${COLOURS.sea}"/>` +
    mapLayers(proj, [[-2, -2], [width + 2, height + 2]], opts) + (opts.extra || '') + '</svg>';
}

// A framed box, as atlases draw far-away islands: its own sea, the islands at their own scale
// and a dark frame.
function frameSvg(frame, proj, opts) {
  const [x, y, w, h] = frame.box;
  return `<rect x="${x}" y="${y}" width="${w}" height="${h}" fill="${COLOURS.sea}"/>` +
    mapLayers(proj, [[x, y], [x + w, y + h]], { ...opts, resolution: '10m', dotRadius: 1.3 }) +
    `<rect x="${x + 0.5}" y="${y + 0.5}" width="${w - 1}" height="${h - 1}" fill="none" stroke="#303030" stroke-width="1"/>`;
}

// `scale` 2 renders the same drawing at twice the size, for a 2× picture (twice.js).
function rasterise(svg, scale) {
  return sharp(Buffer.from(svg), scale === 1 ? {} : { density: 72 * scale });
}

async function writeJpeg(svg, file, scale = 1) {
  await rasterise(svg, scale).flatten({ background: COLOURS.sea }).jpeg({ quality: 92, progressive: false, chromaSubsampling: '4:4:4' }).toFile(file);
}

async function writeGif(svg, file, scale = 1) {
  await rasterise(svg, scale).flatten({ background: COLOURS.sea }).gif({ colours: 32, dither: 0 }).toFile(file);
}

module.exports = { COLOURS, mapLayers, frameSvg, mapSvg, writeJpeg, writeGif, projectPolygon, polygonArea };
