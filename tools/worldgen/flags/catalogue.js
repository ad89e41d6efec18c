// SPDX-License-Identifier: GPL-3.0-or-later
// Flag catalogue: which GIF file in which region folder shows which country, taken from
// the shared country list (../countries.tsv); Kosovo uses the user-assigned code XK, as
// svg-country-flags does.
'use strict';
const fs = require('fs');
const path = require('path');
const { loadCountries, regionOf } = require('../countries');

const PACKAGE_SVGS = path.join(path.dirname(require.resolve('svg-country-flags/package.json')), 'svg');
// Flags that changed after the package was made are drawn here and take its place.
const OWN_SVGS = path.join(__dirname, 'own');

// Each country of the list with its region's flag folder (e.folder).
function loadCatalogue() {
  return loadCountries().map((c) => ({ ...c, folder: regionOf(c.region).folder }));
}

// The SVG a flag is drawn from: this project's own drawing where there is one, else the package's.
function flagSvg(iso2) {
  const name = `${iso2.toLowerCase()}.svg`;
  const own = path.join(OWN_SVGS, name);
  return fs.existsSync(own) ? own : path.join(PACKAGE_SVGS, name);
}

module.exports = { loadCatalogue, flagSvg };
