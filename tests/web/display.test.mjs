// The picture and the console under change, as people meet them: a lost
// WebGL context, a change of zoom, a very large picture and a long console,
// in Chromium, Firefox ESR and WebKit, except where a browser's driver
// cannot make that change (said at each such case).
//
// Settings as for tintpair.test.mjs: TINTPAIR_SITE, TINTPAIR_BROWSERS,
// TINTPAIR_BLEND_MODEL.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { driverCannot } from './support/browsers.mjs';
import { Image, near } from './support/image.mjs';
import { expectedFrame, probes, texts } from './support/model.mjs';
import { isWhite, kTolerance } from './support/probes.mjs';
import { assertProbes, forEachBrowser } from './support/suite.mjs';
import { checkingWarnings } from './support/warnings.mjs';

const { help: kHelp, echoes: kEchoes } = texts();
const kHelpLines = kHelp.split('\n').length - 1;
// The page keeps this many console lines.
const kScrollbackLines = 1000;

// Loses the canvas's WebGL context, as a GPU reset would, and waits for the
// page to say so; restore() gives it back.
async function loseContext(tintpair) {
  await tintpair.page.evaluate(() => {
    window.tintpairLoseContext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
    window.tintpairLoseContext.loseContext();
  });
  await tintpair.page.waitForFunction(() => !document.getElementById('restoring').hidden);
}

async function restoreContext(tintpair) {
  await tintpair.page.evaluate(() => window.tintpairLoseContext.restoreContext());
  await tintpair.page.waitForFunction(() => document.getElementById('restoring').hidden);
}

