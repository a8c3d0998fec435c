// The workbench's states for the browser tests, and setting them through
// the page's own controls in one go: each state's menus, colours, alphas and
// order, then the probe's frame drawn and read back at once, and what the
// page then shows.

import { kRowBytes, rowProblems } from './equation.mjs';
import { near } from './image.mjs';
import { kTolerance } from './probes.mjs';

// The workbench's factor menus, in the order a blend call names them.
export const kMenus = ['sourceRgb', 'destinationRgb', 'sourceAlpha', 'destinationAlpha'];

// A state's settings where it names none: the page's start, with a
// constant colour that shows.
export const kSweepStart = {
  leftFirst: true, leftAlpha: 0.5, rightAlpha: 0.5, sourceRgb: 'GL_SRC_ALPHA', destinationRgb: 'GL_ONE_MINUS_SRC_ALPHA',
  separate: false, sourceAlpha: 'GL_ONE', destinationAlpha: 'GL_ZERO', equation: 'GL_FUNC_ADD', left: '#ffff00',
  right: '#00ffff', background: '#000000', constant: '#3366cc', constantAlpha: 0.4, windowAlpha: false,
};
const kAlphas = [[0.5, 0.5], [0.8, 0.3]];
// Pairs the other equations, colours and the alpha channel are tried with.
const kSomePairs = [
  ['GL_SRC_ALPHA', 'GL_ONE_MINUS_SRC_ALPHA'], ['GL_ONE', 'GL_ONE'], ['GL_SRC_COLOR', 'GL_DST_COLOR'],
  ['GL_CONSTANT_COLOR', 'GL_ONE_MINUS_SRC_ALPHA'], ['GL_DST_ALPHA', 'GL_ONE_MINUS_DST_ALPHA'],
  ['GL_SRC_ALPHA_SATURATE', 'GL_ONE'],
];
const kColours = [
  { left: '#cc3366', right: '#3399ff', background: '#999933' },
  { left: '#ffffff', right: '#804020', background: '#ffffff' },
];

// { leftFirst, leftAlpha, rightAlpha, sourceRgb, destinationRgb, separate,
// sourceAlpha, destinationAlpha, equation (GL names), left, right,
// background, constant ("#rrggbb"), constantAlpha, windowAlpha }, the
// states of the sweep, those of one order together; among them the pairs
// WebGL refuses, which the model's answers tell.
export function sweepStates({ factors, equations }) {
  const states = [];
  for (const leftFirst of [true, false]) {
    const add = (state) => states.push({ ...kSweepStart, leftFirst, ...state });
    for (const [leftAlpha, rightAlpha] of kAlphas) {
      for (const source of factors) {
        for (const destination of factors.filter((f) => f.destination)) {
          add({ leftAlpha, rightAlpha, sourceRgb: source.name, destinationRgb: destination.name });
        }
      }
    }
    const [leftAlpha, rightAlpha] = kAlphas[1];
    for (const [sourceRgb, destinationRgb] of kSomePairs) {
      for (const equation of equations) add({ leftAlpha, rightAlpha, sourceRgb, destinationRgb, equation });
      for (const colours of kColours) {
        add({ leftAlpha, rightAlpha, sourceRgb, destinationRgb, ...colours });
        // The alpha channel, with the pair's own alpha factors and then others.
        add({ leftAlpha, rightAlpha, sourceRgb, destinationRgb, ...colours, windowAlpha: true });
        add({ leftAlpha, rightAlpha, sourceRgb, destinationRgb, ...colours, windowAlpha: true, separate: true,
              sourceAlpha: 'GL_ONE', destinationAlpha: 'GL_ONE_MINUS_SRC_ALPHA' });
        add({ leftAlpha, rightAlpha, sourceRgb, destinationRgb, ...colours, windowAlpha: true, separate: true,
              sourceAlpha: 'GL_DST_ALPHA', destinationAlpha: 'GL_SRC_ALPHA', equation: 'GL_FUNC_REVERSE_SUBTRACT' });
      }
    }
  }
  return states;
}

