// The page's own controls as a pointer and a dense screen use them, in
// Chromium, Firefox ESR and WebKit: an alpha slider dragged with the mouse,
// and the size buttons at a device pixel ratio above 1. Each holds the page
// to what the controls do for a user, not to how they are made.
//
// Settings as for tintpair.test.mjs: TINTPAIR_SITE, TINTPAIR_BROWSERS,
// TINTPAIR_BLEND_MODEL.

import assert from 'node:assert/strict';
import { it } from 'node:test';

import { expectedFrame } from './support/model.mjs';
import { assertProbes, forEachBrowser, waitInPage } from './support/suite.mjs';

// Where the slider's track is on the page, in CSS pixels.
const sliderBox = (tintpair, id) => tintpair.page.$eval(`#${id}`, (element) => {
  const r = element.getBoundingClientRect();
  return { x: r.left, y: r.top, width: r.width, height: r.height };
});

// The left slider's value, and the alpha the picture's readout shows, which
// the page gives the slider as its value text after each frame.
function sliderState() {
  const slider = document.getElementById('left-alpha');
  return { value: slider.value, shown: slider.getAttribute('aria-valuetext') };
}

// The picture's CSS size and its buffer's, device pixels.
async function sizes(tintpair) {
  const c = await tintpair.canvas();
  return { css: [c.width, c.height], buffer: [c.bufferWidth, c.bufferHeight] };
}

forEachBrowser(({ open, finish }) => {
  // As a drag on the picture does, a slider's drag moves the alpha while
  // the button is held: the readout, the equation and the picture follow
  // each step, not only the release.
  it('a slider dragged with the mouse: the picture and the readout follow it before it is let go', async () => {
    const tintpair = await open();
    const box = await sliderBox(tintpair, 'left-alpha');
    const y = box.y + box.height / 2;
    // The thumb stands at 0.5, in the middle.
    await tintpair.page.mouse.move(box.x + box.width / 2, y);
    await tintpair.page.mouse.down();
    await tintpair.page.mouse.move(box.x + box.width * 0.85, y, { steps: 5 });
    await waitInPage(tintpair.page, 'the readout to follow the held slider', sliderState, () => {
      const slider = document.getElementById('left-alpha');
      const value = Number(slider.value);
      return value > 0.6 && slider.getAttribute('aria-valuetext') === value.toFixed(2);
    });
    const held = Number((await tintpair.page.evaluate(sliderState)).value);
    await tintpair.waitForFrames();
    assertProbes(await tintpair.grab(), expectedFrame({ leftAlpha: held }), `the slider held at ${held}`);
    await tintpair.page.mouse.up();
    assert.equal(Number((await tintpair.page.evaluate(sliderState)).value), held, 'the slider moved as it was let go');
    await finish(tintpair);
  });

  // Sizes are CSS pixels whatever the screen's density: the buttons step
  // the picture by as much at ratio 2 as at ratio 1, and the buffer has the
  // device pixels of each size.
  it('the size buttons step the picture by as many CSS pixels at device pixel ratio 2 as at 1', async () => {
    const stepped = {};
    for (const ratio of [1, 2]) {
      const tintpair = await open({ deviceScaleFactor: ratio });
      stepped[ratio] = [];
      for (const id of ['smaller', 'larger', 'larger']) {
        const before = await sizes(tintpair);
        await tintpair.page.evaluate((which) => document.getElementById(which).focus(), id);
        await tintpair.page.keyboard.press('Enter');
        await waitInPage(tintpair.page, `the picture resized by ${id}`, () => document.getElementById('canvas').clientWidth,
          (width) => document.getElementById('canvas').clientWidth !== width, before.css[0]);
        await tintpair.waitForFrames();
        const after = await sizes(tintpair);
        assert.deepEqual(after.buffer, after.css.map((side) => side * ratio), `${id} at ratio ${ratio}`);
        assertProbes(await tintpair.grab(), expectedFrame(), `${id} at ratio ${ratio}`);
        stepped[ratio].push(after.css);
      }
      await finish(tintpair);
    }
    assert.deepEqual(stepped[2], stepped[1], 'the CSS sizes at ratio 2 after smaller, larger, larger');
  });
});
