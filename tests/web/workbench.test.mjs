// The workbench, in one page per engine: every source and destination
// factor in both orders under add at two alpha settings, every equation
// with a set of pairs, the constant colour, chosen colours and background,
// and the alpha channel with the alpha's own factors, each state set
// through the page's own controls; the pixels read back, the equation's
// rows and the probe held to the model. Then what the workbench says and
// does around them: WebGL's refusals, the presets, min and max, the alpha
// view, the probe's keys and when it reads back, the calls to copy; and a
// triangle named by its side alone once its colour is chosen.
//
// Settings as for tintpair.test.mjs: TINTPAIR_SITE, TINTPAIR_BROWSERS,
// TINTPAIR_BLEND_MODEL.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { expectedStates, factors, probes } from './support/model.mjs';
import { forEachBrowser, toldSettled, waitInPage } from './support/suite.mjs';
import {
  applyStates, kMenus, kSweepStart, modelState, pageText, stateProblems, sweepStates,
} from './support/workbench.mjs';

const kRegions = ['overlap', 'leftOnly', 'rightOnly', 'background'];
// States set and read in one go in the page: a few seconds' worth.
const kBatch = 120;

// In the page: every text that names a triangle, as shown now.
function namingTexts() {
  const byId = (id) => document.getElementById(id);
  return {
    leftSlider: document.querySelector('label[for="left-alpha"]').textContent,
    leftBox: byId('left-alpha-value').getAttribute('aria-label'),
    rightSlider: document.querySelector('label[for="right-alpha"]').textContent,
    order: byId('order').textContent,
    picture: byId('canvas').getAttribute('aria-label').replace(/ The overlap shows .*/, ''),
    overlapRow: byId('equation').querySelector('p').textContent.replace(/: source .*/, ''),
  };
}

// In the page: the line for screen readers, each time it is written.
function recordTold() {
  window.tintpairTold = [];
  new MutationObserver(() => window.tintpairTold.push(document.getElementById('picture-text').textContent))
    .observe(document.getElementById('picture-text'), { childList: true, characterData: true, subtree: true });
}

// In the page: the left triangle's colour, picked as a user picks it.
function pickLeft(hex) {
  const picker = document.getElementById('left');
  picker.value = hex;
  picker.dispatchEvent(new Event('input'));
}

