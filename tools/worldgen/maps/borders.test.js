// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Japan's view of the disputed borders: the check finds each de-facto border in the raw
// Natural Earth data, and none in the corrected world the maps are drawn from.
const test = require('node:test');
const assert = require('node:assert');
const d3 = require('d3-geo');
const topojson = require('topojson-client');
const iso = require('i18n-iso-countries');
const { loadWorld } = require('./geodata');
const { checkJapaneseBorders } = require('./borders');

// Natural Earth as world-atlas ships it, before the borders are corrected.
function rawWorld(resolution) {
  const topo = require(`world-atlas/countries-${resolution}.json`);
  return topojson.feature(topo, topo.objects.countries).features.map((f) => ({ ...f, iso3: f.id ? iso.numericToAlpha3(f.id) : null }));
}

test('the raw de-facto borders are caught and the corrected world passes', () => {
  const text = checkJapaneseBorders(rawWorld('50m'), '50m', d3.geoContains).join('\n');
  for (const expected of [/Etorofu is drawn as RUS/, /Shikotan is drawn as RUS/, /Simferopol\) is drawn as RUS/,
    /Katzrin\) is drawn as ISR/, /Laayoune\) is drawn as MAR/, /RUS still holds the Northern Territories/, /RUS still holds Crimea/,
    /Hargeisa\) is drawn as Somaliland, expected SOM/, /Kyrenia\) is drawn as N\. Cyprus, expected CYP/,
    /SOM is drawn as 2 shapes \(Somalia, Somaliland\)/, /CYP is drawn as 2 shapes \(N\. Cyprus, Cyprus\)/]) {
    assert.match(text, expected);
  }
  for (const res of ['50m', '10m']) assert.deepStrictEqual(checkJapaneseBorders(loadWorld(res), res, d3.geoContains), []);
  const raw10m = checkJapaneseBorders(rawWorld('10m'), '10m', d3.geoContains).join('\n');
  assert.match(raw10m, /KOR still holds Takeshima/);
  assert.match(raw10m, /CYP is drawn as 3 shapes/);
});
