// The page as people meet it on other devices and with other means: touch
// and pen, the on-page buttons, keyboard-only use, a lost WebGL context, a
// change of zoom, a very large picture, a long console, screen readers
// (axe-core's rules and the picture in words) and a phone's width.
// The same cases run in Chromium, Firefox ESR and WebKit, except where a
// browser's driver cannot send that input (said at each such case).
//
// Settings as for tintpair.test.mjs: TINTPAIR_SITE, TINTPAIR_BROWSERS,
// TINTPAIR_BLEND_MODEL.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { axeViolations } from './support/axe.mjs';
import { driverCannot } from './support/browsers.mjs';
import { Image, near } from './support/image.mjs';
import { expectedFrame, pairs, probes, texts } from './support/model.mjs';
import { isWhite, kTolerance, probeFrame } from './support/probes.mjs';
import { forEachBrowser } from './support/suite.mjs';


const { help: kHelp, echoes: kEchoes } = texts();
// The model's pair keys, in the order of the page's buttons.
const kPairKeys = pairs().map((pair) => pair.key);
const kHelpLines = kHelp.split('\n').length - 1;
// The page keeps this many console lines.
const kScrollbackLines = 1000;
// A phone's width, and a height that makes the page scroll.
const kPhone = { width: 360, height: 640 };

function assertProbes(image, want, what = '') {
  const report = probeFrame(image, want);
  assert.ok(report.ok, `${what ? `${what}: ` : ''}${report.text}`);
}

// The description the page gives of a state, as the program's bridge words
// it, up to the overlap's colour.
function describedAs({ pairKey = '1', leftFirst = true, leftAlpha = '0.50', rightAlpha = '0.50' } = {}) {
  const pair = kEchoes[Number(pairKey) - 1].trimEnd();
  const [first, second] = leftFirst ? ['left (yellow)', 'right (cyan)'] : ['right (cyan)', 'left (yellow)'];
  return `Blend pair ${pair}. The ${first} triangle is drawn first, then the ${second} one. ` +
    `Left (yellow) alpha ${leftAlpha}, right (cyan) alpha ${rightAlpha}.`;
}

// The overlap in words, "The overlap shows red 0.25, green 0.75, blue
// 0.50.", held to the model's overlap for that state.
function assertOverlapWords(text, state, what) {
  const words = /The overlap shows red (\d\.\d\d), green (\d\.\d\d), blue (\d\.\d\d)\.$/.exec(text);
  assert.ok(words, `${what}: no overlap in "${text}"`);
  const told = words.slice(1).map((number) => Math.round(Number(number) * 255));
  const want = expectedFrame(state).overlap;
  assert.ok(near(told, want, kTolerance), `${what}: told ${words[0]}, the model has rgb(${want.join(', ')})`);
}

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

// A pen pressed at the first point, moved through the others, lifted, through
// Chromium's DevTools protocol: puppeteer has no pen of its own, and Firefox's
// WebDriver moves no pen ("Unimplemented pointerMove for pointerType pen").
async function penDrag(page, points) {
  const session = await page.createCDPSession();
  const send = ([x, y], type, buttons) => session.send('Input.dispatchMouseEvent', {
    type, x, y, button: 'left', buttons, clickCount: type === 'mouseMoved' ? 0 : 1, pointerType: 'pen',
  });
  await send(points[0], 'mousePressed', 1);
  for (const point of points.slice(1)) await send(point, 'mouseMoved', 1);
  await send(points[points.length - 1], 'mouseReleased', 0);
  await session.detach();
}

