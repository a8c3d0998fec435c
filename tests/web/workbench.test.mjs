// The workbench, in one page per engine: every source and destination
// factor in both orders under add at two alpha settings, every equation
// with a set of pairs, the constant colour, chosen colours and background,
// and the alpha channel with the alpha's own factors, each state set
// through the page's own controls; the pixels read back, the equation's
// rows and the probe held to the model. Then what the workbench says and
// does around them: WebGL's refusals, the presets, min and max, the alpha
// view, the probe's keys and when it reads back, the calls to copy.
//
// Settings as for tintpair.test.mjs: TINTPAIR_SITE, TINTPAIR_BROWSERS,
// TINTPAIR_BLEND_MODEL.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { expectedStates, factors, probes } from './support/model.mjs';
import { forEachBrowser } from './support/suite.mjs';
import {
  applyStates, kMenus, kSweepStart, modelState, pageText, stateProblems, sweepStates,
} from './support/workbench.mjs';

const kRegions = ['overlap', 'leftOnly', 'rightOnly', 'background'];
// States set and read in one go in the page: a few seconds' worth.
const kBatch = 120;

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
