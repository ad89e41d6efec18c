// SPDX-License-Identifier: GPL-3.0-or-later
// The game's FSRS scheduler (C++, src/rules/fsrs_scheduler.*) against ts-fsrs, its reference:
// generated review histories, of random length, with gaps from a minute to a year and random
// grades, go through both, and after every review the due time must be the same to the
// millisecond and stability and difficulty the same within 1e-6; so must the retrievability at
// a later time. The C++ side is the fsrs_replay command of the build (FSRS_REPLAY, or
// build/tests/rules/fsrs_replay of this checkout).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createEmptyCard, fsrs, Rating } from 'ts-fsrs';

const here = dirname(fileURLToPath(import.meta.url));
const replay = process.env.FSRS_REPLAY || resolve(here, '../../build/tests/rules/fsrs_replay');
const HISTORIES = 2000;
const SEED = Number(process.env.FSRS_CHECK_SEED || 20250104);
const TOLERANCE = 1e-6;
const MINUTE = 60 * 1000;
const YEAR = 365 * 24 * 60 * MINUTE;

// A small seeded generator (mulberry32), so that a failure can be replayed.
function generator(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Histories as the game makes them (right = Good, wrong = Again), and a quarter with all four
// grades, since Good's interval is bounded by Hard's and Easy's by Good's. Gaps are spread
// evenly over the logarithm from a minute to a year, and now and then none at all (a country
// asked twice in one sitting).
function histories() {
  const random = generator(SEED);
  const list = [];
  for (let n = 0; n < HISTORIES; ++n) {
    const allGrades = n % 4 === 3;
    const length = 1 + Math.floor(random() * 30);
    let at = Date.UTC(2019, 0, 1) + Math.floor(random() * 8 * YEAR);
    const reviews = [];
    for (let k = 0; k < length; ++k) {
      if (k > 0) {
        at += random() < 0.05 ? 0 : Math.round(Math.exp(Math.log(MINUTE) + random() * Math.log(YEAR / MINUTE)));
      }
      const grade = allGrades ? 1 + Math.floor(random() * 4) : random() < 0.7 ? Rating.Good : Rating.Again;
      reviews.push({ at, grade });
    }
    const query = at + Math.round(random() * YEAR);
    list.push({ query, reviews });
  }
  return list;
}

function reference(history) {
  const scheduler = fsrs();
  let card = createEmptyCard(new Date(history.reviews[0].at));
  const steps = history.reviews.map(({ at, grade }) => {
    card = scheduler.next(card, new Date(at), grade).card;
    return card;
  });
  return { r: scheduler.get_retrievability(card, new Date(history.query), false), steps };
}

function ported(list) {
  const input = list.map((h) => [h.query, ...h.reviews.map((r) => `${r.at}:${r.grade}`)].join(' ')).join('\n') + '\n';
  const output = execFileSync(replay, { input, encoding: 'utf8', maxBuffer: 1 << 28 });
  return output.trimEnd().split('\n').map((line) => {
    const [r, ...steps] = line.split(' ');
    return {
      r: Number(r),
      steps: steps.map((group) => {
        const [due, stability, difficulty, state, scheduled_days, elapsed_days, reps, lapses, learning_steps] = group.split(',').map(Number);
        return { due, stability, difficulty, state, scheduled_days, elapsed_days, reps, lapses, learning_steps };
      }),
    };
  });
}

function describe(history, k) {
  return history.reviews.slice(0, k + 1).map((r) => `${new Date(r.at).toISOString()} ${Rating[r.grade]}`).join(', ');
}

test('the C++ scheduler agrees with ts-fsrs on generated histories', { skip: !existsSync(replay) && !process.env.CI && `no ${replay}: build first` }, () => {
  const list = histories();
  const mine = ported(list);
  assert.equal(mine.length, list.length);
  let reviews = 0;
  const faults = [];
  list.forEach((history, n) => {
    const theirs = reference(history);
    theirs.steps.forEach((card, k) => {
      ++reviews;
      const got = mine[n].steps[k];
      const wrong = [];
      if (got.due !== card.due.getTime()) wrong.push(`due ${new Date(got.due).toISOString()} != ${card.due.toISOString()}`);
      if (Math.abs(got.stability - card.stability) > TOLERANCE) wrong.push(`stability ${got.stability} != ${card.stability}`);
      if (Math.abs(got.difficulty - card.difficulty) > TOLERANCE) wrong.push(`difficulty ${got.difficulty} != ${card.difficulty}`);
      for (const field of ['state', 'scheduled_days', 'elapsed_days', 'reps', 'lapses', 'learning_steps']) {
        if (got[field] !== card[field]) wrong.push(`${field} ${got[field]} != ${card[field]}`);
      }
      if (wrong.length) faults.push(`history ${n}, review ${k + 1} (${describe(history, k)}): ${wrong.join('; ')}`);
    });
    if (Math.abs(mine[n].r - theirs.r) > TOLERANCE) faults.push(`history ${n}: retrievability ${mine[n].r} != ${theirs.r}`);
  });
  console.log(`${list.length} histories, ${reviews} reviews compared (seed ${SEED}), ${faults.length} differences`);
  assert.deepEqual(faults.slice(0, 10), [], `${faults.length} differences`);
});
