// The workbench's probe and the window's alpha channel, in every engine:
// the probe in a window of another shape (a picture read upside down or
// from the wrong row shows there), its keyboard cursor, that it reads back
// only while it is in use; the alpha channel's grey view and the colour
// beside it; the GL calls to copy.
//
// Settings as for tintpair.test.mjs: TINTPAIR_SITE, TINTPAIR_BROWSERS,
// TINTPAIR_BLEND_MODEL.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { near } from './support/image.mjs';
import { expectedStates, probes } from './support/model.mjs';
import { kTolerance } from './support/probes.mjs';
import { forEachBrowser } from './support/suite.mjs';
import { applyStates, kSweepStart, modelState, stateProblems } from './support/workbench.mjs';

const kRegions = ['overlap', 'leftOnly', 'rightOnly', 'background'];
const kStates = [
  { ...kSweepStart },
  { ...kSweepStart, leftFirst: false, leftAlpha: 0.8, rightAlpha: 0.3, sourceRgb: 'GL_ONE', destinationRgb: 'GL_ONE' },
  { ...kSweepStart, sourceRgb: 'GL_DST_ALPHA', destinationRgb: 'GL_SRC_COLOR', left: '#cc3366', background: '#336699',
    windowAlpha: true, separate: true, sourceAlpha: 'GL_ONE', destinationAlpha: 'GL_ONE_MINUS_SRC_ALPHA' },
];

// Counts the page's pixel reads from now on.
const countReads = (page) => page.evaluate(() => {
  window.tintpairReads = 0;
  const read = WebGLRenderingContext.prototype.readPixels;
  WebGLRenderingContext.prototype.readPixels = function (...args) {
    ++window.tintpairReads;
    return read.apply(this, args);
  };
});
const reads = (page) => page.evaluate(() => window.tintpairReads);
const probeText = (page) => page.$eval('#probe', (element) => element.textContent);

