// The browser build in Chromium, Firefox ESR and WebKit, driven as a user
// would, its picture held to the same blending model as the native window's.
// The same cases run in every browser; only the launch differs, and a case
// whose input a browser's driver cannot send is skipped there with the reason.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';

import { Image, near } from './support/image.mjs';
import { alphaAtRow, expectedFrame, probes } from './support/model.mjs';
import { isBlack, kTolerance } from './support/probes.mjs';
import {
  assertLabels, assertProbes, checkReadouts, dragToRow, forEachBrowser, kCases, kHelp, kLeftColumn,
  kPairs, kRepo, kRightColumn, kStart, kTitle,
} from './support/suite.mjs';

// How long to watch for output that must not come.
const kQuietMs = 300;

const kStartPair = kPairs[0];
const kTrailerPair = kPairs[kPairs.length - 1];

const notBlack = (p) => !isBlack(p);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Keys and what each prints: every pair's key its echo, every other digit
// nothing.
const kKeyOutputCases = [
  ...kPairs.map((pair) => ({ key: pair.key, prints: pair.echo })),
  ...'0123456789'.split('').filter((digit) => !kPairs.some((pair) => pair.key === digit))
    .map((digit) => ({ key: digit, prints: '' })),
  { key: 'h', prints: kHelp },
  { key: 'H', prints: '' },
  { key: 'T', prints: '' },
  { key: 't', prints: '' },
  { key: 'a', prints: '' },
  { key: ' ', prints: '' },
  { key: 'Backspace', prints: '' },
  { key: 'ArrowLeft', prints: '' },
  { key: 'F1', prints: '' },
  // Shift+1 types !, not 1.
  { key: 'Shift+Digit1', prints: '' },
];


// The native window's own screenshots, from scripts/gallery: both alphas at
// 0.5, each pair in both orders; then other digits in a readout (a drag of
// the left alpha to 0.80) and another size (the README's 420 by 420).
const kNativeShots = [
  ...kPairs.flatMap(({ key: pairKey }) => [
    { name: `pair ${pairKey}, left first`, pairKey, leftFirst: true, file: `docs/pair${pairKey}-left-first.png` },
    { name: `pair ${pairKey}, right first`, pairKey, leftFirst: false, file: `docs/pair${pairKey}-right-first.png` },
  ]),
  { name: 'the left alpha dragged to 0.80', drag: [[75, 150], [75, 60]], file: 'docs/drag.png' },
  { name: '420 by 420', size: 420, file: 'docs/tintpair.png' },
];
// Stroke text is drawn one pixel wide; rasterisers may place a few of its
// pixels differently.
const kMaxTextPixelsApart = 60;