forEachBrowser(({ browserName, open: openTab, finish: finishTab }) => {
  // Each tab records what the page warns of, such as a listener that
  // could not cancel its event.
  async function open(options) {
    const tintpair = await openTab(options);
    tintpair.warnings = [];
    tintpair.page.on('console', (message) => {
      if (/preventDefault|passive/i.test(message.text())) tintpair.warnings.push(message.text());
    });
    return tintpair;
  }

  async function finish(tintpair) {
    assert.deepEqual(tintpair.warnings, [], 'warnings from the page');
    await finishTab(tintpair);
  }

  describe('touch', () => {
    it('a touch drag on a page that can scroll sets alpha as a mouse drag does, and nothing scrolls',
      { skip: driverCannot(browserName, 'touch') }, async () => {
      const tintpair = await open({ viewport: { ...kPhone, hasTouch: true } });
      const scrollable = await tintpair.page.evaluate(
        () => document.documentElement.scrollHeight > window.innerHeight);
      assert.ok(scrollable, 'the page does not scroll at this size: the case shows nothing');
      // Row 30 of 300 is alpha 0.9; below the canvas it clamps to 0.
      const touch = await tintpair.page.touchscreen.touchStart(...(await tintpair.pagePoint([75, 150])));
      for (const y of [120, 80, 40, 30]) await touch.move(...(await tintpair.pagePoint([75, y])));
      await touch.end();
      const right = await tintpair.page.touchscreen.touchStart(...(await tintpair.pagePoint([225, 150])));
      await right.move(...(await tintpair.pagePoint([225, 250])));
      await right.move(...(await tintpair.pagePoint([225, 340])));
      await right.end();
      assert.equal(await tintpair.page.evaluate(() => window.scrollY), 0, 'the page scrolled under the drag');
      // A wheel turn on the picture is the program's too.
      await tintpair.movePointer([75, 150]);
      await tintpair.page.mouse.wheel({ deltaY: 120 });
      await tintpair.waitForFrames();
      assert.equal(await tintpair.page.evaluate(() => window.scrollY), 0, 'the page scrolled under the wheel');
      assertProbes(await tintpair.settledFrame(), expectedFrame({ leftAlpha: 0.9, rightAlpha: 0 }));
      await finish(tintpair);
    });

    it('a second finger in the other half takes the drag over', { skip: driverCannot(browserName, 'touch') },
      async () => {
      const tintpair = await open({ viewport: { ...kPhone, hasTouch: true } });
      const first = await tintpair.page.touchscreen.touchStart(...(await tintpair.pagePoint([75, 150])));
      const second = await tintpair.page.touchscreen.touchStart(...(await tintpair.pagePoint([225, 150])));
      // The finger that went down last moves the pointer; the first one is still.
      await first.move(...(await tintpair.pagePoint([75, 30])));
      await second.move(...(await tintpair.pagePoint([225, 60])));
      await second.end();
      await first.end();
      assertProbes(await tintpair.settledFrame(), expectedFrame({ rightAlpha: 0.8 }));
      await finish(tintpair);
    });

    it('a pen drag sets alpha', {
      skip: driverCannot(browserName, 'pen') || (browserName !== 'chromium' && 'its WebDriver moves no pen'),
    }, async () => {
      const tintpair = await open();
      const points = [];
      for (const point of [[200, 150], [200, 100], [200, 60]]) points.push(await tintpair.pagePoint(point));
      await penDrag(tintpair.page, points);
      assertProbes(await tintpair.settledFrame(), expectedFrame({ rightAlpha: 0.8 }));
      await finish(tintpair);
    });
  });

  describe('buttons and keys', () => {
    it('each button does what its key does: the same console bytes and picture', async () => {
      const want = kHelp + kEchoes[1] + kHelp + kEchoes[2] + kEchoes[3] + kHelp + kEchoes[0];
      // One tab at a time: a tab in the background gets no frames.
      for (const press of ['keys', 'buttons']) {
        const tintpair = await open();
        for (const key of '2Th3t4h1') {
          if (press === 'keys') {
            await tintpair.type(key);
          } else {
            await tintpair.page.click(`#keys button[data-key="${key === 't' ? 'T' : key}"]`);
          }
        }
        await tintpair.page.waitForFunction(
          (length) => document.getElementById('console').textContent.length >= length, {}, want.length);
        assert.equal(await tintpair.consoleText(), want, `by ${press}`);
        assertProbes(await tintpair.settledFrame(), expectedFrame(), `by ${press}`);
        await finish(tintpair);
      }
    });

    it('a click on a button\'s key letter presses its key too', async () => {
      // The letter is an element of its own inside the button.
      const tintpair = await open();
      for (const key of ['2', 'T']) await tintpair.page.click(`#keys button[data-key="${key}"] kbd`);
      await tintpair.page.waitForFunction(
        (length) => document.getElementById('console').textContent.length >= length, {},
        (kHelp + kEchoes[1]).length);
      assert.equal(await tintpair.consoleText(), kHelp + kEchoes[1]);
      assertProbes(await tintpair.settledFrame(), expectedFrame({ pairKey: '2', leftFirst: false }));
      await finish(tintpair);
    });

    it('Tab and Shift+Tab move the focus through the buttons; Enter and Space press them', async () => {
      const tintpair = await open();
      const focused = () => tintpair.page.evaluate(() => {
        const element = document.activeElement;
        return element.getAttribute('data-key') || element.id || element.tagName;
      });
      const order = [];
      const want = ['left-alpha', 'right-alpha', ...kPairKeys, 'T', 'h', 'fill', 'smaller', 'larger', 'console'];
      for (let i = 0; i < want.length; ++i) {
        await tintpair.page.keyboard.press('Tab');
        order.push(await focused());
      }
      assert.deepEqual(order, want);
      for (let i = 0; i < 5; ++i) await tintpair.type('Shift+Tab');
      assert.equal(await focused(), 'T');
      await tintpair.page.keyboard.press('Enter');  // T: right first
      await tintpair.type('Shift+Tab');
      await tintpair.page.keyboard.press(' ');  // the last pair
      const last = kPairKeys.length - 1;
      // A program key on a focused button is the program's.
      await tintpair.type('2');
      await tintpair.page.waitForFunction(
        (length) => document.getElementById('console').textContent.length >= length, {},
        (kHelp + kEchoes[last] + kEchoes[1]).length);
      assert.equal(await tintpair.consoleText(), kHelp + kEchoes[last] + kEchoes[1]);
      assert.equal(await focused(), kPairKeys[last]);
      assertProbes(await tintpair.settledFrame(), expectedFrame({ pairKey: '2', leftFirst: false }));
      await finish(tintpair);
    });

    it('only the keys the program acts on are kept from the browser', async () => {
      const tintpair = await open();
      await tintpair.page.evaluate(() => {
        window.tintpairCancelled = [];
        document.addEventListener('keydown', (event) => {
          window.tintpairCancelled.push(`${event.key}:${event.defaultPrevented}`);
          // Nothing leaves the page in this test.
          if (event.key === 'Tab' || event.key === '\'' || event.key === '/') event.preventDefault();
        });
      });
      const programKeys = [...kPairKeys, 't', 'T', 'h'];
      const browserKeys = [' ', 'a', 'Tab', 'Enter', '\'', '/', 'Shift+Digit1', 'ArrowDown', 'PageDown'];
      for (const key of [...programKeys, ...browserKeys]) await tintpair.type(key);
      const cancelled = await tintpair.page.evaluate(() => window.tintpairCancelled.filter((k) => !k.startsWith('Shift:')));
      assert.deepEqual(cancelled, [
        ...programKeys.map((key) => `${key}:true`),
        ...[' ', 'a', 'Tab', 'Enter', '\'', '/', '!', 'ArrowDown', 'PageDown'].map((key) => `${key}:false`),
      ]);
      await finish(tintpair);
    });
  });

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

  describe('accessibility', () => {
    it('no axe-core violations at start, after keys and drags, and after Escape', async () => {
      const tintpair = await open();
      assert.deepEqual(await axeViolations(tintpair.page), [], 'at start');
      for (const key of '3T') await tintpair.type(key);
      await tintpair.page.click('#keys button[data-key="h"]');
      await tintpair.drag([75, 150], [75, 60]);
      await tintpair.settledFrame();
      assert.deepEqual(await axeViolations(tintpair.page), [], 'after keys and drags');
      await tintpair.page.keyboard.press('Escape');
      await tintpair.page.waitForFunction(() => !document.getElementById('ended').hidden);
      assert.deepEqual(await axeViolations(tintpair.page), [], 'after Escape');
      await finish(tintpair);
    });

    it('the picture in words: pair, order and alphas in the label, the overlap told once a drag has settled', async () => {
      const tintpair = await open();
      const label = () => tintpair.page.$eval('#canvas', (element) => element.getAttribute('aria-label'));
      const told = () => tintpair.page.$eval('#picture-text', (element) => element.textContent);
      // The page tells the overlap a while after its last frame, on its
      // own clock: the test waits for the words, not for a time. They
      // end the canvas's label once told.
      const toldAs = async (start, what) => {
        try {
          await tintpair.page.waitForFunction((want) => {
            const text = document.getElementById('picture-text').textContent;
            const label = document.getElementById('canvas').getAttribute('aria-label');
            return text !== '' && label.startsWith(want) && label.endsWith(text);
          }, {}, start);
        } catch (error) {
          throw new Error(`${error.message} waiting for the overlap to be told ${what}; told: "${await told()}"`);
        }
      };
      await toldAs(describedAs(), 'at start');
      assertOverlapWords(await label(), {}, 'the canvas label');
      assertOverlapWords(await told(), {}, 'the line for screen readers');
      assert.ok(!(await told()).includes('glBlendFunc'), 'the line repeats the console');
      await tintpair.page.evaluate(() => {
        window.tintpairTold = 0;
        new MutationObserver(() => ++window.tintpairTold).observe(document.getElementById('picture-text'),
          { childList: true, characterData: true, subtree: true });
      });
      await tintpair.type('4');
      await tintpair.type('t');
      await tintpair.movePointer([75, 150]);
      await tintpair.pressButton();
      for (let y = 140; y >= 60; y -= 10) await tintpair.movePointer([75, y]);
      await tintpair.releaseButton();
      await tintpair.waitForFrames();
      const want = describedAs({ pairKey: '4', leftFirst: false, leftAlpha: '0.80' });
      const state = { pairKey: '4', leftFirst: false, leftAlpha: 0.8 };
      assert.ok((await label()).startsWith(want), 'the canvas label follows each frame');
      assertOverlapWords(await label(), state, 'the canvas label');
      await toldAs(want, 'after the drag');
      assertOverlapWords(await told(), state, 'the line for screen readers');
      assert.equal(await tintpair.page.evaluate(() => window.tintpairTold), 1, 'told more than once');
      await finish(tintpair);
    });
  });

  it('at 360 CSS pixels wide the picture and the buttons fit, first, with no sideways scrolling',
    { skip: driverCannot(browserName, 'narrowWindow') }, async () => {
    const tintpair = await open({ viewport: kPhone });
    const layout = await tintpair.page.evaluate(() => {
      const box = (element) => element.getBoundingClientRect();
      const parts = [document.getElementById('canvas'), document.getElementById('grip'),
        ...document.querySelectorAll('#keys button')];
      return {
        scrollWidth: document.documentElement.scrollWidth,
        right: Math.max(...parts.map((element) => box(element).right)),
        left: Math.min(...parts.map((element) => box(element).left)),
        canvasTop: box(document.getElementById('canvas')).top,
        keysTop: box(document.getElementById('keys')).top,
        aboutTop: box(document.getElementById('about')).top,
      };
    });
    assert.ok(layout.scrollWidth <= 360, `the page is ${layout.scrollWidth} px wide`);
    assert.ok(layout.left >= 0 && layout.right <= 360, `parts from ${layout.left} to ${layout.right}`);
    assert.ok(layout.canvasTop < layout.keysTop && layout.keysTop < layout.aboutTop, 'not picture, buttons, text');
    await finish(tintpair);
  });
});