// Sets each state through the controls, as a user's input would reach
// them, and reads it back: [{ first, readings: [{ pixel, lesson }], rows,
// probe }]. The probe reads every point of points, starting at the one
// numbered (offset + i) % points.length for the state i, whose words the
// probe's line then gives.
export function applyStates(page, states, points, offset) {
  return page.evaluate((all, where, start, menus) => {
    const element = (id) => document.getElementById(id);
    const set = (id, value, event) => {
      const control = element(id);
      const field = control.type === 'checkbox' ? 'checked' : 'value';
      if (control[field] === value) return;
      control[field] = value;
      control.dispatchEvent(new Event(event));
    };
    const option = (menu, name) => [...menu.options].find((o) => o.text.split(' ')[0] === name).value;
    return all.map((s, i) => {
      set('window-alpha', s.windowAlpha, 'change');
      for (const id of ['left', 'right', 'background', 'constant']) set(id, s[id], 'input');
      set('constant-alpha', s.constantAlpha.toFixed(2), 'input');
      // Every menu first, then one change: a pair on its way to another
      // would be refused.
      element('separate').checked = s.separate;
      for (const id of menus) element(id).value = option(element(id), s[id]);
      element('equation-mode').value = option(element('equation-mode'), s.equation);
      element('equation-mode').dispatchEvent(new Event('change'));
      set('left-alpha', s.leftAlpha.toFixed(2), 'input');
      set('right-alpha', s.rightAlpha.toFixed(2), 'input');
      if (JSON.parse(Module.pageState()).leftFirst !== s.leftFirst) Module.pressKey('T');
      const first = (start + i) % where.length;
      const readings = Module.probe(where.map((_, k) => where[(first + k) % where.length]));
      return {
        first, readings: readings.map((r) => ({ pixel: r.pixel, lesson: JSON.parse(r.lesson) })),
        rows: [...document.querySelectorAll('#equation p')].map((row) => row.textContent),
        probe: element('probe').textContent, note: element('blend-note').textContent,
      };
    });
  }, states, points, offset, kMenus);
}

// The program's state record, as the page reads it for each frame.
export function pageText(page) {
  return page.evaluate(() => JSON.parse(Module.pageState()));
}

const hexChannels = (hex) => [1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16) / 255);
const kRegionWords = { overlap: 'the overlap', leftOnly: 'the left triangle alone',
                       rightOnly: 'the right triangle alone', background: 'the background' };
const kProbeText = new RegExp(String.raw`^Pixel \((\d+), (\d+)\), (the [^:]+): read back \(([\d, ]+)\) = ` +
  String.raw`\(([\d., ]+)\); the equation gives \(([\d, ]+)\)/255\.$`);

// A state as the model tool's words take it (model.mjs stateWords).
export function modelState(s) {
  return {
    leftFirst: s.leftFirst, leftAlpha: s.leftAlpha, rightAlpha: s.rightAlpha, source: s.sourceRgb,
    destination: s.destinationRgb, sourceAlpha: s.separate ? s.sourceAlpha : s.sourceRgb,
    destinationAlpha: s.separate ? s.destinationAlpha : s.destinationRgb, equation: s.equation,
    constant: [...hexChannels(s.constant), s.constantAlpha], left: hexChannels(s.left), right: hexChannels(s.right),
    background: hexChannels(s.background), windowAlpha: s.windowAlpha,
  };
}

// Everything wrong with what applyStates saw of a state, against the
// model's answer for it: the pixels read back at each region's point
// (regions, in the order of the points given; where, the points as probed),
// the probe's prediction and region, the rows, and the probe's words.
export function stateProblems(s, seen, model, regions, where) {
  const problems = [];
  const channels = s.windowAlpha ? 4 : 3;
  seen.readings.forEach((reading, i) => {
    const region = regions[(seen.first + i) % regions.length];
    const want = model[region].slice(0, channels);
    if (!near(reading.pixel.slice(0, channels), want, kTolerance)) {
      problems.push(`${region}: read back rgba(${reading.pixel.slice(0, channels)}), the model has rgba(${want})`);
    }
    if (!near(reading.lesson.predicted.slice(0, channels), want, kRowBytes)) {
      problems.push(`${region}: the probe predicts ${reading.lesson.predicted.slice(0, channels)}, the model has ${want}`);
    }
    if (reading.lesson.where !== kRegionWords[region]) problems.push(`${region}: the probe names ${reading.lesson.where}`);
  });
  const blend = modelState(s);
  ['overlapPass', 'leftPass', 'rightPass'].forEach((pass, i) => {
    problems.push(...rowProblems(seen.rows[i], model[pass], blend, s.windowAlpha));
  });
  // The probe's words are those of the point probed first.
  const words = kProbeText.exec(seen.probe);
  const first = seen.readings[0];
  const read = first.pixel.slice(0, channels);
  if (!words || words[1] !== String(where[0][0]) || words[2] !== String(where[0][1]) ||
      words[3] !== first.lesson.where || words[4] !== read.join(', ') ||
      words[5] !== read.map((v) => (v / 255).toFixed(3)).join(', ') ||
      words[6] !== first.lesson.predicted.slice(0, channels).join(', ')) {
    problems.push(`the probe says "${seen.probe}" for rgba(${first.pixel}) at ${where[0]}`);
  }
  return problems;
}
