// The page for screen readers, in Chromium, Firefox ESR and WebKit:
// axe-core's rules, and the picture in words.
//
// Settings as for tintpair.test.mjs: TINTPAIR_SITE, TINTPAIR_BROWSERS,
// TINTPAIR_BLEND_MODEL.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { axeViolations } from './support/axe.mjs';
import { near } from './support/image.mjs';
import { expectedFrame, texts } from './support/model.mjs';
import { kTolerance } from './support/probes.mjs';
import { forEachBrowser } from './support/suite.mjs';
import { checkingWarnings } from './support/warnings.mjs';

const { echoes: kEchoes } = texts();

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

forEachBrowser((fixture) => {
  const { open, finish } = checkingWarnings(fixture);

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
});
