// What the page adds around the picture for learners: the alpha sliders, the
// pair in force, the blending equation with its numbers (held to the model
// and to the pixels), a layout that does not jump and fits a phone, and
// axe-core's rules at every width. The same cases run in every browser the
// suite runs, except where a browser or its driver lacks what a case needs
// (said there).
//
// Settings as for tintpair.test.mjs: TINTPAIR_SITE, TINTPAIR_BROWSERS,
// TINTPAIR_BLEND_MODEL.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { driverCannot, kNarrowestWindow } from './support/browsers.mjs';
import { near } from './support/image.mjs';
import { rowBytes, rowProblems } from './support/equation.mjs';
import { expectedFrame, expectedStates, pairs, probes, texts } from './support/model.mjs';
import { kTolerance, probeFrame } from './support/probes.mjs';
import { axeViolations } from './support/axe.mjs';
import { forEachBrowser, toldSettled } from './support/suite.mjs';


const { help: kHelp } = texts();
const kPairs = pairs();
// Chromium's layout-shift score the page must stay under, summed over a run.
const kLayoutShiftLimit = 0.005;
// Widths from a small phone to a desktop.
const kWidths = [320, 360, 1280];
const kPhoneHeight = 640;

// States reached with the keys and the sliders; clampedOverlap is the
// overlap's line where the colour buffer cuts the sum.
const kEquationCases = [
  { name: 'the start', state: {} },
  { name: 'pair 1, right first, 0.80 and 0.30', state: { leftFirst: false, leftAlpha: 0.8, rightAlpha: 0.3 } },
  {
    name: 'pair 2, both alphas 1: the overlap clamps', state: { pairKey: '2', leftAlpha: 1, rightAlpha: 1 },
    clampedOverlap: '= (1.000, 2.000, 1.000), clamped to (1.000, 1.000, 1.000) \u2192 (255, 255, 255)/255',
  },
  { name: 'pair 3, 0.25 and 0.60', state: { pairKey: '3', leftAlpha: 0.25, rightAlpha: 0.6 } },
  { name: 'pair 4, right first, 0 and 0.70', state: { pairKey: '4', leftFirst: false, leftAlpha: 0, rightAlpha: 0.7 } },
];


// The focus on a control, as Tab would put it there.
const focus = (tintpair, id) => tintpair.page.evaluate((which) => document.getElementById(which).focus(), id);

// A slider set from the keyboard: Home, then one step up per hundredth.
async function setSlider(tintpair, side, alpha) {
  await focus(tintpair, `${side}-alpha`);
  await tintpair.page.keyboard.press('Home');
  for (let step = 0; step < Math.round(alpha * 100); ++step) await tintpair.page.keyboard.press('ArrowUp');
  await waitForValueText(tintpair, side, alpha.toFixed(2));
}

async function waitForValueText(tintpair, side, text) {
  await tintpair.page.waitForFunction((id, want) => document.getElementById(id).getAttribute('aria-valuetext') === want,
    {}, `${side}-alpha`, text).catch(async (error) => {
    const seen = await tintpair.page.$eval(`#${side}-alpha`, (element) => element.getAttribute('aria-valuetext'));
    throw new Error(`waited for the ${side} slider's value text ${text}, saw ${seen}: ${error.message}`);
  });
}

async function reach(tintpair, { pairKey = '1', leftFirst = true, leftAlpha = 0.5, rightAlpha = 0.5 }) {
  if (pairKey !== '1') await tintpair.type(pairKey);
  if (!leftFirst) await tintpair.type('T');
  await setSlider(tintpair, 'left', leftAlpha);
  await setSlider(tintpair, 'right', rightAlpha);
}

// What the page shows beside the picture.
function pageState(page) {
  return page.evaluate(() => ({
    pressed: [...document.querySelectorAll('#pairs button')].filter((b) => b.getAttribute('aria-checked') === 'true')
      .map((b) => b.getAttribute('data-key')),
    order: document.querySelector('#keys button[data-key="T"]').textContent,
    sliders: ['left', 'right'].map((side) => {
      const slider = document.getElementById(`${side}-alpha`);
      return { value: Number(slider.value), text: slider.getAttribute('aria-valuetext'),
               exact: document.getElementById(`${side}-alpha-value`).value };
    }),
    // No-break spaces keep a colour on one line; read as spaces here.
    equation: [...document.querySelectorAll('#equation p')].map((row) => row.textContent.replace(/\u00a0/g, ' ')),
  }));
}

