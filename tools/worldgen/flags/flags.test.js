'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { fitSize } = require('./fit');
const { loadCatalogue, checkCatalogueShape } = require('./catalogue');
const { renderFlag } = require('./render-flag');
const { verifyFlags } = require('./verify-flags');

const SVG_DIR = path.join(path.dirname(require.resolve('svg-country-flags/package.json')), 'svg');
const svgOf = (iso2) => path.join(SVG_DIR, `${iso2.toLowerCase()}.svg`);

test('fitSize keeps the proportions and fills one side of 102x70', () => {
  const cases = [
    [[1400, 550], { width: 102, height: 40 }], // Qatar 28:11, wide
    [[71.571, 87.246], { width: 57, height: 70 }], // Nepal, taller than wide
    [[320, 320], { width: 70, height: 70 }], // Switzerland, square
    [[900, 600], { width: 102, height: 68 }], // 3:2
    [[102, 70], { width: 102, height: 70 }], // exactly the box
    [[10000, 1], { width: 102, height: 1 }], // never 0 pixels
  ];
  for (const [[w, h], want] of cases) assert.deepStrictEqual(fitSize(w, h, 102, 70), want, `${w}x${h}`);
  assert.throws(() => fitSize(0, 10, 102, 70));
});

test('the catalogue has 197 entries in the seven folders and its shape check catches gaps', () => {
  const entries = loadCatalogue();
  assert.strictEqual(entries.length, 197);
  checkCatalogueShape(entries);
  const first = (folder) => entries.find((e) => e.folder === folder);
  assert.deepStrictEqual([first('AsiaFlag').stem, first('KyusoFlag').stem], ['japan', 'azerub']);
  assert.strictEqual(entries.find((e) => e.stem === 'kosobo').iso2, 'XK');
  const gap = entries.filter((e) => !(e.folder === 'EuropFlag' && e.index === 40));
  assert.throws(() => checkCatalogueShape(gap), /EuropFlag/);
  const dup = entries.map((e) => (e.stem === 'china' ? { ...e, stem: 'japan' } : e));
  assert.throws(() => checkCatalogueShape(dup), /duplicate/);
});

test('verifyFlags accepts a right flag and names each kind of fault', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'flags-'));
  try {
    fs.mkdirSync(path.join(dir, 'AsiaFlag'));
    const write = async (stem, iso2) => fs.writeFileSync(path.join(dir, 'AsiaFlag', `${stem}.gif`), (await renderFlag(svgOf(iso2))).gif);
    const entry = (stem, iso2, name_en) => ({ folder: 'AsiaFlag', index: 0, stem, iso2, name_en });

    await write('japan', 'JP');
    assert.deepStrictEqual(await verifyFlags(dir, [entry('japan', 'JP', 'Japan')], (e) => svgOf(e.iso2)), []);

    await write('china', 'VN'); // Vietnam's flag where China's belongs: same size, other picture
    await write('neparu', 'NP');
    fs.writeFileSync(path.join(dir, 'AsiaFlag', 'indo.gif'), 'not a picture');
    fs.writeFileSync(path.join(dir, 'AsiaFlag', 'stray.gif'), 'x');
    const problems = await verifyFlags(dir, [
      entry('china', 'CN', 'China'),
      entry('neparu', 'NP', 'Bhutan'), // name that the ISO code does not carry
      entry('indo', 'IN', 'India'),
      entry('mongoru', 'MN', 'Mongolia'), // never written
    ], (e) => svgOf(e.iso2));
    const text = problems.join('\n');
    assert.match(text, /china\.gif: differs from its SVG/);
    assert.match(text, /neparu\.gif: ISO code NP does not name "Bhutan"/);
    assert.match(text, /indo\.gif: unreadable/);
    assert.match(text, /mongoru\.gif: missing/);
    assert.match(text, /stray\.gif: not in the catalogue/);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('renderFlag gives Nepal a transparent outline and square flags a square picture', async () => {
  const nepal = await renderFlag(svgOf('NP'));
  assert.deepStrictEqual([nepal.width, nepal.height, nepal.transparent], [57, 70, true]);
  const swiss = await renderFlag(svgOf('CH'));
  assert.deepStrictEqual([swiss.width, swiss.height, swiss.transparent], [70, 70, false]);
});
