// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Detail maps of small countries, keyed by region and marker index, with the view each shows.
// `span`: smallest width/height of the view in degrees; `pad`: margin around the country's
// islands as a fraction of their extent; `cluster`: only islands within this many degrees of
// the main island count for the view (far outliers such as Rodrigues would shrink the rest).
const SQUARE = [250, 250];
const AMERICA = [156, 205];

const DETAILS = [
  { region: 'Asia', index: 5, file: 'indonesia_d.gif', pad: 0.04 },
  { region: 'Asia', index: 7, file: 'singapol_d.gif', span: 2.2 },
  { region: 'Asia', index: 10, file: 'burunei_d.gif', span: 3 },
  { region: 'Asia', index: 12, file: 'maresia_d.gif', pad: 0.12 },
  { region: 'Asia', index: 21, file: 'morujibu_d.gif', span: 18 },
  { region: 'Asia', index: 22, file: 'higasiT_d.gif', span: 5 },
  { region: 'MiddleEast', index: 3, file: 'isuraeru_d.gif', span: 5 },
  { region: 'MiddleEast', index: 7, file: 'kataru_d.gif', span: 3.5 },
  { region: 'MiddleEast', index: 9, file: 'queto_d.gif', span: 3.5 },
  { region: 'MiddleEast', index: 13, file: 'baren_d.gif', span: 2.5 },
  { region: 'MiddleEast', index: 15, file: 'rebanon_d.gif', span: 3.5 },
  { region: 'Europe', index: 18, file: 'andora_D.gif', span: 2 },
  { region: 'Europe', index: 28, file: 'batikan_D.gif', span: 0.7 },
  { region: 'Europe', index: 32, file: 'maruta_D.gif', span: 1.6 },
  { region: 'Europe', index: 33, file: 'monako_D.gif', span: 0.8 },
  { region: 'Europe', index: 34, file: 'rihitensyutain_D.gif', span: 1.4 },
  { region: 'Europe', index: 35, file: 'rukusenburuku_D.gif', span: 3 },
  { region: 'Africa', index: 7, file: 'kaboberude_D.gif', pad: 0.25, cluster: 5 },
  { region: 'Africa', index: 10, file: 'ganbia_D.gif', span: 4 },
  { region: 'Africa', index: 12, file: 'giniabisau_D.gif', span: 4.5 },
  { region: 'Africa', index: 15, file: 'komoro_D.gif', span: 3, cluster: 2 },
  { region: 'Africa', index: 18, file: 'santomepurinsipe_D.gif', span: 4.5, cluster: 3 },
  { region: 'Africa', index: 21, file: 'jibuti_D.gif', span: 4 },
  { region: 'Africa', index: 24, file: 'suwajirando_D.gif', span: 4 },
  { region: 'Africa', index: 25, file: 'seisyeru_D.gif', span: 2, cluster: 1.5 },
  { region: 'Africa', index: 26, file: 'sekidouginia_D.gif', span: 4, pad: 0.3, cluster: 3 },
  { region: 'Africa', index: 38, file: 'burunji_D.gif', span: 5 },
  { region: 'Africa', index: 42, file: 'maraui_D.gif', pad: 0.35 },
  { region: 'Africa', index: 46, file: 'morisyasu_D.gif', span: 4, cluster: 1 },
  { region: 'Africa', index: 51, file: 'ruwanda_D.gif', span: 5 },
  { region: 'America', index: 6, file: 'erusarubadoru_D.gif', span: 4 },
  { region: 'America', index: 9, file: 'guatemara_D.gif', span: 6 },
  { region: 'America', index: 11, file: 'kosutarika_D.gif', span: 5 },
  { region: 'America', index: 22, file: 'nikaragua_D.gif', span: 6 },
  { region: 'America', index: 24, file: 'panama_D.gif', span: 6 },
  { region: 'America', index: 30, file: 'berizu_D.gif', span: 4 },
  { region: 'America', index: 33, file: 'honjurasu_D.gif', span: 6 },
].map((d) => ({ size: d.region === 'America' ? AMERICA : SQUARE, ...d }));

module.exports = { DETAILS };