forEachBrowser(({ open, finish }) => {
  it('starts at 300 by 300 with the window title and the help text', async () => {
    const tintpair = await open();
    assert.equal(await tintpair.title(), kTitle);
    const canvas = await tintpair.canvas();
    assert.deepEqual([canvas.width, canvas.height, canvas.bufferWidth, canvas.bufferHeight], [300, 300, 300, 300]);
    assert.equal(await tintpair.consoleText(), kHelp);
    const image = await tintpair.grab();
    assert.deepEqual([image.width, image.height], [300, 300]);
    assertProbes(image, expectedFrame());
    assert.equal(await tintpair.endedText(), '');
    await finish(tintpair);
  });

  describe('blending', () => {
    for (const c of kCases.blend) {
      it(`${c.name}: colours, marker and readouts follow the equation`, async () => {
        const tintpair = await open();
        const { state } = c;
        if (c.leftRow !== null) await dragToRow(tintpair, kLeftColumn, c.leftRow);
        if (c.rightRow !== null) await dragToRow(tintpair, kRightColumn, c.rightRow);
        for (const key of c.keys) await tintpair.type(key);
        const want = expectedFrame(state);
        const image = await tintpair.settledFrame();
        assertProbes(image, want);
        assertLabels(image, want);
        await finish(tintpair);
      });
    }
  });

  describe('the page matches the native window', () => {
    for (const shot of kNativeShots) {
      it(`${shot.name}: as ${shot.file}`, async () => {
        const native = Image.fromPng(readFileSync(path.join(kRepo, shot.file)));
        const tintpair = await open();
        if (shot.size) await tintpair.resizeTo(shot.size, shot.size);
        if (shot.drag) await tintpair.drag(...shot.drag);
        if (shot.pairKey) await tintpair.type(shot.pairKey);
        if (shot.leftFirst === false) await tintpair.type('t');
        const image = await tintpair.settledFrame();
        assert.deepEqual([image.width, image.height], [native.width, native.height]);
        let apart = 0;
        for (let y = 0; y < image.height; ++y) {
          for (let x = 0; x < image.width; ++x) {
            if (!near(image.at(x, y), native.at(x, y), kTolerance)) ++apart;
          }
        }
        assert.ok(apart <= kMaxTextPixelsApart, `${apart} pixels differ from the native window`);
        await finish(tintpair);
      });
    }
  });

  describe('readout texts', () => {
    for (const c of kCases.readout) {
      it(`${c.name}: "${c.leftText}" and "${c.rightText}"`, async () => {
        const tintpair = await open();
        await checkReadouts(tintpair, c);
        await finish(tintpair);
      });
    }
  });

  describe('console', () => {
    for (const c of kKeyOutputCases) {
      it(`${c.key} prints ${c.prints === '' ? 'nothing' : c.prints === kHelp ? 'the help text' : 'its echo'}`,
        async () => {
          const tintpair = await open();
          await tintpair.type(c.key);
          // A pair's key behind it: once its echo shows, the key before it
          // has been handled.
          await tintpair.type(kTrailerPair.key);
          const want = kHelp + c.prints + kTrailerPair.echo;
          await tintpair.page.waitForFunction(
            (text) => document.getElementById('console').textContent.length >= text.length, {}, want);
          assert.equal(await tintpair.consoleText(), want);
          await finish(tintpair);
        });
    }
  });

  // With Ctrl, Alt or Meta held a key is the browser's (Ctrl+2 a tab,
  // Ctrl+h the history), not the program's: nothing is printed, and the
  // page leaves the key to the browser. The test keeps the browser from
  // acting on it, once the page has had it.
  describe('keys with a modifier are the browser\'s', () => {
    for (const modifier of ['Control', 'Alt', 'Meta']) {
      const keys = [kPairs[1].key, 'h', 't'].map((key) => `${modifier}+${key}`);
      it(`${keys.join(', ')}: nothing printed, nothing kept from the browser`, async () => {
        const tintpair = await open();
        await tintpair.page.evaluate(() => {
          window.__modified = [];
          window.addEventListener('keydown', (event) => {
            if (!(event.ctrlKey || event.altKey || event.metaKey) || ['Control', 'Alt', 'Meta', 'OS'].includes(event.key)) {
              return;
            }
            window.__modified.push({ key: event.key, kept: event.defaultPrevented });
            event.preventDefault();
          });
        });
        for (const key of keys) await tintpair.type(key);
        await tintpair.type(kTrailerPair.key);
        const want = kHelp + kTrailerPair.echo;
        await tintpair.page.waitForFunction(
          (text) => document.getElementById('console').textContent.length >= text.length, {}, want);
        assert.equal(await tintpair.consoleText(), want);
        const seen = await tintpair.page.evaluate(() => window.__modified);
        assert.deepEqual(seen.map((k) => k.kept), keys.map(() => false), `kept from the browser: ${JSON.stringify(seen)}`);
        await finish(tintpair);
      });
    }
  });

  describe('Escape', () => {
    for (const keysFirst of ['', `${kPairs[1].key}Th`]) {
      it(`ends with status 0${keysFirst ? ` after ${keysFirst}` : ''}, then input does nothing`, async () => {
        const tintpair = await open();
        for (const key of keysFirst) await tintpair.type(key);
        await tintpair.page.keyboard.press('Escape');
        await tintpair.page.waitForFunction(() => !document.getElementById('ended').hidden);
        assert.match(await tintpair.endedText(), /ended with status 0\b/);
        assert.equal((await tintpair.canvas()).height, 0, 'a gap is left where the picture was');
        const printed = await tintpair.consoleText();
        const want = kHelp + (keysFirst ? kPairs[1].echo + kHelp : '');
        assert.equal(printed, want);

        // Keys and drags after the end reach no program.
        for (const key of [kStartPair.key, 'h', 't']) await tintpair.type(key);
        await tintpair.drag([100, 150], [100, 60]);
        await sleep(kQuietMs);
        assert.equal(await tintpair.consoleText(), want);
        assert.match(await tintpair.endedText(), /ended with status 0\b/);
        // The ended message stays out of the console panel.
        assert.ok(!(await tintpair.consoleText()).includes('ended'));
        await finish(tintpair);
      });
    }
  });

  describe('resizing', () => {
    // At start each triangle shows its colour at half strength where it is
    // alone, so each triangle is its own colour plus the overlap's.
    for (const [width, height] of kCases.sizes) {
      it(`${width}x${height}: the scene square keeps its shape at the lower left`, async () => {
        const tintpair = await open();
        if (width !== kStart.width || height !== kStart.height) await tintpair.resizeTo(width, height);
        const image = await tintpair.settledFrame();
        assert.deepEqual([image.width, image.height], [width, height]);
        const colours = expectedFrame();
        assertProbes(image, colours);
        assertLabels(image, colours);
        const { side, overlapBox: overlap } = probes(width, height);
        assert.equal(image.count([side, 0, width, height], notBlack), 0, 'drawn right of the scene square');
        assert.equal(image.count([0, 0, width, height - side], notBlack), 0, 'drawn above the scene square');
        const inside = [overlap[0] + 2, overlap[1] + 2, overlap[2] - 2, overlap[3] - 2];
        const overlapPixels = image.count(inside, (p) => near(p, colours.overlap, kTolerance));
        assert.ok(overlapPixels > 0.4 * (inside[2] - inside[0]) * (inside[3] - inside[1]), 'overlap too small');
        await finish(tintpair);
      });
    }

    it('follows every resize, and a drag uses the new size', async () => {
      const tintpair = await open();
      await tintpair.resizeTo(600, 300);
      // A resize alone brings a frame, as a window's does.
      assertProbes(await tintpair.grab(), expectedFrame(), 'with no input after the resize');
      await tintpair.resizeTo(300, 600);
      const image = await tintpair.settledFrame();
      assertProbes(image, expectedFrame());
      assert.equal(image.count([0, 0, 300, 300], notBlack), 0, 'drawn above the square');
      await tintpair.drag([150, 300], [150, 120]);
      assertProbes(await tintpair.settledFrame(), expectedFrame({ rightAlpha: 0.8 }));
      await finish(tintpair);
    });
  });

  describe('device pixel ratio 2', () => {
    it('draws into device pixels, sharp, with the same colours', async () => {
      const tintpair = await open({ deviceScaleFactor: 2 });
      const canvas = await tintpair.canvas();
      assert.deepEqual([canvas.width, canvas.height, canvas.bufferWidth, canvas.bufferHeight], [300, 300, 600, 600]);
      const pair = kPairs[1];
      await tintpair.type(pair.key);
      // Device pixels: column 400 of 600 is the right half, row 120 is 0.8.
      await tintpair.drag([400, 300], [400, 120]);
      const image = await tintpair.settledFrame();
      assert.deepEqual([image.width, image.height], [600, 600]);
      const want = expectedFrame({ pairKey: pair.key, rightAlpha: 0.8 });
      assertProbes(image, want);
      assertLabels(image, want);
      await finish(tintpair);
    });

    // Drags in device pixels: both halves, the alphas they set, and the
    // readouts' texts, where rounding and cutting differ.
    for (const c of kCases.readout) {
      it(`drags both sides and shows the readouts: ${c.name}`, async () => {
        const tintpair = await open({ deviceScaleFactor: 2 });
        const image = await checkReadouts(tintpair, c, 2);
        assertProbes(image, expectedFrame({ leftAlpha: alphaAtRow(2 * c.leftRow, 2 * kStart.height),
          rightAlpha: alphaAtRow(2 * c.rightRow, 2 * kStart.height) }));
        await finish(tintpair);
      });
    }
  });
});