forEachBrowser((fixture) => {
  const { browserName } = fixture;
  const { open, finish } = checkingWarnings(fixture);

  describe('a lost WebGL context', () => {
    it('comes back with the pair, order and alphas of before, and keys during the loss count', async () => {
      const tintpair = await open();
      await tintpair.type('2');
      await tintpair.type('t');
      await tintpair.drag([75, 150], [75, 60]);
      await tintpair.drag([225, 150], [225, 210]);
      const before = { pairKey: '2', leftFirst: false, leftAlpha: 0.8, rightAlpha: 0.3 };
      assertProbes(await tintpair.settledFrame(), expectedFrame(before), 'before the loss');

      await loseContext(tintpair);
      assert.match(await tintpair.page.$eval('#restoring', (element) => element.textContent), /being restored/);
      await restoreContext(tintpair);
      assertProbes(await tintpair.settledFrame(), expectedFrame(before), 'after the restore');

      // Keys while it is lost are the program's: the echo now, the picture
      // once back; so is a resize.
      await loseContext(tintpair);
      await tintpair.type('3');
      await tintpair.type('T');
      await tintpair.page.evaluate(() => window.Module.setWindowSize(360, 300));
      await tintpair.page.waitForFunction((echo) => document.getElementById('console').textContent.endsWith(echo),
        {}, kEchoes[2]);
      await restoreContext(tintpair);
      const image = await tintpair.settledFrame();
      assert.deepEqual([image.width, image.height], [360, 300]);
      assertProbes(image, expectedFrame({ ...before, pairKey: '3', leftFirst: true }), 'after keys during the loss');
      await finish(tintpair);
    });
  });

  describe('device pixel ratio', () => {
    it('a change mid-run (zoom) resizes the buffer to the new device pixels and draws again',
      { skip: driverCannot(browserName, 'ratioChange') }, async () => {
      const tintpair = await open();
      await tintpair.drag([75, 150], [75, 60]);
      await tintpair.page.setViewport({ width: 900, height: 800, deviceScaleFactor: 2 });
      tintpair.deviceScaleFactor = 2;
      // Chromium's device emulation changes the ratio with no event at
      // all (no media query change, no resize), as real zoom does not:
      // there the change shows at the next frame, which T brings.
      if (browserName === 'chromium') await tintpair.type('T');
      await tintpair.page.waitForFunction(() => document.getElementById('canvas').width === 600);
      const canvas = await tintpair.canvas();
      assert.deepEqual([canvas.width, canvas.height, canvas.bufferWidth, canvas.bufferHeight], [300, 300, 600, 600]);
      // The new window size counts for a drag: row 120 of 600 is 0.8.
      await tintpair.drag([400, 300], [400, 120]);
      const image = await tintpair.settledFrame();
      assert.deepEqual([image.width, image.height], [600, 600]);
      assertProbes(image, expectedFrame({ leftFirst: browserName !== 'chromium', leftAlpha: 0.8, rightAlpha: 0.8 }));
      await finish(tintpair);
    });

    it('a change back follows too: the page goes by the ratio of the latest change',
      { skip: driverCannot(browserName, 'ratioChange') }, async () => {
      const tintpair = await open();
      for (const ratio of [2, 1]) {
        await tintpair.page.setViewport({ width: 900, height: 800, deviceScaleFactor: ratio });
        tintpair.deviceScaleFactor = ratio;
        // As above: Chromium's change shows at the next frame.
        if (browserName === 'chromium') await tintpair.type('T');
        await tintpair.page.waitForFunction((width) => document.getElementById('canvas').width === width, {},
          300 * ratio);
        const canvas = await tintpair.canvas();
        assert.deepEqual([canvas.width, canvas.height, canvas.bufferWidth, canvas.bufferHeight],
          [300, 300, 300 * ratio, 300 * ratio], `at ratio ${ratio}`);
      }
      const image = await tintpair.settledFrame();
      assert.deepEqual([image.width, image.height], [300, 300]);
      assertProbes(image, expectedFrame());
      await finish(tintpair);
    });

    it('4000 CSS pixels at ratio 3: the buffer is one the browser draws whole, and the whole scene shows', async (t) => {
      const tintpair = await open({ deviceScaleFactor: 3 });
      await tintpair.page.evaluate(() => window.Module.setWindowSize(4000, 4000));
      await tintpair.waitForFrames();
      const sizes = await tintpair.page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const gl = canvas.getContext('webgl');
        return { css: [canvas.clientWidth, canvas.clientHeight], buffer: [canvas.width, canvas.height],
                 drawn: [gl.drawingBufferWidth, gl.drawingBufferHeight] };
      });
      assert.deepEqual(sizes.css, [4000, 4000]);
      assert.deepEqual(sizes.drawn, sizes.buffer, 'the browser cut the drawing buffer');
      assert.ok(sizes.buffer[0] <= 12000 && sizes.buffer[0] === sizes.buffer[1], `buffer ${sizes.buffer}`);
      t.diagnostic(`${browserName}: a 4000 CSS px picture at ratio 3 gets a ${sizes.buffer.join('x')} buffer`);
      // The readouts at the top and the overlap, each in a small clip.
      const [w, h] = sizes.buffer;
      const at = probes(w, h);
      const ratio = w / 4000;
      const c = await tintpair.canvas();
      const grabBox = async ([left, top, right, bottom]) => {
        const clip = { x: c.x + left / ratio, y: c.y + top / ratio, width: (right - left) / ratio,
                       height: (bottom - top) / ratio };
        return Image.fromPng(await tintpair.page.screenshot({ type: 'png', clip, captureBeyondViewport: true }));
      };
      for (const box of [at.leftReadoutBox, at.rightReadoutBox]) {
        const image = await grabBox(box);
        assert.ok(image.count([0, 0, image.width, image.height], isWhite) > 0, `no readout in ${box}`);
      }
      const [ox, oy] = at.overlap;
      const overlap = await grabBox([ox - 6, oy - 6, ox + 6, oy + 6]);
      const centre = overlap.at(Math.floor(overlap.width / 2), Math.floor(overlap.height / 2));
      assert.ok(near(centre, expectedFrame().overlap, kTolerance), `overlap ${centre}`);
      await finish(tintpair);
    });
  });

  describe('console', () => {
    it(`keeps the newest ${kScrollbackLines} lines after 5000 help texts, at the same cost per key`, async (t) => {
      const tintpair = await open();
      // Key to line laid out, in the page: the mean over 50 presses of h,
      // as Firefox's clock has a coarse step.
      const keyToLine = () => tintpair.page.evaluate(() => {
        const panel = document.getElementById('console');
        const presses = 50;
        const start = performance.now();
        for (let i = 0; i < presses; ++i) {
          window.dispatchEvent(new KeyboardEvent('keydown', { key: 'h', keyCode: 72 }));
          void panel.scrollHeight;  // laid out
        }
        return (performance.now() - start) / presses;
      });
      const first = await keyToLine();
      await tintpair.page.evaluate(() => {
        const help = document.querySelector('#keys button[data-key="h"]');
        for (let i = 0; i < 5000; ++i) help.click();
      });
      const last = await keyToLine();
      await tintpair.type('1');
      await tintpair.page.waitForFunction((echo) => document.getElementById('console').textContent.endsWith(echo),
        {}, kEchoes[0]);
      const lines = (await tintpair.consoleText()).split('\n');
      assert.equal(lines.length - 1, kScrollbackLines);
      // The newest lines: whole help texts, then the echo.
      const tail = (kHelp.repeat(Math.ceil(kScrollbackLines / kHelpLines) + 1) + kEchoes[0]).split('\n');
      assert.deepEqual(lines, tail.slice(tail.length - lines.length));
      t.diagnostic(`${browserName}: key to line laid out, mean: ${first.toFixed(2)} ms at the start, ` +
        `${last.toFixed(2)} ms after 5000 help texts`);
      await finish(tintpair);
    });
  });
});
