// The page as people meet it on other devices and with other means: touch
// and pen, the on-page buttons, keyboard-only use and a phone's width (the
// picture and console under change are in display.test.mjs, screen readers
// in accessibility.test.mjs).
// The same cases run in Chromium, Firefox ESR and WebKit, except where a
// browser's driver cannot send that input (said at each such case).
//
// Settings as for tintpair.test.mjs: TINTPAIR_SITE, TINTPAIR_BROWSERS,
// TINTPAIR_BLEND_MODEL.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { driverCannot } from './support/browsers.mjs';
import { expectedFrame, pairs, texts } from './support/model.mjs';
import { assertProbes, forEachBrowser } from './support/suite.mjs';
import { checkingWarnings } from './support/warnings.mjs';

const { help: kHelp, echoes: kEchoes } = texts();
// The model's pair keys, in the order of the page's buttons.
const kPairKeys = pairs().map((pair) => pair.key);
// A phone's width, and a height that makes the page scroll.
const kPhone = { width: 360, height: 640 };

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

forEachBrowser((fixture) => {
  const { browserName } = fixture;
  const { open, finish } = checkingWarnings(fixture);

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

    it('Tab and Shift+Tab move the focus through the controls; Enter presses a button, the arrows choose a pair',
      async () => {
      const tintpair = await open();
      const focused = () => tintpair.page.evaluate(() => {
        const element = document.activeElement;
        return element.getAttribute('data-key') || element.id || element.tagName;
      });
      const order = [];
      // The picture first (its probe's cursor); the pair group one stop, at
      // the pair in force, as a group of radio buttons is; the workbench at
      // the controls' end, its alpha factors' menus hidden. WebKit's Tab
      // passes over colour pickers, as Safari's does.
      const colours = browserName === 'webkit' ? [] : ['left', 'right', 'background', 'constant'];
      const want = ['canvas', 'left-alpha', 'left-alpha-value', 'right-alpha', 'right-alpha-value', kPairKeys[0], 'T',
        'h', 'fill', 'smaller', 'larger', 'copy-link', 'save', 'reset', 'key-mode', 'sourceRgb', 'destinationRgb',
        'equation-mode', 'separate', ...colours, 'constant-alpha', 'window-alpha', 'calls', 'copy', 'console'];
      for (let i = 0; i < want.length; ++i) {
        await tintpair.page.keyboard.press('Tab');
        order.push(await focused());
      }
      assert.deepEqual(order, want);
      for (let i = want.indexOf('T'); i < want.length - 1; ++i) await tintpair.type('Shift+Tab');
      assert.equal(await focused(), 'T');
      await tintpair.page.keyboard.press('Enter');  // T: right first
      await tintpair.type('Shift+Tab');
      assert.equal(await focused(), kPairKeys[0]);
      // From the first pair, left goes round to the last, and chooses it.
      await tintpair.page.keyboard.press('ArrowLeft');
      const last = kPairKeys.length - 1;
      assert.equal(await focused(), kPairKeys[last]);
      // A program key on a focused button is the program's.
      await tintpair.type('2');
      await tintpair.page.waitForFunction(
        (length) => document.getElementById('console').textContent.length >= length, {},
        (kHelp + kEchoes[last] + kEchoes[1]).length);
      assert.equal(await tintpair.consoleText(), kHelp + kEchoes[last] + kEchoes[1]);
      assert.equal(await focused(), kPairKeys[last]);
      assertProbes(await tintpair.settledFrame(), expectedFrame({ pairKey: '2', leftFirst: false }));
      const checked = await tintpair.page.evaluate(() => [...document.querySelectorAll('#pairs [role="radio"]')]
        .map((b) => `${b.getAttribute('data-key')}:${b.getAttribute('aria-checked')}:${b.tabIndex}`));
      assert.deepEqual(checked, kPairKeys.map((key) => `${key}:${key === '2'}:${key === '2' ? 0 : -1}`));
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
    // A tap on h is seen to print: the console's newest line, numbered, in
    // sight with the button, the console itself far below.
    await tintpair.page.evaluate(() => document.querySelector('#keys button[data-key="h"]').scrollIntoView({ block: 'center' }));
    await tintpair.page.click('#keys button[data-key="h"]');
    await tintpair.page.waitForFunction(() => document.getElementById('last-line-number').textContent === '16');
    const seen = await tintpair.page.evaluate(() => {
      const box = document.getElementById('last-line').getBoundingClientRect();
      return { top: box.top, bottom: box.bottom, view: window.innerHeight,
               text: document.getElementById('last-line').textContent.replace(/\s+/g, ' ').trim() };
    });
    assert.ok(seen.top >= 0 && seen.bottom <= seen.view, `the console's newest line is out of sight: ${JSON.stringify(seen)}`);
    assert.equal(seen.text, `Console, line 16: ${kHelp.trimEnd().split('\n').pop()}`);
    await finish(tintpair);
  });
});