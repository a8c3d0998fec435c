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
import { forEachBrowser, toldSettled } from './support/suite.mjs';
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

    it('the picture in words: pair, order, alphas and the overlap in the label, following every frame', async () => {
      const tintpair = await open();
      const label = () => tintpair.page.$eval('#canvas', (element) => element.getAttribute('aria-label'));
      assert.ok((await label()).startsWith(describedAs()), await label());
      assertOverlapWords(await label(), {}, 'the canvas label at start');
      await tintpair.type('4');
      await tintpair.type('t');
      await tintpair.drag([75, 150], [75, 60]);
      await tintpair.waitForFrames();
      const state = { pairKey: '4', leftFirst: false, leftAlpha: 0.8 };
      assert.ok((await label()).startsWith(describedAs({ pairKey: '4', leftFirst: false, leftAlpha: '0.80' })));
      assertOverlapWords(await label(), state, 'the canvas label after keys and a drag');
      await finish(tintpair);
    });

    it('speaks once: a drag, a slider step, a key and Escape each told once, once settled', async () => {
      const tintpair = await open();
      // Every live region on the page, each change to one counted: what a
      // screen reader would read out.
      await tintpair.page.evaluate(() => {
        window.tintpairHeard = [];
        const live = document.querySelectorAll('[aria-live], [role="status"], [role="alert"], ' +
          '[role="log"]:not([aria-live="off"]), output');
        for (const region of live) {
          // A region read out as it is when it changes (the probe's line is
          // one while the keys move its cursor).
          new MutationObserver(() => {
            if (region.getAttribute('aria-live') !== 'off') window.tintpairHeard.push(`${region.id}: ${region.textContent}`);
          }).observe(region, { childList: true, characterData: true, subtree: true });
        }
      });
      const heard = async (what, settled = toldSettled) => {
        await tintpair.page.waitForFunction(settled);
        // Long enough for a second telling to come, were there one.
        await new Promise((resolve) => setTimeout(resolve, 900));
        const said = await tintpair.page.evaluate(() => window.tintpairHeard.splice(0));
        return said;
      };
      // A drag of 20 steps: once, with the alpha and the overlap.
      await tintpair.movePointer([75, 150]);
      await tintpair.pressButton();
      for (let y = 144; y > 60; y -= 4) await tintpair.movePointer([75, y]);
      await tintpair.movePointer([75, 60]);
      await tintpair.releaseButton();
      let said = await heard('a drag');
      assert.equal(said.length, 1, `a drag: ${said.join(' | ')}`);
      assert.match(said[0], /^picture-text: Left \(yellow\) alpha 0\.80\. The overlap shows/);
      assertOverlapWords(said[0], { leftAlpha: 0.8 }, 'after the drag');
      // A slider step is told by the slider's own value alone.
      await tintpair.page.evaluate(() => document.getElementById('right-alpha').focus());
      await tintpair.page.keyboard.press('ArrowUp');
      await tintpair.page.waitForFunction(() =>
        document.getElementById('right-alpha').getAttribute('aria-valuetext') === '0.51');
      await new Promise((resolve) => setTimeout(resolve, 1200));
      said = await tintpair.page.evaluate(() => window.tintpairHeard.splice(0));
      assert.deepEqual(said, [], 'a slider step told twice');
      // T under pair 2: the new order, and the overlap as before.
      await tintpair.type('2');
      said = await heard('pair 2');
      assert.equal(said.length, 1, said.join(' | '));
      assert.match(said[0], /^picture-text: Blend pair 2 - glBlendFunc \(GL_SRC_ALPHA, GL_ONE\)\./);
      await tintpair.type('T');
      said = await heard('T under pair 2', () => /now drawn first/.test(document.getElementById('picture-text').textContent));
      assert.equal(said.length, 1, said.join(' | '));
      assert.match(said[0], /^picture-text: The right \(cyan\) triangle is now drawn first\. The overlap shows .*, as before\.$/);
      // h: one short sentence; the console keeps its lines without reading them out.
      await tintpair.type('h');
      said = await heard('h', () => /help text/.test(document.getElementById('picture-text').textContent));
      assert.deepEqual(said, ['picture-text: The help text is printed in the console.']);
      // Escape: no live region; the focus on Start again, which says what happened.
      await tintpair.page.keyboard.press('Escape');
      await tintpair.page.waitForFunction(() => document.activeElement.id === 'start-again');
      await new Promise((resolve) => setTimeout(resolve, 900));
      said = await tintpair.page.evaluate(() => window.tintpairHeard.splice(0));
      assert.deepEqual(said.filter((line) => !/^picture-text: $/.test(line)), [], 'Escape told in a live region');
      const end = await tintpair.page.evaluate(() => ({
        describedBy: document.getElementById('start-again').getAttribute('aria-describedby'),
        ended: document.getElementById('ended').textContent,
      }));
      assert.equal(end.describedBy, 'ended');
      assert.match(end.ended, /^tintpair has ended with status 0, as Escape ends it\. Start again opens it as it was\.$/);
      await finish(tintpair);
    });
  });
});
