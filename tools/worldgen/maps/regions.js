// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Map panels of the seven regions: picture files and sizes, the extent the markers must keep
// (Left/Top ranges, twips), the rows that are fixed by the game's layout, the detail-picture
// corner and the projection each picture is drawn with. A country whose land the picture does
// not show whole is named with what lies outside: in mayBeCut below 90 %, in partlyCut from
// 90 % to 99.5 % (maps/check.js holds every other country to these shares). Positions are twips, sizes of the
// pictures are pixels (15 twips per pixel).

const AMERICA_ISLANDS = [3, 8, 10, 13, 15, 16, 17, 19, 20, 21, 23, 25, 27];

const REGIONS = [
  {
    key: 'Asia', leftRange: [420, 4575], topRange: [570, 4230], detailBox: [30, 4470, 3750, 3750],
    panels: [{
      name: 'map', file: 'asia.jpg', width: 369, height: 554,
      projection: { type: 'geoMercator', rotate: [-110, 0] },
      fixed: { 0: [4575, 1350, 285, 285], 1: [2295, 1305, 540, 465] },
      anchorIndex: 0,
      scaleSearch: [100, 3000],
    }],
  },
  {
    key: 'Oceania', leftRange: [1335, 5160], topRange: [15, 3195],
    panels: [{
      name: 'map', file: 'oseania.jpg', width: 369, height: 271,
      projection: { type: 'geoMercator', rotate: [-165, 0] },
      fixed: { 0: [1365, 1875, 390, 390], 15: [5040, 1800, 135, 135] },
      solve: 'similarity',
      handPlaced: {
        7: { at: [175.93, -38.72], why: 'on the North Island: the larger South Island lies below the lowest Top the region allows' },
      },
      frames: {
        14: {
          box: [341, 26, 27, 38], view: [[-160.05, -22.05], [-157.15, -18.7]], marker: [-159.78, -21.23], size: [240, 240],
          why: 'Rarotonga and the southern group lie east of the picture: they are shown in a framed box in the open sea north of Niue, with the marker over Rarotonga',
        },
      },
      mayBeCut: {
        1: 'the two fixed rows (Australia, Niue) set the scale and the place; the Line Islands with Kiritimati, more than half of the land, lie east of the picture',
      },
      partlyCut: {
        12: 'its northern atolls (Rongelap, Bikini, Bokak) lie above the top edge',
        14: 'its northern group (Penrhyn, Manihiki, Rakahanga) lies east of the picture, beyond the framed box of the southern group',
      },
    }],
  },
  {
    key: 'MiddleEast', leftRange: [1065, 3705], topRange: [1065, 3345], detailBox: [90, 4365, 3735, 3735],
    panels: [{
      name: 'map', file: 'Tyuto.jpg', width: 369, height: 549,
      projection: { type: 'geoMercator', rotate: [-50, 0] },
      fixed: { 0: [3705, 1710, 480, 360] },
      scaleSearch: [100, 3000],
    }],
  },
  {
    key: 'Europe', leftRange: [480, 4845], topRange: [930, 5640], detailBox: [60, 6135, 3750, 3750],
    panels: [{
      name: 'map', file: 'europ.jpg', width: 369, height: 670,
      // equal-area about the middle of Europe, so that the North Cape and Svalbard fit
      projection: { type: 'geoAzimuthalEqualArea', rotate: [-15, -55] },
      fixed: { 18: [2205, 4635, 150, 195] },
      scaleSearch: [100, 3000],
      mayBeCut: { 29: "French Guiana, Reunion and France's other overseas regions lie on other continents" },
      partlyCut: {
        15: "the northern part of Svalbard (Spitsbergen's north coast and Nordaustlandet) lies above the top edge",
        22: 'Bonaire, Sint Eustatius and Saba lie in the Caribbean',
        26: 'the western Canary Islands (La Palma, El Hierro, La Gomera, most of Tenerife) lie west of the left edge',
        31: 'the Azores lie west of the left edge',
      },
    }],
  },
  {
    key: 'Africa', leftRange: [330, 5460], topRange: [420, 4995], detailBox: [45, 5595, 3750, 3750],
    panels: [{
      name: 'map', file: 'afurika.jpg', width: 379, height: 629,
      projection: { type: 'geoAzimuthalEqualArea', rotate: [-25, 15], clipAngle: 75 },
      fixed: { 46: [5460, 4590, 120, 225] },
      scaleSearch: [100, 3000],
      partlyCut: { 46: 'Rodrigues lies east of the right edge' },
    }],
  },
  {
    key: 'America', leftRange: [1560, 6000], topRange: [480, 6255], detailBox: [1050, 3810, 2340, 3075],
    panels: [
      {
        name: 'map', file: 'america.jpg', width: 369, height: 502,
        // equal-area about the Caribbean: the whole continent from Alaska and the Arctic islands
        // to Cape Horn and Brazil's eastern tip; the open Pacific on the left takes the detail box.
        // The far hemisphere is left out: squeezed into the picture's lower left corner, Australia
        // and New Zealand would show as grey slivers (the Aleutians' tip lies 87° from the centre)
        projection: { type: 'geoAzimuthalEqualArea', rotate: [70, -20], clipAngle: 90 },
        fixed: { 0: [2715, 1815, 525, 360] },
        scaleSearch: [100, 400],
        minLandShare: 0.999,
        excludes: AMERICA_ISLANDS,
      },
      {
        name: 'inset', file: 'america2.jpg', width: 423, height: 302,
        projection: { type: 'geoMercator', rotate: [70, 0] },
        fixed: { 8: [1560, 1320, 375, 360] },
        scaleSearch: [200, 5000],
        only: AMERICA_ISLANDS,
      },
    ],
  },
  {
    key: 'NIS', leftRange: [735, 4755], topRange: [2910, 5445],
    panels: [{
      name: 'map', file: 'kyuuso.jpg', width: 369, height: 575,
      projection: { type: 'geoMercator', rotate: [-55, 0] },
      fixed: { 11: [1830, 2910, 765, 690] },
      anchors: { 11: [45, 56] },
      mayBeCut: { 11: 'east of the Urals: the fixed row of Russia anchors the map on European Russia, and Siberia would need a picture several times as wide' },
      partlyCut: { 4: 'its eastern tip, east of about 84° E (the Altai and the Irtysh above Lake Zaysan), lies east of the right edge' },
      scaleSearch: [100, 3000],
    }],
  },
];

// Countries of a region that are marked on a panel.
function countriesOnPanel(panel, regionCountries) {
  return regionCountries.filter((c) =>
    (!panel.only || panel.only.includes(c.index)) && !(panel.excludes || []).includes(c.index));
}

module.exports = { REGIONS, AMERICA_ISLANDS, countriesOnPanel };
