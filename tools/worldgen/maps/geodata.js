// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Natural Earth geometry (world-atlas) of the listed countries, joined by ISO 3166-1 numeric code.
const topojson = require('topojson-client');
const iso = require('i18n-iso-countries');
const d3 = require('d3-geo');
const { applyJapaneseBorders } = require('./borders');

// Natural Earth pieces without an ISO code that are a listed country on our maps (Somaliland and
// Northern Cyprus are joined into Somalia and Cyprus by applyJapaneseBorders).
const NAMED_PARTS = { Kosovo: 'XKX' };

const worldCache = {};
function loadWorld(resolution) {
  if (!worldCache[resolution]) {
    const topo = require(`world-atlas/countries-${resolution}.json`);
    const features = topojson.feature(topo, topo.objects.countries).features;
    for (const f of features) {
      f.iso3 = featureIso3(f);
      fixWinding(f.geometry);
    }
    applyJapaneseBorders(features);
    worldCache[resolution] = features;
  }
  return worldCache[resolution];
}

// A few tiny 10m islands come with their rings wound the wrong way, which d3 reads as
// "the whole globe except this island". Reverse any polygon that claims over half the sphere.
function fixWinding(geometry) {
  if (!geometry) return;
  const polys = geometry.type === 'Polygon' ? [geometry.coordinates] : geometry.type === 'MultiPolygon' ? geometry.coordinates : [];
  for (const poly of polys) {
    if (d3.geoArea({ type: 'Polygon', coordinates: poly }) > 2 * Math.PI) {
      for (const ring of poly) ring.reverse();
    }
  }
}

function featureIso3(feature) {
  if (feature.id) return iso.numericToAlpha3(feature.id) || null;
  return NAMED_PARTS[feature.properties.name] || null;
}

// All features that make up one country: 50m where present, else 10m (Tuvalu).
function countryFeatures(iso3, resolution = '50m') {
  let found = loadWorld(resolution).filter((f) => f.iso3 === iso3);
  if (!found.length && resolution !== '10m') found = loadWorld('10m').filter((f) => f.iso3 === iso3);
  if (!found.length) throw new Error(`no Natural Earth geometry for ${iso3}`);
  return found;
}

// Polygons (arrays of rings in lon/lat) of a country.
function countryPolygons(iso3, resolution) {
  const polys = [];
  for (const f of countryFeatures(iso3, resolution)) {
    const g = f.geometry;
    if (g.type === 'Polygon') polys.push(g.coordinates);
    else if (g.type === 'MultiPolygon') polys.push(...g.coordinates);
  }
  return polys;
}

module.exports = { loadWorld, countryFeatures, countryPolygons };
