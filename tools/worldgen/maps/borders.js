// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Borders as Japan's government recognises them, drawn from Natural Earth's de-facto geometry by
// moving polygons between countries: the Northern Territories (Etorofu, Kunashiri, Shikotan and
// the Habomai islands) and Takeshima belong to Japan, Crimea to Ukraine, the Golan Heights to
// Syria (occupied by Israel, not part of it), Western Sahara is a territory of its own, not
// part of Morocco, and Somaliland and Northern Cyprus are parts of Somalia and Cyprus. polygon-clipping does the cutting and joining; the boxes and the line below
// are this generator's own.
const clip = require('polygon-clipping');
const topojson = require('topojson-client');
const iso = require('i18n-iso-countries');

// Lon/lat boxes that hold the moved islands and nothing else of their de-facto owner.
const NORTHERN_TERRITORIES = [145.2, 43.2, 149.2, 45.75]; // south of Urup (45.8 N) and east of Nemuro
const TAKESHIMA = [131.8, 37.2, 131.95, 37.3];
const CRIMEA = [32.4, 44.3, 36.7, 46.3];

// The Golan Heights: west of the 1949 armistice line (the 1923 boundary along the east shore of
// Lake Tiberias and the upper Jordan, to the Yarmouk), closed generously to the east, north and
// south, where it only meets Syria, Lebanon and Jordan. Traced by hand to about a kilometre.
const GOLAN_CUT = [[
  [35.655, 32.60], [36.20, 32.60], [36.20, 33.50], [35.62, 33.50], [35.625, 33.285],
  [35.66, 33.245], [35.655, 33.20], [35.64, 33.10], [35.63, 33.02], [35.625, 32.92],
  [35.635, 32.87], [35.645, 32.80], [35.645, 32.705], [35.655, 32.66], [35.655, 32.60],
]];

// Morocco and Western Sahara meet at 27°40' N; Natural Earth draws Morocco down to the berm.
const WESTERN_SAHARA_NORTH = 27 + 40 / 60;
const SOUTH_OF_BORDER = [[[-20, 20], [-5, 20], [-5, WESTERN_SAHARA_NORTH], [-20, WESTERN_SAHARA_NORTH], [-20, 20]]];

// Natural Earth draws these as shapes of their own, whose outlines would cross their country as
// a border; Japan recognises neither as a state, so each is joined into its country's one shape.
// (1:10m also has the UN buffer zone between the two parts of Cyprus.)
const JOINED = [['SOM', ['Somaliland']], ['CYP', ['N. Cyprus', 'Cyprus U.N. Buffer Zone']]];

const polygonsOf = (g) => (g.type === 'Polygon' ? [g.coordinates] : g.type === 'MultiPolygon' ? g.coordinates : []);
const asGeometry = (polys) => ({ type: 'MultiPolygon', coordinates: polys });
// polygon-clipping winds outer rings anticlockwise as GeoJSON does; d3 reads a ring on the
// sphere as the area to its right, so its results are turned round.
const forD3 = (polys) => polys.map((poly) => poly.map((ring) => [...ring].reverse()));
const union = (...args) => forD3(clip.union(...args));
const intersection = (...args) => forD3(clip.intersection(...args));
const difference = (...args) => forD3(clip.difference(...args));

function ringCentroid(ring) {
  let x = 0, y = 0;
  for (const [lon, lat] of ring) { x += lon; y += lat; }
  return [x / ring.length, y / ring.length];
}
const inBox = ([x, y], [x0, y0, x1, y1]) => x >= x0 && x <= x1 && y >= y0 && y <= y1;

// Takes the polygons of `from` whose outline lies in the box and returns them.
function takeIslands(from, box) {
  const keep = [], taken = [];
  for (const poly of polygonsOf(from.geometry)) (inBox(ringCentroid(poly[0]), box) ? taken : keep).push(poly);
  from.geometry = asGeometry(keep);
  return taken;
}

function applyJapaneseBorders(features) {
  const by = (iso3) => features.find((f) => f.iso3 === iso3);
  const [jpn, rus, kor, ukr, isr, syr, mar, esh] = ['JPN', 'RUS', 'KOR', 'UKR', 'ISR', 'SYR', 'MAR', 'ESH'].map(by);

  jpn.geometry = asGeometry([...polygonsOf(jpn.geometry), ...takeIslands(rus, NORTHERN_TERRITORIES), ...takeIslands(kor, TAKESHIMA)]);
  // unions drop the de-facto line between the joined parts
  ukr.geometry = asGeometry(union(polygonsOf(ukr.geometry), takeIslands(rus, CRIMEA)));

  const golan = intersection(polygonsOf(isr.geometry), GOLAN_CUT);
  isr.geometry = asGeometry(difference(polygonsOf(isr.geometry), GOLAN_CUT));
  syr.geometry = asGeometry(union(polygonsOf(syr.geometry), golan));

  const sahara = intersection(polygonsOf(mar.geometry), SOUTH_OF_BORDER);
  mar.geometry = asGeometry(difference(polygonsOf(mar.geometry), SOUTH_OF_BORDER));
  esh.geometry = asGeometry(union(polygonsOf(esh.geometry), sahara));

  for (const [iso3, names] of JOINED) {
    const country = features.find((f) => f.id && f.iso3 === iso3);
    const parts = features.filter((f) => names.includes(f.properties.name));
    country.geometry = asGeometry(union(polygonsOf(country.geometry), ...parts.map((f) => polygonsOf(f.geometry))));
    for (const part of parts) features.splice(features.indexOf(part), 1);
  }
}

