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

test('the raw de-facto borders are caught and the corrected world passes', () => {
  const topo = require('world-atlas/countries-50m.json');
  const raw = topojson.feature(topo, topo.objects.countries).features.map((f) => ({ ...f, iso3: f.id ? iso.numericToAlpha3(f.id) : null }));
  const text = checkJapaneseBorders(raw, '50m', d3.geoContains).join('\n');
  for (const expected of [/Etorofu is drawn as RUS/, /Shikotan is drawn as RUS/, /Simferopol\) is drawn as RUS/,
    /Katzrin\) is drawn as ISR/, /Laayoune\) is drawn as MAR/, /RUS still holds the Northern Territories/, /RUS still holds Crimea/]) {
    assert.match(text, expected);
  }
  for (const res of ['50m', '10m']) assert.deepStrictEqual(checkJapaneseBorders(loadWorld(res), res, d3.geoContains), []);
  const korea10m = require('world-atlas/countries-10m.json');
  const rawKorea = topojson.feature(korea10m, korea10m.objects.countries).features.map((f) => ({ ...f, iso3: f.id ? iso.numericToAlpha3(f.id) : null }));
  assert.match(checkJapaneseBorders(rawKorea, '10m', d3.geoContains).join('\n'), /KOR still holds Takeshima/);
});
