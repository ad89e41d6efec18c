#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Checks that the folders of src/ use only the layers below them: an include of a project
// header must point to a lower layer, or stay in the same folder of the same layer; files of
// the widget-free layers include no Qt Widgets header. Every file must have a layer: a new file
// that matches no row below fails the check until it is given one. Exits 1 on any finding.

const fs = require('fs');
const path = require('path');

const src = path.join(__dirname, '..', 'src');

// Rows are tried in order; the first that matches a path (relative to src/) gives its layer.
const layers = [
  { layer: 0, name: 'core', match: /^core\// },
  { layer: 1, name: 'data, flags, sound', match: /^(data|flags|sound)\// },
  {
    layer: 2,
    name: 'rules without widgets',
    match:
      /^(quiz\/(question_order|quiz_type|judge|quiz_state)|map\/(flight_course|marker_layout|region_panels|detail_maps)|grades\/(rtf_[a-z_]+|grade_record|grade_log))\.(h|cpp)$/,
  },
  { layer: 3, name: 'toolkit widgets', match: /^ui\// },
  { layer: 4, name: 'map widgets', match: /^map\// },
  { layer: 5, name: 'grade and search windows', match: /^(grades|search)\// },
  { layer: 6, name: 'quiz widgets, the conductor of a try', match: /^quiz\// },
  { layer: 7, name: 'application shell', match: /^app\// },
];
const widgetFreeBelow = 3;

function layerOf(relative) {
  return layers.find((row) => row.match.test(relative));
}

function sourceFiles(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) return sourceFiles(full);
    return /\.(h|cpp)$/.test(entry.name) ? [full] : [];
  });
}

// Qt headers that belong to Qt Widgets, found from the installed module when it is there.
function widgetHeaders() {
  const candidates = ['/usr/include/x86_64-linux-gnu/qt6/QtWidgets', '/usr/include/qt6/QtWidgets'];
  for (const dir of candidates) {
    if (fs.existsSync(dir)) return new Set(fs.readdirSync(dir).concat(['QtWidgets']));
  }
  return new Set(['QtWidgets', 'QWidget', 'QLabel', 'QPushButton', 'QLineEdit', 'QDialog',
    'QMainWindow', 'QMessageBox', 'QApplication', 'QComboBox', 'QListWidget', 'QFrame']);
}

const widgets = widgetHeaders();
const findings = [];
for (const file of sourceFiles(src)) {
  const relative = path.relative(src, file).split(path.sep).join('/');
  const own = layerOf(relative);
  if (!own) {
    findings.push(`${relative}: no layer (add it to a row of tools/check-layers.js)`);
    continue;
  }
  const folder = relative.split('/')[0];
  fs.readFileSync(file, 'utf8').split('\n').forEach((line, index) => {
    const at = `${relative}:${index + 1}`;
    const project = line.match(/^\s*#\s*include\s+"([^"]+)"/);
    if (project) {
      const target = layerOf(project[1]);
      if (!target) return;  // generated or test headers
      const targetFolder = project[1].split('/')[0];
      if (target.layer > own.layer) {
        findings.push(`${at}: ${own.name} includes ${project[1]} (${target.name}), a higher layer`);
      } else if (target.layer === own.layer && targetFolder !== folder) {
        findings.push(`${at}: ${relative} and ${project[1]} share a layer; one must lie below`);
      }
    }
    const system = line.match(/^\s*#\s*include\s+<([^>]+)>/);
    if (system && own.layer < widgetFreeBelow) {
      const header = system[1].split('/').pop();
      if (system[1].startsWith('QtWidgets/') || widgets.has(header)) {
        findings.push(`${at}: ${own.name} must not include the widget header <${system[1]}>`);
      }
    }
  });
}

if (findings.length) {
  console.error(findings.join('\n'));
  console.error(`check-layers: ${findings.length} include(s) against the layers`);
  process.exit(1);
}
console.log('check-layers: every include points down');