forEachBrowser(({ browserName, open, finish }) => {
  describe('alpha sliders', () => {
    it('the keys set each alpha as a drag does: readouts, picture and console agree', async () => {
      const tintpair = await open();
      const steps = [
        { side: 'left', key: 'End', want: 1, state: { leftAlpha: 1 } },
        { side: 'left', key: 'ArrowDown', want: 0.99, state: { leftAlpha: 0.99 } },
        // A tenth of the range, as both browsers step a slider by page.
        { side: 'left', key: 'PageDown', want: 0.89, state: { leftAlpha: 0.89 } },
        { side: 'left', key: 'PageUp', want: 0.99, state: { leftAlpha: 0.99 } },
        { side: 'right', key: 'Home', want: 0, state: { leftAlpha: 0.99, rightAlpha: 0 } },
        { side: 'right', key: 'ArrowRight', want: 0.01, state: { leftAlpha: 0.99, rightAlpha: 0.01 } },
        // A step below 0 stays at 0, as a drag below the window does.
        { side: 'right', key: 'ArrowLeft', want: 0, state: { leftAlpha: 0.99, rightAlpha: 0 } },
        { side: 'right', key: 'ArrowLeft', want: 0, state: { leftAlpha: 0.99, rightAlpha: 0 } },
      ];
      for (const step of steps) {
        await focus(tintpair, `${step.side}-alpha`);
        await tintpair.page.keyboard.press(step.key);
        const text = step.want.toFixed(2);
        await waitForValueText(tintpair, step.side, text);
        const report = probeFrame(await tintpair.settledFrame(), expectedFrame(step.state));
        assert.ok(report.ok, `${step.side} ${step.key}: ${report.text}`);
        const shown = (await pageState(tintpair.page)).sliders[step.side === 'left' ? 0 : 1];
        assert.deepEqual(shown, { value: step.want, text, exact: String(step.want) }, `${step.side} ${step.key}`);
      }
      // Sliders print nothing: only the help texts behind settledFrame.
      assert.equal(await tintpair.consoleText(), kHelp.repeat(steps.length + 1));
      await finish(tintpair);
    });

    it('follow every drag, with the readouts\' text', async () => {
      const tintpair = await open();
      await tintpair.drag([75, 150], [75, 60]);
      await tintpair.drag([225, 150], [225, 240]);
      await waitForValueText(tintpair, 'right', '0.20');
      const { sliders } = await pageState(tintpair.page);
      assert.deepEqual(sliders, [{ value: 0.8, text: '0.80', exact: '0.8' },
        { value: 0.2, text: '0.20', exact: '0.2' }]);
      await finish(tintpair);
    });
  });

  it('the pair in force is the one button pressed, by key or button; the order button names the first', async () => {
    const tintpair = await open();
    const group = await tintpair.page.$eval('#pairs', (element) =>
      [element.getAttribute('role'), element.getAttribute('aria-label')]);
    assert.deepEqual(group, ['radiogroup', 'Blend pair']);
    assert.deepEqual((await pageState(tintpair.page)).pressed, [kPairs[0].key]);
    assert.match((await pageState(tintpair.page)).order, /now left \(yellow\) first/);
    const presses = [
      { by: 'key', key: '3' }, { by: 'button', key: '2' }, { by: 'key', key: '4' }, { by: 'button', key: '1' },
    ];
    for (const { by, key } of presses) {
      if (by === 'key') await tintpair.type(key);
      else await tintpair.page.click(`#pairs button[data-key="${key}"]`);
      await tintpair.settledFrame();
      assert.deepEqual((await pageState(tintpair.page)).pressed, [key], `after the ${by} ${key}`);
    }
    await tintpair.type('T');
    await tintpair.settledFrame();
    assert.match((await pageState(tintpair.page)).order, /now right \(cyan\) first/);
    await finish(tintpair);
  });

  it('the picture\'s size from the keyboard: larger, smaller, full screen and back, drawn as the model has it',
    async () => {
      const tintpair = await open();
      const size = async () => {
        const c = await tintpair.canvas();
        return [c.width, c.height];
      };
      const waitForSize = async (what, check) => {
        await tintpair.page.waitForFunction(check, {}).catch(async (error) => {
          throw new Error(`waited for ${what}, the canvas is ${(await size()).join('x')}: ${error.message}`);
        });
        await tintpair.waitForFrames();
        const report = probeFrame(await tintpair.grab(), expectedFrame());
        assert.ok(report.ok, `${what}: ${report.text}`);
      };
      await focus(tintpair, 'larger');
      await tintpair.page.keyboard.press('Enter');
      await waitForSize('360x360', () => document.getElementById('canvas').clientWidth === 360 &&
        document.getElementById('canvas').clientHeight === 360);
      await focus(tintpair, 'smaller');
      await tintpair.page.keyboard.press('Enter');
      await tintpair.page.keyboard.press('Enter');
      await waitForSize('240x240', () => document.getElementById('canvas').clientWidth === 240 &&
        document.getElementById('canvas').clientHeight === 240);
      await focus(tintpair, 'fill');
      await tintpair.page.keyboard.press('Enter');
      await waitForSize('a picture filling the screen or the window', () =>
        document.getElementById('fill').getAttribute('aria-pressed') === 'true' &&
        document.getElementById('canvas').clientWidth > 240 && document.getElementById('canvas').clientHeight > 240);
      // Full screen is left with Escape, which only the browser's own
      // input sends; the page's leaving it is the same event.
      const fullScreen = await tintpair.page.evaluate(() => document.fullscreenElement !== null);
      if (fullScreen) await tintpair.page.evaluate(() => document.exitFullscreen());
      else await tintpair.page.click('#fill');
      await waitForSize('240x240 again', () => document.getElementById('fill').getAttribute('aria-pressed') ===
        'false' && document.getElementById('canvas').clientWidth === 240 &&
        document.getElementById('canvas').clientHeight === 240);
      await finish(tintpair);
    });

  describe('the equation with its numbers', () => {
    for (const c of kEquationCases) {
      it(`${c.name}: each row's arithmetic, and its numbers as the model and the pixels have them`, async () => {
        const tintpair = await open();
        const state = { pairKey: '1', leftFirst: true, leftAlpha: 0.5, rightAlpha: 0.5, ...c.state };
        await reach(tintpair, state);
        await tintpair.waitForFrames();
        const image = await tintpair.grab();
        const where = probes(image.width, image.height);
        const pair = kPairs.find((p) => p.key === state.pairKey);
        const blend = { source: pair.source, destination: pair.destination, sourceAlpha: pair.source,
                        destinationAlpha: pair.destination, equation: 'GL_FUNC_ADD' };
        const [model] = expectedStates([state]);
        const rows = (await pageState(tintpair.page)).equation;
        const expected = [
          { row: rows[0], pass: model.overlapPass, at: where.overlap, what: 'overlap' },
          { row: rows[1], pass: model.leftPass, at: where.leftOnly, what: 'left alone' },
          { row: rows[2], pass: model.rightPass, at: where.rightOnly, what: 'right alone' },
        ];
        assert.ok(rows[0].startsWith(state.leftFirst ? 'Overlap, right (cyan) on left (yellow): source right (cyan)'
          : 'Overlap, left (yellow) on right (cyan): source left (yellow)'), rows[0]);
        for (const { row, pass, at, what } of expected) {
          assert.deepEqual(rowProblems(row, pass, blend, false), [], what);
          const pixel = image.at(...at);
          assert.ok(near(rowBytes(row), pixel, kTolerance), `${what}: ${row}; the picture has rgb(${pixel.join(', ')})`);
        }
        if (c.clampedOverlap) assert.ok(rows[0].replace(/\u00a0/g, ' ').endsWith(c.clampedOverlap), rows[0]);
        else assert.doesNotMatch(rows.join('\n'), /clamped/);
        await finish(tintpair);
      });
    }
  });

  it('no layout shift after load, keys, a drag or a slider',
    { skip: browserName !== 'chromium' && 'only Chromium reports layout shifts' }, async () => {
      for (const width of [360, 1280]) {
        const tintpair = await open({ viewport: { width, height: width < 800 ? kPhoneHeight : 800 } });
        await tintpair.page.evaluate(() => {
          window.tintpairShifts = [];
          new PerformanceObserver((list) => window.tintpairShifts.push(...list.getEntries().map((e) => e.value)))
            .observe({ type: 'layout-shift', buffered: true });
        });
        for (const key of '3T2h4') await tintpair.type(key);
        await tintpair.drag([75, 150], [75, 60]);
        await setSlider(tintpair, 'right', 0.9);
        await tintpair.type('2');
        // The line for screen readers is written last, once all has settled.
        await tintpair.page.waitForFunction(toldSettled);
        await tintpair.waitForFrames();
        const shifts = await tintpair.page.evaluate(() => window.tintpairShifts);
        const sum = shifts.reduce((a, b) => a + b, 0);
        assert.ok(sum < kLayoutShiftLimit, `at ${width} px the shifts sum to ${sum}: ${shifts.join(', ')}`);
        await finish(tintpair);
      }
    });

  it('forced colours keep the resize corner; the chosen pair and the focused control never look alike',
    { skip: browserName !== 'chromium' && 'only Chromium\'s driver emulates forced colours' }, async () => {
      const tintpair = await open();
      // Puppeteer's own emulation refuses this feature; the protocol has it.
      const session = await tintpair.page.createCDPSession();
      await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
      // The focus put on T from the keyboard, as :focus-visible needs.
      await tintpair.page.evaluate(() => document.querySelector('#pairs button[aria-checked="true"]').focus());
      await tintpair.page.keyboard.press('Tab');
      const look = await tintpair.page.evaluate(() => {
        const style = (element) => {
          const s = getComputedStyle(element);
          return { background: s.backgroundColor, outline: s.outlineStyle, border: s.borderTopWidth };
        };
        const grip = getComputedStyle(document.getElementById('grip'));
        return {
          forced: matchMedia('(forced-colors: active)').matches,
          focused: document.activeElement.getAttribute('data-key'),
          grip: [grip.borderRightStyle, grip.borderBottomStyle],
          chosen: style(document.querySelector('#pairs button[aria-checked="true"]')),
          other: style(document.querySelector('#pairs button[aria-checked="false"]')),
          focusedLook: style(document.activeElement),
        };
      });
      assert.equal(look.forced, true);
      assert.equal(look.focused, 'T');
      assert.deepEqual(look.grip, ['solid', 'solid']);
      // Chosen: filled, no ring; focused: a ring, not filled; the others neither.
      assert.notEqual(look.chosen.background, look.other.background, 'the chosen pair is not filled');
      assert.equal(look.chosen.outline, 'none');
      assert.equal(look.focusedLook.background, look.other.background, 'the focused control looks chosen');
      assert.notEqual(look.focusedLook.outline, 'none', 'the focused control has no ring');
      await session.detach();
      await finish(tintpair);
    });

  it('a light page around the black picture for those who ask for light, dark for those who ask for dark',
    { skip: browserName !== 'chromium' && 'only Chromium\'s driver emulates the colour scheme' }, async () => {
      const tintpair = await open();
      const luminance = (rgb) => {
        const [r, g, b] = rgb.match(/\d+/g).map(Number);
        return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255;
      };
      for (const scheme of ['light', 'dark']) {
        await tintpair.page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
        const colours = await tintpair.page.evaluate(() => ({
          page: getComputedStyle(document.body).backgroundColor,
          text: getComputedStyle(document.body).color,
          picture: getComputedStyle(document.getElementById('canvas')).backgroundColor,
        }));
        const [page, text] = [luminance(colours.page), luminance(colours.text)];
        assert.ok(scheme === 'light' ? page > 0.8 && text < 0.2 : page < 0.2 && text > 0.8,
          `${scheme}: page ${colours.page}, text ${colours.text}`);
        assert.equal(colours.picture, 'rgb(0, 0, 0)');
        const report = probeFrame(await tintpair.grab(), expectedFrame());
        assert.ok(report.ok, `${scheme}: ${report.text}`);
      }
      await finish(tintpair);
    });

  describe('widths from a phone to a desktop', () => {
    for (const width of kWidths) {
      it(`${width} px: nothing cut, no sideways scroll; axe-core clean at start, after keys, a drag and Escape`,
        { skip: width < kNarrowestWindow[browserName] && driverCannot(browserName, 'narrowWindow') }, async () => {
          const tintpair = await open({ viewport: { width, height: kPhoneHeight } });
          const layout = await tintpair.page.evaluate(() => {
            const parts = document.querySelectorAll(
              '#canvas, #grip, #alphas label, #alphas input, #keys button, #share button, #last-line, #equation p, ' +
              '#key-control, #escape-note, #console');
            return {
              scrollWidth: document.documentElement.scrollWidth,
              outside: [...parts].filter((element) => {
                const box = element.getBoundingClientRect();
                return box.left < 0 || box.right > document.documentElement.clientWidth ||
                  element.scrollWidth > element.clientWidth + 1;
              }).map((element) => element.id || element.getAttribute('data-key') || element.textContent.slice(0, 30)),
            };
          });
          assert.ok(layout.scrollWidth <= width, `the page is ${layout.scrollWidth} px wide`);
          assert.deepEqual(layout.outside, [], 'cut or outside the page');
          assert.deepEqual(await axeViolations(tintpair.page), [], 'at start');
          for (const key of '3T') await tintpair.type(key);
          assert.deepEqual(await axeViolations(tintpair.page), [], 'after keys');
          await tintpair.drag([75, 150], [75, 60]);
          await waitForValueText(tintpair, 'left', '0.80');
          assert.deepEqual(await axeViolations(tintpair.page), [], 'after a drag');
          await tintpair.page.keyboard.press('Escape');
          await tintpair.page.waitForFunction(() => !document.getElementById('ended').hidden);
          assert.deepEqual(await axeViolations(tintpair.page), [], 'after Escape');
          const ended = await tintpair.page.evaluate(() => ({
            told: document.getElementById('ended').textContent,
            focused: document.activeElement.id,
            enabled: [...document.querySelectorAll('#keys button, #alphas input')].filter((c) => !c.disabled).length,
          }));
          assert.match(ended.told, /ended/);
          assert.equal(ended.focused, 'start-again');
          assert.equal(ended.enabled, 0, 'controls left enabled after Escape');
          await finish(tintpair);
        });
    }
  });
});