// Places whose owner the maps must show as above: [what, lon/lat, owner]. Islands too small for
// a resolution are probed only where that resolution has them.
const PROBES = [
  ['Etorofu', [147.6, 44.95], 'JPN'],
  ['Kunashiri', [145.9, 44.1], 'JPN'],
  ['Shikotan', [146.75, 43.8], 'JPN'],
  ['Habomai (Suisho)', [146.16, 43.51], 'JPN', '10m'],
  ['Crimea (Simferopol)', [34.1, 45.0], 'UKR'],
  ['Crimea (Sevastopol)', [33.5, 44.6], 'UKR'],
  ['Golan (Quneitra side)', [35.8, 32.85], 'SYR'],
  ['Golan (Katzrin)', [35.7, 33.0], 'SYR'],
  ['Golan (Mount Hermon slope)', [35.75, 33.25], 'SYR'],
  ['Western Sahara (Laayoune)', [-13.2, 27.15], 'ESH'],
  ['Western Sahara (Dakhla)', [-15.95, 23.7], 'ESH'],
  ['Western Sahara (Tifariti)', [-10.6, 26.15], 'ESH'],
  ['Morocco (Rabat)', [-6.84, 34.02], 'MAR'],
  ['Israel (Tiberias)', [35.53, 32.79], 'ISR'],
  ['Israel (Dan)', [35.65, 33.24], 'ISR'],
  ['Somaliland (Hargeisa)', [44.06, 9.56], 'SOM'],
  ['Northern Cyprus (Kyrenia)', [33.32, 35.33], 'CYP'],
  ['Northern Cyprus (Famagusta)', [33.9, 35.15], 'CYP'],
];


// The lines that Natural Earth's 1:50m data draws across each joined country (the edges its
// shapes share), for the maps to be checked for them: [{ iso3, what, lines }], lines in lon/lat.
function formerLines() {
  const topo = require('world-atlas/countries-50m.json');
  return JOINED.map(([iso3, names]) => {
    const id = iso.alpha3ToNumeric(iso3);
    const inGroup = (g) => g.id === id || names.includes(g.properties.name);
    const mesh = topojson.mesh(topo, topo.objects.countries, (a, b) => a !== b && inGroup(a) && inGroup(b));
    return { iso3, what: names[0], lines: mesh.coordinates };
  });
}

// Problems (texts) with a loaded world: a probe in the wrong country, or a moved island back
// with its de-facto owner. Takeshima is checked as "no longer Korean" at any resolution.
function checkJapaneseBorders(features, resolution, contains) {
  const problems = [];
  for (const [what, at, owner, onlyAt] of PROBES) {
    if (onlyAt && onlyAt !== resolution) continue;
    const owners = features.filter((f) => contains(f, at)).map((f) => f.iso3 || f.properties.name);
    if (owners.join() !== owner) problems.push(`${resolution}: ${what} is drawn as ${owners.join('/') || 'sea'}, expected ${owner}`);
  }
  const by = (iso3) => features.find((f) => f.iso3 === iso3);
  for (const [iso3, box, what] of [['RUS', NORTHERN_TERRITORIES, 'the Northern Territories'], ['KOR', TAKESHIMA, 'Takeshima'], ['RUS', CRIMEA, 'Crimea']]) {
    if (polygonsOf(by(iso3).geometry).some((p) => inBox(ringCentroid(p[0]), box))) problems.push(`${resolution}: ${iso3} still holds ${what}`);
  }
  // a country of two shapes is drawn with the line between them
  for (const [iso3, names] of JOINED) {
    const shapes = features.filter((f) => f.iso3 === iso3 || names.includes(f.properties.name));
    if (shapes.length !== 1) problems.push(`${resolution}: ${iso3} is drawn as ${shapes.length} shapes (${shapes.map((f) => f.properties.name).join(', ')}), with a line between them`);
  }
  return problems;
}

module.exports = { applyJapaneseBorders, checkJapaneseBorders, formerLines };
