// The page shown to a room: the presentation view (full screen, or the
// window's own where the browser gives none), square and as large as fits
// with the controls beside or below it, a drag picking the triangle under the
// pointer; the size buttons within the page's width; labels whose strokes
// widen with the picture and blend once; the picture saved as a PNG. In
// Chromium, Firefox ESR and WebKit, except where a driver cannot (said).
//
// Settings as for tintpair.test.mjs: TINTPAIR_SITE, TINTPAIR_BROWSERS,
// TINTPAIR_BLEND_MODEL.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { driverCannot, kNarrowestWindow } from './support/browsers.mjs';
import { Image, near } from './support/image.mjs';
import { expectedFrame, probes } from './support/model.mjs';
import { isBlack, isWhite, kTolerance } from './support/probes.mjs';
import { axeViolations } from './support/axe.mjs';
import { assertProbes, forEachBrowser } from './support/suite.mjs';
import { checkingWarnings } from './support/warnings.mjs';

// Screens as teachers project the page, and a phone both ways round.
const kScreens = [
  { name: 'a 1920x1080 projector', width: 1920, height: 1080 },
  { name: 'a 1024x768 projector', width: 1024, height: 768 },
  { name: 'a phone upright', width: 360, height: 740, narrow: true },
];

// Where the picture and its controls are, in CSS pixels of the viewport.
function layout() {
  const box = (element) => {
    const r = element.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  };
  const canvas = document.getElementById('canvas');
  return {
    view: { width: document.documentElement.clientWidth, height: window.innerHeight },
    scrollWidth: document.documentElement.scrollWidth,
    canvas: box(canvas),
    buffer: [canvas.width, canvas.height],
    stage: box(document.getElementById('stage')),
    equation: box(document.getElementById('equation')),
    portrait: document.getElementById('picture').classList.contains('portrait'),
    // The view's own shape: full screen may be the screen's, not the window's.
    tall: document.getElementById('picture').clientHeight > document.getElementById('picture').clientWidth,
    presenting: document.getElementById('fill').getAttribute('aria-pressed') === 'true',
  };
}

// Row and column runs of label pixels in a box: a stroke's width is its
// shortest runs' typical length.
function strokeWidth(image, [left, top, right, bottom], isLabel) {
  const runs = [];
  const scan = (outer, inner, at) => {
    for (let a = outer[0]; a < outer[1]; ++a) {
      let run = 0;
      for (let b = inner[0]; b <= inner[1]; ++b) {
        if (b < inner[1] && isLabel(at(a, b))) {
          ++run;
        } else if (run > 0) {
          runs.push(run);
          run = 0;
        }
      }
    }
  };
  scan([top, bottom], [left, right], (y, x) => image.at(x, y));
  scan([left, right], [top, bottom], (x, y) => image.at(x, y));
  runs.sort((a, b) => a - b);
  return runs[Math.floor(runs.length / 2)];
}

