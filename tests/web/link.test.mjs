// The picture kept and shared: the page's address holds it (served and from
// the file system), a link with something wrong in it opens with the start's
// value there and says so, Escape's Start again opens the picture that ended,
// Copy link and Reset; an exact alpha typed; the program's keys turned off or
// kept to the picture. In Chromium, Firefox ESR and WebKit.
//
// Settings as for tintpair.test.mjs: TINTPAIR_SITE, TINTPAIR_BROWSERS,
// TINTPAIR_BLEND_MODEL.

import assert from 'node:assert/strict';
import path from 'node:path';
import { describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';

import { near } from './support/image.mjs';
import { expectedFrame, expectedStates, probes } from './support/model.mjs';
import { kTolerance } from './support/probes.mjs';
import { assertProbes, forEachBrowser, kHelp, kSite, toldSettled } from './support/suite.mjs';
import { TintpairPage } from './support/tintpair_page.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Links as a teacher may get them: whole, partial, spoilt. Each field that
// is wrong or missing has the start's value, and the line names it.
const kLinks = [
  { name: 'a whole link', query: '?pair=4&first=right&left=0.25&right=1',
    state: { pairKey: '4', leftFirst: false, leftAlpha: 0.25, rightAlpha: 1 }, says: null },
  { name: 'an exact alpha off the sliders\' steps', query: '?pair=1&first=left&left=0.333&right=.5',
    state: { leftAlpha: 0.333 }, says: null, boxes: ['0.333', '0.5'] },
  { name: 'a partial link', query: '?left=0.3', state: { leftAlpha: 0.3 },
    says: [/gives no pair/, /does not say which triangle is first/, /gives no right alpha/] },
  { name: 'a spoilt link', query: '?pair=9&first=up&left=2&right=abc&zoom=3',
    state: {}, says: [/pair "9" is not one of 1, 2, 3, 4/, /first "up" is neither left nor right/,
      /left "2" is not an alpha/, /right "abc" is not an alpha/, /"zoom" is nothing the page knows/] },
  { name: 'a link whose text is not even a query', query: '?%E0%A4%A=&&=&pair',
    state: {}, says: [/pair "" is not one of/] },
];

// Types text into the box beside a slider, as a user would, then leaves it.
async function typeAlpha(tintpair, side, text) {
  await tintpair.page.evaluate((id) => {
    const box = document.getElementById(id);
    box.value = '';
    box.focus();
  }, `${side}-alpha-value`);
  for (const character of text) await tintpair.page.keyboard.press(character);
  await tintpair.page.keyboard.press('Tab');
}

const search = (tintpair) => tintpair.page.evaluate(() => location.search);

forEachBrowser((fixture) => {
  const { browserName, open, finish } = fixture;
  describe('the address holds the picture', () => {
    for (const link of kLinks) {
      it(`${link.name}: opens with ${link.says ? 'the start\'s value for what is wrong, and says so' : 'its picture'}`,
        async () => {
          const tintpair = await open({ query: link.query });
          assertProbes(await tintpair.grab(), expectedFrame(link.state), 'the first picture');
          // Nothing is printed for it: no key was pressed.
          assert.equal(await tintpair.consoleText(), kHelp);
          const note = await tintpair.page.$eval('#link-note', (element) => (element.hidden ? null : element.textContent));
          if (link.says === null) {
            assert.equal(note, null);
          } else {
            assert.ok(note !== null, 'nothing said of the link');
            for (const words of link.says) assert.match(note, words);
            assert.match(note, /The start\u2019s value is used for each of those\.$/);
          }
          if (link.boxes) {
            const boxes = await tintpair.page.evaluate(() =>
              ['left', 'right'].map((side) => document.getElementById(`${side}-alpha-value`).value));
            assert.deepEqual(boxes, link.boxes);
          }
          await finish(tintpair);
        });
    }

    it('follows every change, exact alphas included, and a new tab on it opens the same picture', async () => {
      const tintpair = await open();
      await tintpair.type('3');
      await tintpair.type('T');
      await tintpair.drag([75, 150], [75, 60]);
      await typeAlpha(tintpair, 'right', '0.333');
      const want = '?pair=3&first=right&left=0.8&right=0.333';
      await tintpair.page.waitForFunction((query) => location.search === query, {}, want).catch(async (error) => {
        throw new Error(`${error.message}: the address ends ${await search(tintpair)}`);
      });
      const again = await open({ query: want });
      assertProbes(await again.grab(), expectedFrame({ pairKey: '3', leftFirst: false, leftAlpha: 0.8, rightAlpha: 0.333 }));
      await finish(again);
      await finish(tintpair);
    });

    it('from the file system too', async () => {
      const url = `${pathToFileURL(path.join(kSite, 'index.html')).href}?pair=2&first=left&left=0.6&right=0.4`;
      const tintpair = await TintpairPage.open(fixture.browser, url);
      assertProbes(await tintpair.grab(), expectedFrame({ pairKey: '2', leftAlpha: 0.6, rightAlpha: 0.4 }));
      await tintpair.type('t');
      await tintpair.page.waitForFunction(() => location.search === '?pair=2&first=right&left=0.6&right=0.4')
        .catch(async (error) => {
          throw new Error(`${error.message}: the address ends ${await search(tintpair)}`);
        });
      await finish(tintpair);
    });
  });

  it('the workbench\'s state in the address: factors, equation, colours and constant, held to the model', async () => {
    const query = '?src=GL_SRC_COLOR&dst=GL_ONE&eq=GL_FUNC_REVERSE_SUBTRACT&first=right&left=0.7&right=0.4' +
      '&constant=336699&constantAlpha=0.25&leftColour=ff8000&background=203040';
    const tintpair = await open({ query });
    const [want] = expectedStates([{ source: 'GL_SRC_COLOR', destination: 'GL_ONE', equation: 'GL_FUNC_REVERSE_SUBTRACT',
      leftFirst: false, leftAlpha: 0.7, rightAlpha: 0.4, constant: [0x33 / 255, 0x66 / 255, 0x99 / 255, 0.25],
      left: [1, 0x80 / 255, 0], background: [0x20 / 255, 0x30 / 255, 0x40 / 255] }]);
    const image = await tintpair.grab();
    const at = probes(image.width, image.height);
    for (const region of ['overlap', 'leftOnly', 'rightOnly', 'background']) {
      const pixel = image.at(...at[region]);
      assert.ok(near(pixel, want[region].slice(0, 3), kTolerance),
        `${region}: Expected rgb(${want[region].slice(0, 3).join(', ')}), Observed rgb(${pixel.join(', ')})`);
    }
    assert.equal(await tintpair.page.$eval('#link-note', (element) => element.hidden), true);
    // Kept as it came, the same fields.
    const params = (text) => [...new URLSearchParams(text)].map(([name, value]) => `${name}=${value}`).sort();
    await tintpair.type('h');
    await tintpair.page.waitForFunction(() => location.search !== '' &&
      document.getElementById('last-line-number').textContent === '16');
    await sleep(800);
    assert.deepEqual(params(await search(tintpair)), params(query));
    await finish(tintpair);
  });

  it('factors WebGL will not take together: the start\'s factors, said so', async () => {
    const tintpair = await open({ query: '?src=GL_CONSTANT_COLOR&dst=GL_CONSTANT_ALPHA&first=left&left=0.3&right=0.5' });
    assertProbes(await tintpair.grab(), expectedFrame({ leftAlpha: 0.3 }));
    assert.match(await tintpair.page.$eval('#link-note', (element) => element.textContent),
      /its factors and equation are not ones WebGL takes \(WebGL does not take a constant-colour factor/);
    await finish(tintpair);
  });

  it('Escape ends the program; Start again, with the focus on it, opens the picture that ended', async () => {
    const tintpair = await open();
    await tintpair.type('2');
    await tintpair.drag([225, 150], [225, 210]);
    await typeAlpha(tintpair, 'left', '0.125');
    await tintpair.page.evaluate(() => document.getElementById('canvas').focus());
    await tintpair.page.keyboard.press('Escape');
    await tintpair.page.waitForFunction(() => document.activeElement.id === 'start-again');
    assert.match(await tintpair.endedText(), /ended with status 0\b/);
    await tintpair.page.keyboard.press('Enter');
    await tintpair.page.waitForFunction(() => document.getElementById('ended')?.hidden === true &&
      document.getElementById('console').textContent.length > 0);
    await tintpair.waitForFrames();
    assertProbes(await tintpair.grab(), expectedFrame({ pairKey: '2', leftAlpha: 0.125, rightAlpha: 0.3 }),
      'after Start again');
    assert.equal(await tintpair.consoleText(), kHelp);
    await finish(tintpair);
  });

  it('Escape in the view that is the window\'s own (no full screen): said so, and Start again after it', async () => {
    const tintpair = await open();
    await tintpair.page.evaluate(() => { Element.prototype.requestFullscreen = undefined; });
    await tintpair.page.click('#fill');
    const note = await tintpair.page.$eval('#escape-note', (element) => element.textContent);
    assert.match(note, /not full screen: Escape ends the program at once, and Start again opens it as it was/);
    await tintpair.page.keyboard.press('Escape');
    await tintpair.page.waitForFunction(() => document.activeElement.id === 'start-again');
    const left = await tintpair.page.evaluate(() => document.getElementById('picture').classList.contains('presenting'));
    assert.equal(left, false, 'the view stays over the page once the program has ended');
    await finish(tintpair);
  });

  it('Copy link gives the address of the picture; Reset brings back the start, printing nothing', async () => {
    const tintpair = await open();
    if (browserName === 'chromium') {
      await tintpair.page.browserContext().overridePermissions(new URL(await tintpair.page.url()).origin,
        ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    }
    await tintpair.type('4');
    await tintpair.drag([75, 150], [75, 60]);
    await tintpair.page.waitForFunction(() =>
      document.getElementById('left-alpha').getAttribute('aria-valuetext') === '0.80');
    await tintpair.page.click('#copy-link');
    await tintpair.page.waitForFunction(() => !document.getElementById('share-note').hidden);
    const shared = await tintpair.page.evaluate(() => ({
      note: document.getElementById('share-note').textContent,
      field: document.querySelector('#share-note input')?.value ?? null,
      href: location.href,
    }));
    assert.match(shared.href, /\?pair=4&first=left&left=0\.8&right=0\.5$/);
    if (shared.field === null) assert.equal(shared.note, `Link copied: ${shared.href}`);
    else assert.equal(shared.field, shared.href);
    if (browserName === 'chromium') {
      assert.equal(await tintpair.page.evaluate(() => navigator.clipboard.readText()), shared.href);
    }
    const printed = await tintpair.consoleText();
    await tintpair.page.click('#reset');
    await tintpair.page.waitForFunction(toldSettled);
    await tintpair.page.waitForFunction(() => /^Back to the start\./.test(document.getElementById('picture-text').textContent));
    assertProbes(await tintpair.grab(), expectedFrame(), 'after Reset');
    assert.equal(await tintpair.consoleText(), printed);
    await finish(tintpair);
  });

  it('an exact alpha typed in the box beside a slider: the digits are the box\'s, the value the program\'s', async () => {
    const tintpair = await open();
    await typeAlpha(tintpair, 'left', '0.234');
    await typeAlpha(tintpair, 'right', '1.5');
    await tintpair.waitForFrames();
    // 2 and 3 typed into the box chose no pair.
    assert.equal(await tintpair.consoleText(), kHelp);
    const boxes = await tintpair.page.evaluate(() => ['left', 'right'].map((side) =>
      [document.getElementById(`${side}-alpha-value`).value, Number(document.getElementById(`${side}-alpha`).value)]));
    // A value over 1 is held to 1, as a drag above the picture is.
    assert.deepEqual(boxes, [['0.234', 0.23], ['1', 1]]);
    assertProbes(await tintpair.settledFrame(), expectedFrame({ leftAlpha: 0.234, rightAlpha: 1 }));
    await finish(tintpair);
  });

  describe('the program\'s keys: on the whole page, only on the picture, or off', () => {
    for (const mode of ['picture', 'off']) {
      it(`${mode}: said on the page, and ${mode === 'off' ? 'no key' : 'no key but on the picture'} reaches the program`,
        async () => {
          const tintpair = await open();
          await tintpair.page.evaluate((value) => {
            const select = document.getElementById('key-mode');
            select.value = value;
            select.dispatchEvent(new Event('change'));
          }, mode);
          assert.match(await tintpair.page.$eval('#escape-note', (element) => element.textContent),
            mode === 'off' ? /keys are off/ : /^While the picture has focus, escape ends the program/);
          await tintpair.page.evaluate(() => document.getElementById('smaller').focus());
          for (const key of ['2', 'h', 'T', 'Escape']) await tintpair.type(key);
          await tintpair.page.evaluate(() => document.getElementById('canvas').focus());
          await tintpair.type('3');
          await sleep(300);
          assert.equal(await tintpair.endedText(), '');
          const echo = mode === 'picture' ? '3 - glBlendFunc (GL_SRC_ALPHA, GL_ZERO)\n' : '';
          await tintpair.page.waitForFunction((text) => document.getElementById('console').textContent === text, {},
            kHelp + echo).catch(async (error) => {
            throw new Error(`${error.message}: the console holds ${JSON.stringify(await tintpair.consoleText())}`);
          });
          await tintpair.page.waitForFunction((query) => location.search.endsWith(query), {}, `&keys=${mode}`);
          await finish(tintpair);
        });
    }
  });
});
