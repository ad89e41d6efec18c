#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// The layers are libraries (src/CMakeLists.txt): an include of a project header that points up,
// or across to another folder of the same layer, fails to compile, and the layers below the
// toolkit link no Qt Widgets. What the build cannot see is a widget header named through Qt's
// common include root (<QtWidgets/QWidget>), which every Qt module puts on the include path:
// this check fails on such an include in the widget-free folders. Exits 1 on any finding.

const fs = require('fs');
const path = require('path');

const src = path.join(__dirname, '..', 'src');
const widgetFree = ['core', 'data', 'flags', 'sound', 'rules'];

function sourceFiles(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) return sourceFiles(full);
    return /\.(h|cpp)$/.test(entry.name) ? [full] : [];
  });
}

const findings = [];
for (const folder of widgetFree) {
  for (const file of sourceFiles(path.join(src, folder))) {
    const relative = path.relative(src, file).split(path.sep).join('/');
    fs.readFileSync(file, 'utf8').split('\n').forEach((line, index) => {
      const system = line.match(/^\s*#\s*include\s+<(QtWidgets\/[^>]*)>/);
      if (system) findings.push(`${relative}:${index + 1}: widget header <${system[1]}> in ${folder}/`);
    });
  }
}

if (findings.length) {
  console.error(findings.join('\n'));
  console.error(`check-layers: ${findings.length} widget include(s) below the toolkit layer`);
  process.exit(1);
}
console.log('check-layers: no widget header below the toolkit layer');