forEachBrowser((fixture) => {
  const { browserName } = fixture;
  const { open, finish } = checkingWarnings(fixture);

  describe('the presentation view', () => {
    for (const screen of kScreens) {
      it(`on ${screen.name}: square, as large as fits, centred, the controls beside or below, a press on cyan sets cyan`,
        { skip: screen.narrow && screen.width < kNarrowestWindow[browserName] && driverCannot(browserName, 'narrowWindow') },
        async () => {
          const tintpair = await open({ viewport: { width: screen.width, height: screen.height } });
          await tintpair.page.evaluate(() => document.getElementById('fill').focus());
          await tintpair.page.keyboard.press('Enter');
          await tintpair.page.waitForFunction(() => {
            const canvas = document.getElementById('canvas');
            const stage = document.getElementById('stage');
            return document.getElementById('picture').classList.contains('presenting') &&
              canvas.clientWidth === Math.floor(Math.min(stage.clientWidth, stage.clientHeight));
          });
          await tintpair.waitForFrames();
          const at = await tintpair.page.evaluate(layout);
          const side = at.canvas.width;
          assert.equal(at.canvas.height, side, 'not square');
          assert.equal(at.buffer[0], at.buffer[1], `the program's window is ${at.buffer.join('x')}`);
          assert.ok(at.canvas.left >= 0 && at.canvas.top >= 0 && at.canvas.right <= at.view.width &&
            at.canvas.bottom <= at.view.height, `the picture leaves the screen: ${JSON.stringify(at)}`);
          // As large as fits: the whole of the stage's shorter side.
          const shorter = Math.min(at.view.width, at.view.height);
          assert.ok(side >= (at.portrait ? 0.55 : 0.8) * shorter, `a ${side} px picture on ${JSON.stringify(at.view)}`);
          const centre = (b) => [(b.left + b.right) / 2, (b.top + b.bottom) / 2];
          const [cx, cy] = centre(at.canvas);
          const [sx, sy] = centre(at.stage);
          assert.ok(Math.abs(cx - sx) <= 1 && Math.abs(cy - sy) <= 1, 'not centred');
          assert.equal(at.portrait, at.tall);
          if (!at.portrait) {
            assert.ok(at.equation.left >= at.canvas.right && at.equation.bottom <= at.view.height,
              'the equation is not beside the picture');
          } else {
            assert.ok(at.equation.top >= at.canvas.bottom, 'the equation is not below the picture');
          }
          assert.ok(at.scrollWidth <= at.view.width, 'the page scrolls sideways');
          // A press over the cyan triangle, three quarters across, moves it.
          const scale = at.buffer[0] / side;
          tintpair.deviceScaleFactor = scale;
          const w = at.buffer[0];
          await tintpair.drag([Math.round(0.75 * w), Math.round(0.5 * w)], [Math.round(0.75 * w), Math.round(0.2 * w)]);
          assertProbes(await tintpair.settledFrame(), expectedFrame({ rightAlpha: 0.8 }), 'after a drag on cyan');
          await finish(tintpair);
        });
    }

    it('Tab reaches the picture and every control in the view; leaving returns the focus to its button', async () => {
      const tintpair = await open({ viewport: { width: 1024, height: 768 } });
      // MiniBrowser's full screen, beside other MiniBrowsers on one X
      // display, now and then takes a press of the view's button as its
      // own: there the view is the window's own, as in a frame.
      if (browserName === 'webkit') {
        await tintpair.page.evaluate(() => { Element.prototype.requestFullscreen = undefined; });
      }
      await tintpair.page.evaluate(() => document.getElementById('fill').focus());
      await tintpair.page.keyboard.press('Enter');
      await tintpair.page.waitForFunction(() => document.getElementById('picture').classList.contains('presenting'));
      assert.deepEqual(await axeViolations(tintpair.page), [], 'in the view');
      const reached = [];
      for (let i = 0; i < 32; ++i) {
        await tintpair.page.keyboard.press('Tab');
        reached.push(await tintpair.page.evaluate(() => {
          const element = document.activeElement;
          const box = element.getBoundingClientRect();
          const seen = box.bottom > 0 && box.top < window.innerHeight && box.right > 0 && box.left < window.innerWidth;
          return `${element.getAttribute('data-key') || element.id || element.tagName}` +
            `${document.getElementById('picture').contains(element) ? '' : ' (outside the view)'}${seen ? '' : ' (unseen)'}`;
        }));
      }
      for (const want of ['canvas', 'left-alpha', 'left-alpha-value', 'right-alpha', 'right-alpha-value', '1', 'T', 'h',
        'fill', 'copy-link', 'reset', 'key-mode']) {
        assert.ok(reached.includes(want), `Tab never reached ${want}: ${reached.join(', ')}`);
      }
      // Past the last control the browser may stop on the page itself
      // (Firefox), before Tab goes round to the first again.
      assert.deepEqual(reached.filter((name) => / \(/.test(name) && !/^BODY /.test(name)), [],
        'Tab went out of the view or out of sight');
      // The program's keys work in the view: from the picture, 2.
      await tintpair.page.evaluate(() => document.getElementById('canvas').focus());
      await tintpair.type('2');
      // Left by the browser (its Escape, in full screen) or by the button.
      if (await tintpair.page.evaluate(() => document.fullscreenElement !== null)) {
        await tintpair.page.evaluate(() => document.exitFullscreen());
      } else {
        await tintpair.page.click('#fill');
      }
      await tintpair.page.waitForFunction(() => !document.getElementById('picture').classList.contains('presenting') &&
        document.getElementById('canvas').clientWidth === 300).catch(async (error) => {
        const seen = await tintpair.page.evaluate(() => ({ full: String(document.fullscreenElement?.id),
          view: document.getElementById('picture').className, width: document.getElementById('canvas').clientWidth }));
        throw new Error(`${error.message}: ${JSON.stringify(seen)}`);
      });
      assert.equal(await tintpair.page.evaluate(() => document.activeElement.id), 'fill');
      assertProbes(await tintpair.settledFrame(), expectedFrame({ pairKey: '2' }));
      await finish(tintpair);
    });

    it('follows a turn of the screen in the view that is the window\'s own',
      { skip: driverCannot(browserName, 'narrowWindow') }, async () => {
        const tintpair = await open({ viewport: { width: 740, height: 360 } });
        // Full screen is the screen's size, which a test cannot turn.
        await tintpair.page.evaluate(() => { Element.prototype.requestFullscreen = undefined; });
        await tintpair.page.click('#fill');
        await tintpair.page.waitForFunction(() => document.getElementById('picture').classList.contains('landscape'));
        await tintpair.page.setViewport({ width: 360, height: 740 });
        await tintpair.page.waitForFunction(() => {
          const canvas = document.getElementById('canvas');
          return document.getElementById('picture').classList.contains('portrait') && canvas.clientWidth <= 360 &&
            canvas.clientWidth === canvas.clientHeight && canvas.width === canvas.height && canvas.clientWidth > 300;
        });
        await tintpair.page.click('#fill');
        await tintpair.page.waitForFunction(() => document.activeElement.id === 'fill' &&
          document.getElementById('canvas').clientWidth === 300);
        await finish(tintpair);
      });
  });

  it('Larger picture stops at the page\'s width: nothing to scroll sideways', async () => {
    const width = Math.max(420, kNarrowestWindow[browserName]);
    const tintpair = await open({ viewport: { width, height: 700 } });
    for (let i = 0; i < 6; ++i) await tintpair.page.click('#larger');
    await tintpair.waitForFrames();
    const at = await tintpair.page.evaluate(layout);
    assert.ok(at.scrollWidth <= at.view.width, `the page is ${at.scrollWidth} px wide in ${at.view.width}`);
    assert.equal(at.canvas.width, at.canvas.height, 'the picture lost its shape');
    assert.ok(at.canvas.width > 300, 'the picture did not grow');
    await finish(tintpair);
  });

  it('the labels\' strokes widen with the picture, and the marker blends once wherever it is drawn', async (t) => {
    const tintpair = await open({ viewport: { width: 1280, height: 1000 } });
    const want = expectedFrame();
    // The marker over black once, and twice where two of its strokes meet.
    const alpha = want.state.leftAlpha;
    const twice = want.marker.map((channel) => Math.round(channel + (1 - alpha) * channel));
    for (const side of [300, 600, 900]) {
      await tintpair.page.evaluate((size) => window.Module.setWindowSize(size, size), side);
      await tintpair.waitForFrames();
      const image = await tintpair.grab();
      assert.deepEqual([image.width, image.height], [side, side]);
      assertProbes(image, want, `at ${side}`);
      const at = probes(side, side);
      const readout = strokeWidth(image, at.leftReadoutBox, isWhite);
      assert.equal(readout, side / 300, `the readout's strokes at ${side} px`);
      let once = 0;
      let more = 0;
      const other = [];
      const [left, top, right, bottom] = at.leftMarkerBox;
      for (let y = top; y < bottom; ++y) {
        for (let x = left; x < right; ++x) {
          const p = image.at(x, y);
          if (near(p, want.marker, kTolerance)) ++once;
          else if (near(p, twice, kTolerance)) ++more;
          else if (!isBlack(p)) other.push(`(${x}, ${y}) rgb(${p.join(', ')})`);
        }
      }
      assert.deepEqual(other.slice(0, 5), [], `the marker at ${side} px: pixels neither black nor the marker's colour`);
      // Where two strokes of a letter meet or cross they blend twice, at any
      // width, as in the program's window; a strip's own joints never do.
      t.diagnostic(`${browserName}, ${side} px: the marker's pixels blended once ${once}, twice ${more}`);
      assert.ok(more <= 0.1 * once, `the marker at ${side} px: ${more} pixels blended twice beside ${once} once`);
      assert.equal(strokeWidth(image, at.leftMarkerBox, (p) => !isBlack(p)), side / 300, `the marker at ${side} px`);
    }
    await finish(tintpair);
  });

  it('Save picture gives the picture as a PNG file, as the program draws it', async () => {
    const tintpair = await open();
    await tintpair.type('3');
    await tintpair.drag([75, 150], [75, 60]);
    await tintpair.page.evaluate(() => {
      // The file's link, caught before the browser saves it.
      document.addEventListener('click', (event) => {
        if (event.target.download) {
          window.tintpairSaved = { name: event.target.download, href: event.target.href };
          event.preventDefault();
        }
      }, true);
    });
    await tintpair.page.click('#save');
    const saved = await tintpair.page.evaluate(() => window.tintpairSaved);
    assert.equal(saved.name, 'tintpair.png');
    const [type, data] = saved.href.split(',');
    assert.equal(type, 'data:image/png;base64');
    const image = Image.fromPng(Buffer.from(data, 'base64'));
    assert.deepEqual([image.width, image.height], [300, 300]);
    assertProbes(image, expectedFrame({ pairKey: '3', leftAlpha: 0.8 }), 'the saved picture');
    assert.match(await tintpair.page.$eval('#share-note', (element) => element.textContent), /saved as tintpair\.png/);
    await finish(tintpair);
  });
});
