// The page's picture under the pointer, in Chromium, Firefox ESR and WebKit:
// drags with every button, on and off the canvas, the wheel, and the
// readouts they set, held to the blending model.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { driverCannot } from './support/browsers.mjs';
import { expectedFrame, probes } from './support/model.mjs';
import { isWhite } from './support/probes.mjs';
import {
  assertProbes, consoleScroll, dragToRow, forEachBrowser, kCases, kHelp, kLeftColumn, kRightColumn,
  kStart, waitInPage,
} from './support/suite.mjs';

forEachBrowser(({ browserName, open, finish }) => {
  describe('dragging', () => {
    for (const c of kCases.drag) {
      it(`${c.name}`, async () => {
        const tintpair = await open();
        const [width, height] = c.size;
        if (width !== kStart.width || height !== kStart.height) await tintpair.resizeTo(width, height);
        await tintpair.drag([c.pressX, height / 2], c.to);
        assertProbes(await tintpair.settledFrame(), expectedFrame(c.state));
        await finish(tintpair);
      });
    }

    it('a press and release without motion changes nothing, with any button', { skip: driverCannot(browserName, 'otherButtons') }, async () => {
      const tintpair = await open();
      for (const button of [1, 2, 3]) {
        await tintpair.drag([100, 30], [100, 30], button);
        await tintpair.drag([200, 270], [200, 270], button);
      }
      assertProbes(await tintpair.settledFrame(), expectedFrame());
      await finish(tintpair);
    });

    it('any button drags', { skip: driverCannot(browserName, 'otherButtons') }, async () => {
      const tintpair = await open();
      await tintpair.drag([100, 150], [100, 60], 2);
      await tintpair.drag([200, 150], [200, 210], 3);
      assertProbes(await tintpair.settledFrame(), expectedFrame({ leftAlpha: 0.8, rightAlpha: 0.3 }));
      await finish(tintpair);
    });

    it('a second button pressed in the other half takes over', { skip: driverCannot(browserName, 'otherButtons') }, async () => {
      const tintpair = await open();
      await tintpair.movePointer([100, 150]);
      await tintpair.pressButton(1);
      await tintpair.movePointer([200, 150]); // still the left triangle, at 0.5
      await tintpair.pressButton(3);
      await tintpair.movePointer([200, 60]);
      await tintpair.releaseButton(3);
      await tintpair.releaseButton(1);
      assertProbes(await tintpair.settledFrame(), expectedFrame({ rightAlpha: 0.8 }));
      await finish(tintpair);
    });

    it('a press off the canvas does not drag, nor does its release pick a side', async () => {
      const tintpair = await open();
      // Below the canvas, then across it.
      await tintpair.drag([100, 360], [100, 60]);
      // A drag on the canvas, released off it, then a release elsewhere.
      await tintpair.drag([200, 150], [200, 340]);
      await tintpair.drag([-10, 150], [-10, 30]);
      assertProbes(await tintpair.settledFrame(), expectedFrame({ rightAlpha: 0 }));
      await finish(tintpair);
    });

    it('a button pressed off the canvas is not the program\'s, nor is its release', { skip: driverCannot(browserName, 'otherButtons') }, async () => {
      const tintpair = await open();
      // Held from the right half; another button goes down and up off the
      // canvas, left of it; the drag stays with the right triangle.
      await tintpair.movePointer([200, 150]);
      await tintpair.pressButton(1);
      await tintpair.movePointer([-10, 150]);
      await tintpair.pressButton(3);
      await tintpair.releaseButton(3);
      await tintpair.movePointer([100, 60]);
      await tintpair.releaseButton(1);
      assertProbes(await tintpair.settledFrame(), expectedFrame({ rightAlpha: 0.8 }));
      await finish(tintpair);
    });

    it('the wheel off the canvas is the page\'s: it scrolls the console and picks no side', async () => {
      // Tall enough for the picture and the console at once, below the
      // controls and the workbench beside the picture.
      const tintpair = await open({ viewport: { height: 1800 } });
      for (let i = 0; i < 4; ++i) await tintpair.type('h');
      // The page scrolls the panel to its newest line a frame after the
      // text: only then is its top the test's to set, else the wheel finds
      // the panel at its end and scrolls the page instead.
      await waitInPage(tintpair.page, 'the console scrolled to the fifth help text', consoleScroll, (length) => {
        const element = document.getElementById('console');
        return element.textContent.length >= length && element.scrollTop > 0 &&
          element.scrollTop + element.clientHeight >= element.scrollHeight - 1;
      }, 5 * kHelp.length);
      const panel = await tintpair.page.$eval('#console', (element) => {
        const r = element.getBoundingClientRect();
        element.scrollTop = 0;
        return { x: r.left + r.width * 0.75, y: r.top + r.height / 2 };
      });
      // Pressed in the left half; the wheel turns over the right of the page.
      await tintpair.movePointer([100, 150]);
      await tintpair.pressButton(1);
      await tintpair.page.mouse.move(panel.x, panel.y);
      await tintpair.page.mouse.wheel({ deltaY: 120 });
      await waitInPage(tintpair.page, 'the wheel to scroll the console', consoleScroll,
        () => document.getElementById('console').scrollTop > 0);
      // Had the page scrolled, the canvas would have moved under the frame read.
      assert.equal((await tintpair.page.evaluate(consoleScroll)).page, 0, 'the wheel scrolled the page');
      await tintpair.movePointer([100, 60]);
      await tintpair.releaseButton(1);
      assertProbes(await tintpair.settledFrame(), expectedFrame({ leftAlpha: 0.8 }));
      await finish(tintpair);
    });

    // A wheel turn on the canvas is a button, as in a window (up and down,
    // left and right): in the other half from the drag's, it takes the drag
    // over. None scrolls the page.
    const kWheelTurns = [
      { name: 'down', turn: { deltaY: 120 } },
      { name: 'up', turn: { deltaY: -120 } },
      { name: 'right', turn: { deltaX: 120 } },
      { name: 'left', turn: { deltaX: -120 } },
    ];
    for (const c of kWheelTurns) {
      it(`a wheel turn ${c.name} on the canvas, in the other half from the drag's`, async () => {
        const tintpair = await open();
        await tintpair.movePointer([100, 150]);
        await tintpair.pressButton(1);
        await tintpair.movePointer([200, 150]); // still the left triangle, at 0.5
        await tintpair.page.mouse.wheel(c.turn);
        await tintpair.movePointer([200, 60]);
        await tintpair.releaseButton(1);
        assertProbes(await tintpair.settledFrame(), expectedFrame({ rightAlpha: 0.8 }));
        assert.equal(await tintpair.page.evaluate(() => window.scrollX + window.scrollY), 0, 'the page scrolled');
        await finish(tintpair);
      });
    }

    it('the readouts follow their own alpha and show the clamped value', async () => {
      const tintpair = await open();
      const readouts = async () => {
        const image = await tintpair.settledFrame();
        const at = probes(image.width, image.height);
        return { left: image.mask(at.leftReadoutBox, isWhite), right: image.mask(at.rightReadoutBox, isWhite) };
      };
      const start = await readouts();
      assert.equal(start.right, start.left, 'both show A = 0.50');
      await dragToRow(tintpair, kLeftColumn, 60);
      const leftMoved = await readouts();
      assert.notEqual(leftMoved.left, start.left, 'the left readout still shows 0.50');
      assert.equal(leftMoved.right, start.right, 'the right readout changed with the left alpha');
      await dragToRow(tintpair, kRightColumn, 60);
      assert.equal((await readouts()).right, leftMoved.left, 'both show A = 0.80');

      await dragToRow(tintpair, kLeftColumn, 0);
      const one = (await readouts()).left;
      await dragToRow(tintpair, kLeftColumn, -10);
      assert.equal((await readouts()).left, one, 'above the canvas: not A = 1.00');
      await dragToRow(tintpair, kLeftColumn, 300);
      const zero = (await readouts()).left;
      assert.notEqual(zero, one);
      await dragToRow(tintpair, kLeftColumn, 340);
      assert.equal((await readouts()).left, zero, 'below the canvas: not A = 0.00');
      await finish(tintpair);
    });
  });
});