forEachBrowser(({ open, finish }) => {
  describe('probe', () => {
    // Top and bottom of the scene are mirror images: only in a window
    // taller than the scene does a row counted from the wrong end miss.
    for (const [width, height] of [[300, 420], [420, 300]]) {
      it(`in a ${width} by ${height} window, each region's pixel as the model has it`, async () => {
        const tintpair = await open();
        await tintpair.page.evaluate((w, h) => window.Module.setWindowSize(w, h), width, height);
        await tintpair.page.waitForFunction((w, h) => document.getElementById('canvas').width === w &&
          document.getElementById('canvas').height === h, {}, width, height);
        const at = probes(width, height);
        const points = kRegions.map((region) => at[region]);
        const seen = await applyStates(tintpair.page, kStates, points, 0);
        const models = expectedStates(kStates.map(modelState));
        kStates.forEach((s, i) => {
          const where = kRegions.map((_, k) => points[(seen[i].first + k) % points.length]);
          assert.deepEqual(stateProblems(s, seen[i], models[i], kRegions, where), [], JSON.stringify(s));
        });
        await finish(tintpair);
      });
    }

    // In a 300-pixel window every triangle edge crosses these rows a
    // quarter of a pixel from a pixel's centre: a region off by a row or
    // a column shows as a pixel read back that is not the one predicted.
    it('its region is right to the pixel: rows across every edge read back as predicted', async () => {
      const tintpair = await open();
      const rows = [50, 100, 120, 149, 181, 240];
      const points = rows.flatMap((y) => Array.from({ length: 300 }, (_, x) => [x, y]));
      const readings = await tintpair.page.evaluate((all) => window.Module.probe(all)
        .map((r) => ({ at: r.at, pixel: r.pixel, lesson: JSON.parse(r.lesson) })), points);
      const wrong = readings.filter((r) => !near(r.pixel.slice(0, 3), r.lesson.predicted.slice(0, 3), kTolerance))
        .map((r) => `(${r.at}) ${r.lesson.where}: read back ${r.pixel.slice(0, 3)}, predicted ${r.lesson.predicted}`);
      assert.deepEqual(wrong.slice(0, 10), []);
      const regions = new Set(readings.map((r) => r.lesson.where));
      assert.deepEqual([...regions].sort(), Object.values({ a: 'the background', b: 'the left triangle alone',
        c: 'the overlap', d: 'the right triangle alone' }));
      await finish(tintpair);
    });

    it('the keyboard moves a cursor over the picture: arrows a pixel, with Shift ten', async () => {
      const tintpair = await open();
      await tintpair.page.keyboard.press('Tab');
      assert.equal(await tintpair.page.evaluate(() => document.activeElement.id), 'canvas');
      const steps = [[null, '150, 150'], ['ArrowRight', '151, 150'], ['Shift+ArrowDown', '151, 160'],
                     ['Shift+ArrowLeft', '141, 160'], ['ArrowUp', '141, 159']];
      for (const [key, place] of steps) {
        if (key) await tintpair.type(key);
        await tintpair.page.waitForFunction((want) => document.getElementById('probe').textContent
          .startsWith(`Pixel (${want}), `), {}, place).catch(async (error) => {
          throw new Error(`${error.message}: after ${key} the probe says ${await probeText(tintpair.page)}`);
        });
        const cursor = await tintpair.page.$eval('#cursor', (element) => [element.hidden, element.style.left,
          element.style.top]);
        const [x, y] = place.split(', ').map(Number);
        assert.deepEqual(cursor, [false, `${x + 0.5}px`, `${y + 0.5}px`], `after ${key}`);
      }
      assert.match(await probeText(tintpair.page), /the overlap: read back \(64, 192, 128\)/);
      await tintpair.page.keyboard.press('Tab');
      assert.equal(await tintpair.page.$eval('#cursor', (element) => element.hidden), true);
      await finish(tintpair);
    });

    it('reads pixels back only while it is in use', async () => {
      const tintpair = await open();
      await countReads(tintpair.page);
      for (const key of '2T3') await tintpair.type(key);
      await tintpair.drag([75, 150], [75, 60]);
      await tintpair.page.mouse.move(700, 700);
      // Frames drawn while the pointer is away read nothing.
      await tintpair.page.evaluate(() => { window.tintpairReads = 0; });
      await tintpair.type('4');
      await tintpair.settledFrame();
      assert.equal(await reads(tintpair.page), 0, 'read back with the probe not in use');
      await tintpair.movePointer([150, 150]);
      await tintpair.page.waitForFunction(() => window.tintpairReads > 0);
      // Pair 4, the left triangle drawn last.
      assert.match(await probeText(tintpair.page), /^Pixel \(150, 150\), the overlap: read back \(255, 255, 0\)/);
      await tintpair.page.mouse.move(700, 700);
      await tintpair.page.evaluate(() => { window.tintpairReads = 0; });
      await tintpair.type('1');
      await tintpair.settledFrame();
      assert.equal(await reads(tintpair.page), 0, 'read back after the pointer left the picture');
      await finish(tintpair);
    });
  });

  describe('alpha channel', () => {
    it('its alpha as grey beside the picture, the picture in colour; without it, said that Ad is 1', async () => {
      const tintpair = await open();
      const note = () => tintpair.page.$eval('#alpha-note', (element) => element.textContent);
      assert.match(await note(), /stores no alpha: Ad is 1 everywhere/);
      const state = kStates[2];
      await applyStates(tintpair.page, [state], [[0, 0]], 0);
      await tintpair.page.evaluate(() => window.Module.probe(null));
      const [model] = expectedStates([modelState(state)]);
      const image = await tintpair.settledFrame();
      const at = probes(image.width, image.height);
      const greys = await tintpair.page.evaluate((points) => {
        const view = document.getElementById('alpha-view');
        const context = view.getContext('2d');
        return { hidden: view.hidden, size: [view.width, view.height],
                 greys: points.map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data)) };
      }, kRegions.map((region) => at[region]));
      assert.deepEqual([greys.hidden, greys.size], [false, [image.width, image.height]]);
      kRegions.forEach((region, i) => {
        const alpha = model[region][3];
        assert.ok(near(greys.greys[i], [alpha, alpha, alpha, 255], kTolerance), `${region}: grey ${greys.greys[i]}, ` +
          `the model's alpha ${alpha}`);
        const pixel = image.at(...at[region]);
        assert.ok(near(pixel, model[region].slice(0, 3), kTolerance), `${region}: rgb(${pixel}), the model ` +
          `has rgb(${model[region].slice(0, 3)})`);
      });
      assert.match(await note(), /stores alpha, cleared to 0/);
      await applyStates(tintpair.page, [{ ...state, windowAlpha: false }], [[0, 0]], 0);
      await tintpair.page.evaluate(() => window.Module.probe(null));
      const [without] = expectedStates([modelState({ ...state, windowAlpha: false })]);
      const plain = await tintpair.settledFrame();
      for (const region of kRegions) assert.ok(near(plain.at(...at[region]), without[region].slice(0, 3), kTolerance), region);
      assert.deepEqual(await tintpair.page.evaluate(() => ['alpha-view', 'alpha-colour']
        .map((id) => document.getElementById(id).hidden)), [true, true]);
      await finish(tintpair);
    });
  });

  describe('the GL calls', () => {
    it('give the picture as it is, to copy', async () => {
      const tintpair = await open();
      await applyStates(tintpair.page, [{ ...kStates[2], leftFirst: false, sourceRgb: 'GL_CONSTANT_COLOR',
                                          equation: 'GL_FUNC_SUBTRACT' }], [[0, 0]], 0);
      const calls = await tintpair.page.$eval('#calls', (element) => element.textContent);
      assert.equal(calls, 'glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA);\n' +
        'glClearColor(0.2f, 0.4f, 0.6f, 0.0f);\nglEnable(GL_BLEND);\nglBlendEquation(GL_FUNC_SUBTRACT);\n' +
        'glBlendFuncSeparate (GL_CONSTANT_COLOR, GL_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);\n' +
        'glBlendColor(0.2f, 0.4f, 0.8f, 0.4f);\n' +
        'glColor4f(0.0f, 1.0f, 1.0f, 0.5f);  /* the right triangle, drawn first */\n' +
        'glColor4f(0.8f, 0.2f, 0.4f, 0.5f);  /* the left triangle, drawn second */\n');
      await tintpair.page.click('#copy');
      await tintpair.page.waitForFunction(() => document.getElementById('copied').textContent !== '');
      const copied = await tintpair.page.evaluate(() => ({ said: document.getElementById('copied').textContent,
                                                          selected: String(getSelection()) }));
      // Copied, or where the browser will not, selected for the keyboard.
      if (copied.said !== 'Copied.') {
        assert.match(copied.said, /selected, to copy with the keyboard/);
        assert.equal(copied.selected, calls);
      }
      await finish(tintpair);
    });
  });
});
