// The window tests' blending model, probe places and console texts, asked of
// the native tintpair_blend_model_cli, so the page is held to the same model.

import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const kRepo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

export function modelPath() {
  const where = process.env.TINTPAIR_BLEND_MODEL || path.join(kRepo, 'build/harness/tintpair_blend_model_cli');
  if (!existsSync(where)) {
    throw new Error(`${where} is missing: build the native harness first (or set TINTPAIR_BLEND_MODEL)`);
  }
  return where;
}

const cache = new Map();

function ask(...args) {
  const key = args.join(' ');
  if (!cache.has(key)) {
    cache.set(key, JSON.parse(execFileSync(modelPath(), args.map(String), { encoding: 'utf8' })));
  }
  return cache.get(key);
}

// { overlap, leftOnly, rightOnly, background, marker: [r, g, b], tolerance }
// for a state { pairKey, leftFirst, leftAlpha, rightAlpha }.
export function expectedFrame({ pairKey = '1', leftFirst = true, leftAlpha = 0.5, rightAlpha = 0.5 } = {}) {
  return ask('frame', pairKey, leftFirst ? 'left' : 'right', leftAlpha, rightAlpha);
}

// The alpha a drag to window row y sets.
export function alphaAtRow(y, windowHeight) {
  return ask('alpha', y, windowHeight);
}

// Probe pixels [x, y] and label boxes [left, top, right, bottom) of a window
// of that size.
export function probes(width, height) {
  return ask('probes', width, height);
}

// { title, help, echoes: [four lines] }
export function texts() {
  return ask('texts');
}

// { pixels: [left, top, right, bottom), side } for a scene rectangle in a
// window of that size.
export function sceneRect(width, height, [left, bottom, right, top]) {
  return ask('rect', width, height, left, bottom, right, top);
}