forEachBrowser(({ browserName, open, finish }) => {
  describe('workbench', () => {
    it('every factor pair, equation, colour and the alpha channel: pixels, rows and probe as the model has them',
      async () => {
        const tintpair = await open();
        const { width, height } = await tintpair.canvas();
        const at = probes(width, height);
        // The model says which pairs WebGL refuses; the next case tries them.
        const candidates = sweepStates(factors());
        const answers = expectedStates(candidates.map(modelState));
        const states = candidates.filter((_, i) => !answers[i].refused);
        const models = answers.filter((answer) => !answer.refused);
        const started = Date.now();
        const seen = [];
        for (let i = 0; i < states.length; i += kBatch) {
          seen.push(...await applyStates(tintpair.page, states.slice(i, i + kBatch), kRegions.map((r) => at[r]), i));
        }
        const seconds = (Date.now() - started) / 1000;
        const problems = [];
        states.forEach((s, i) => {
          const where = kRegions.map((_, k) => at[kRegions[(seen[i].first + k) % kRegions.length]]);
          for (const problem of stateProblems(s, seen[i], models[i], kRegions, where)) {
            if (problems.length < 20) problems.push(`${JSON.stringify(s)}: ${problem}`);
          }
        });
        assert.deepEqual(problems, []);
        console.log(`${browserName}: ${states.length} states swept in ${seconds.toFixed(1)} s`);
        await finish(tintpair);
      });

    it('what WebGL refuses is said, and the blend state stays as it was', async () => {
      const tintpair = await open();
      const refused = [['GL_CONSTANT_COLOR', 'GL_CONSTANT_ALPHA'], ['GL_ONE_MINUS_CONSTANT_ALPHA', 'GL_CONSTANT_COLOR']];
      for (const [source, destination] of refused) {
        const said = await tintpair.page.evaluate((menus, names) => {
          names.forEach((name, i) => {
            const menu = document.getElementById(menus[i]);
            menu.value = [...menu.options].find((o) => o.text.startsWith(`${name} `)).value;
          });
          document.getElementById(menus[0]).dispatchEvent(new Event('change'));
          return { note: document.getElementById('blend-note').textContent,
                   menus: menus.slice(0, 2).map((id) => document.getElementById(id).selectedOptions[0].text) };
        }, kMenus, [source, destination]);
        assert.match(said.note, /constant-colour factor with a constant-alpha one\. The blend state stays as it was\./);
        assert.deepEqual(said.menus.map((text) => text.split(' ')[0]), ['GL_SRC_ALPHA', 'GL_ONE_MINUS_SRC_ALPHA']);
      }
      assert.equal((await pageText(tintpair.page)).preset, '1');
      await finish(tintpair);
    });

    it('a preset key or button sets the menus back to its pair, pressed only while the menus hold it', async () => {
      const tintpair = await open();
      const shown = () => tintpair.page.evaluate((menus) => ({
        menus: menus.map((id) => document.getElementById(id).selectedOptions[0].text.split(' ')[0]),
        pressed: [...document.querySelectorAll('#pairs button[aria-checked="true"]')].map((b) => b.dataset.key),
      }), kMenus);
      await applyStates(tintpair.page, [{ ...kSweepStart, sourceRgb: 'GL_DST_COLOR', destinationRgb: 'GL_ZERO',
                                          equation: 'GL_FUNC_SUBTRACT' }], [[0, 0]], 0);
      assert.deepEqual(await shown(), { menus: ['GL_DST_COLOR', 'GL_ZERO', 'GL_DST_COLOR', 'GL_ZERO'], pressed: [] });
      await tintpair.type('3');
      await tintpair.settledFrame();
      assert.deepEqual(await shown(), { menus: ['GL_SRC_ALPHA', 'GL_ZERO', 'GL_SRC_ALPHA', 'GL_ZERO'], pressed: ['3'] });
      // The key is glBlendFunc: the equation stays.
      assert.equal((await pageText(tintpair.page)).blend.equation, 0x800a);
      await tintpair.page.click('#pairs button[data-key="4"]');
      await tintpair.settledFrame();
      assert.deepEqual(await shown(), { menus: ['GL_ONE', 'GL_ZERO', 'GL_ONE', 'GL_ZERO'], pressed: ['4'] });
      await finish(tintpair);
    });

    it('a triangle whose colour is chosen is named by its side alone, and by its colour again once picked back',
      async () => {
        const tintpair = await open();
        const { page } = tintpair;
        const atStart = await page.evaluate(namingTexts);
        await page.evaluate(recordTold);
        const shownAs = (slider) => waitInPage(page, `the left slider labelled "${slider}"`, namingTexts,
          (label) => document.querySelector('label[for="left-alpha"]').textContent === label, slider);

        await page.evaluate(pickLeft, '#ff8000');
        await shownAs('Left alpha');
        assert.deepEqual(await page.evaluate(namingTexts), {
          leftSlider: 'Left alpha', leftBox: 'Left alpha, exactly', rightSlider: 'Right (cyan) alpha',
          order: ' \u2013 now left first',
          picture: 'Blend pair 1 - glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA). The left triangle is drawn ' +
            'first, then the right (cyan) one. Left alpha 0.50, right (cyan) alpha 0.50.',
          overlapRow: 'Overlap, right (cyan) on left',
        });
        // A drag is told by the side; the colour, which renamed the
        // triangle, told nothing of the order, which did not change.
        await tintpair.drag([75, 150], [75, 60]);
        await page.waitForFunction(toldSettled);
        const told = await page.evaluate(() => window.tintpairTold.splice(0));
        assert.equal(told.length, 1, told.join(' | '));
        assert.match(told[0], /^Left alpha 0\.80\. The overlap shows red [\d.]+, green [\d.]+, blue [\d.]+\.$/);
        await tintpair.type('T');
        await page.waitForFunction(() => /now drawn first/.test(document.getElementById('picture-text').textContent));
        const toldOfT = await page.$eval('#picture-text', (element) => element.textContent);
        assert.match(toldOfT, /^The right \(cyan\) triangle is now drawn first\./);
        const turned = await page.evaluate(namingTexts);
        assert.equal(turned.order, ' \u2013 now right (cyan) first');
        assert.match(turned.picture, /The right \(cyan\) triangle is drawn first, then the left one\. Left alpha 0\.80,/);

        // Picked back, byte for byte as at the start once the order and alpha are too.
        await page.evaluate(pickLeft, '#ffff00');
        await shownAs('Left (yellow) alpha');
        await tintpair.type('T');
        await page.$eval('#left-alpha', (slider) => {
          slider.value = '0.5';
          slider.dispatchEvent(new Event('input'));
        });
        await waitInPage(page, 'the start\'s texts', namingTexts,
          (want) => document.getElementById('canvas').getAttribute('aria-label').startsWith(want), atStart.picture);
        assert.deepEqual(await page.evaluate(namingTexts), atStart);
        await finish(tintpair);
      });

    it('GL_MIN and GL_MAX where the browser has EXT_blend_minmax, and said where not', async () => {
      const tintpair = await open();
      const seen = await tintpair.page.evaluate(() => ({
        minmax: Boolean(document.getElementById('canvas').getContext('webgl').getExtension('EXT_blend_minmax')),
        disabled: [...document.getElementById('equation-mode').options].filter((o) => o.disabled).map((o) => o.text),
        note: document.getElementById('blend-note').textContent,
      }));
      if (seen.minmax) assert.deepEqual([seen.disabled, seen.note], [[], '']);
      else assert.deepEqual([seen.disabled, seen.note], [['GL_MIN', 'GL_MAX'], 'This browser has no EXT_blend_minmax: no GL_MIN or GL_MAX here.']);
      await finish(tintpair);
    });
  });
});
