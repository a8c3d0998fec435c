// The window tests' blending model, probe places, cases and console texts,
// asked of the native tintpair_blend_model_cli, so the page is held to the
// same model.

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

function frameArgs({ pairKey = '1', leftFirst = true, leftAlpha = 0.5, rightAlpha = 0.5 } = {}) {
  return ['frame', pairKey, leftFirst ? 'left' : 'right', leftAlpha, rightAlpha];
}

// { overlap, leftOnly, rightOnly, background, marker: [r, g, b], tolerance,
// state } for a state { pairKey, leftFirst, leftAlpha, rightAlpha }.
export function expectedFrame(state = {}) {
  const full = { pairKey: '1', leftFirst: true, leftAlpha: 0.5, rightAlpha: 0.5, ...state };
  return { ...ask(...frameArgs(full)), state: full };
}

// The probes of a frame of that size: [{ name, scene: [x, y], at: [x, y],
// expected: [r, g, b] }], in the window tests' order.
export function frameProbes(state, width, height) {
  return ask(...frameArgs(state), width, height).probes;
}

// The alpha a drag to window row y sets.
export function alphaAtRow(y, windowHeight) {
  return ask('alpha', y, windowHeight);
}

// Probe pixels [x, y], the triangles', overlap's and labels' boxes [left,
// top, right, bottom) and the scene square's side, in a window of that size.
export function probes(width, height) {
  return ask('probes', width, height);
}

// { title, help, helpMark, echoes: [one per pair] }
export function texts() {
  return ask('texts');
}

// [{ key, source, destination, echo }], in key order; the first is the
// start-up pair.
export function pairs() {
  return ask('pairs').pairs;
}

// The window tests' cases: { start: [w, h], leftColumn, rightColumn, blend,
// drag, readout, sizes }, each case with the state it leaves.
export function cases() {
  return ask('cases');
}

// { pixels: [left, top, right, bottom), side } for a scene rectangle in a
// window of that size.
export function sceneRect(width, height, [left, bottom, right, top]) {
  return ask('rect', width, height, left, bottom, right, top);
}

// How many help texts the output holds, counted by the help's first line of
// its own, so one help text is told from the next.
export function countHelpTexts(output) {
  const { helpMark } = texts();
  let n = 0;
  for (let at = output.indexOf(helpMark); at !== -1; at = output.indexOf(helpMark, at + helpMark.length)) ++n;
  return n;
}

// The factors ({ name, destination }: whether WebGL takes it as a
// destination) and equations' names, as the model has them.
export function factors() {
  return ask('factors');
}

// A workbench state as the model tool's words: { pairKey, leftFirst,
// leftAlpha, rightAlpha, source, destination, sourceAlpha,
// destinationAlpha, equation (GL names), constant [r, g, b, a], left,
// right, background [r, g, b], windowAlpha }, each optional.
export function stateWords(state) {
  const words = [];
  const add = (name, value) => { if (value !== undefined) words.push(`${name}=${value}`); };
  add('pair', state.pairKey);
  add('order', state.leftFirst === undefined ? undefined : (state.leftFirst ? 'left' : 'right'));
  add('la', state.leftAlpha);
  add('ra', state.rightAlpha);
  add('src', state.source);
  add('dst', state.destination);
  add('srca', state.sourceAlpha);
  add('dsta', state.destinationAlpha);
  add('eq', state.equation);
  for (const name of ['constant', 'left', 'right', 'background']) {
    add({ constant: 'const', background: 'bg' }[name] || name, state[name] && state[name].join(','));
  }
  add('alpha', state.windowAlpha === undefined ? undefined : Number(state.windowAlpha));
  return words.join(' ');
}

// For each state: { refused, overlap, leftOnly, rightOnly, background
// ([r, g, b, a] bytes; alpha 255 without an alpha channel), marker [r, g,
// b], overlapPass, leftPass, rightPass ({ source, destination,
// sourceFactor, destinationFactor, result }, each [r, g, b, a] from 0 to
// 1) }, asked in one run.
export function expectedStates(states) {
  if (states.length === 0) return [];
  const input = `${states.map(stateWords).join('\n')}\n`;
  return JSON.parse(execFileSync(modelPath(), ['states'], { encoding: 'utf8', input, maxBuffer: 1 << 28 }));
}
