// The browser build in Chromium, Firefox ESR and WebKit, driven as a user
// would, its picture held to the same blending model as the native window's.
// The same cases run in every browser; only the launch differs, and a case
// whose input a browser's driver cannot send is skipped there with the reason.
//
// Settings: TINTPAIR_SITE (the built site/), TINTPAIR_PARTS (the same page
// with its parts apart, parts/ beside it by default), TINTPAIR_BROWSERS (a
// comma list, default all three), TINTPAIR_BLEND_MODEL (the native model tool).

import assert from 'node:assert/strict';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync }
  from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { driverCannot, kBrowsers, launchBrowser } from './support/browsers.mjs';
import { Image, near } from './support/image.mjs';
import { alphaAtRow, cases, expectedFrame, pairs, probes, texts } from './support/model.mjs';
import { isBlack, isWhite, kTolerance, probeFrame } from './support/probes.mjs';
import { serveFolder } from './support/server.mjs';
import { TintpairPage } from './support/tintpair_page.mjs';

const kRepo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const kSite = process.env.TINTPAIR_SITE || path.join(kRepo, 'build-web/site');
const kParts = process.env.TINTPAIR_PARTS || path.join(kSite, '../parts');
const kBrowsersToRun = (process.env.TINTPAIR_BROWSERS || kBrowsers.join(',')).split(',').filter(Boolean);

const kCases = cases();
const kStart = { width: kCases.start[0], height: kCases.start[1] };
// Columns well inside each half of the start window.
const kLeftColumn = kCases.leftColumn;
const kRightColumn = kCases.rightColumn;
// A stroke label has a few hundred pixels; a handful could be noise.
const kMinLabelPixels = 50;
// How long to watch for output that must not come.
const kQuietMs = 300;

const { title: kTitle, help: kHelp } = texts();
const kPairs = pairs();
const kStartPair = kPairs[0];
const kTrailerPair = kPairs[kPairs.length - 1];

const notBlack = (p) => !isBlack(p);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The probes against the model, reported as the window tests report them.
function assertProbes(image, want, what = '') {
  const report = probeFrame(image, want);
  assert.ok(report.ok, `${what ? `${what}: ` : ''}${report.text}`);
}

// Presses on column x at a row other than y, then drags to row y.
// With scale, in a window that many times the start size.
async function dragToRow(tintpair, x, y, scale = 1) {
  const pressRow = y === kStart.height / 2 ? kStart.height / 4 : kStart.height / 2;
  await tintpair.drag([x * scale, pressRow * scale], [x * scale, y * scale]);
}

// Waits in the page until condition(...args) holds; if it never does, says
// what it waited for and what seen() gave.
async function waitInPage(page, what, seen, condition, ...args) {
  try {
    await page.waitForFunction(condition, {}, ...args);
  } catch (error) {
    throw new Error(`${error.message} waiting for ${what}; saw ${JSON.stringify(await page.evaluate(seen))}`);
  }
}

// Where the console panel and the page are scrolled, and how far each can.
function consoleScroll() {
  const element = document.getElementById('console');
  return { console: element.scrollTop, consoleEnd: element.scrollHeight - element.clientHeight,
           page: window.scrollY, text: element.textContent.length };
}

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

// Drags both triangles to the case's rows (in a window scale times the start
// size) and holds the two readouts to the model's texts: they look alike
// exactly when the texts are alike, so an alpha cut to two decimals instead
// of rounded shows. Returns the frame.
async function checkReadouts(tintpair, c, scale = 1) {
  await dragToRow(tintpair, kLeftColumn, c.leftRow, scale);
  await dragToRow(tintpair, kRightColumn, c.rightRow, scale);
  const image = await tintpair.settledFrame();
  const at = probes(image.width, image.height);
  const same = image.mask(at.leftReadoutBox, isWhite) === image.mask(at.rightReadoutBox, isWhite);
  const alike = c.leftText === c.rightText;
  assert.equal(same, alike, `Expected the left readout "${c.leftText}" (row ${c.leftRow}) to look ` +
    `${alike ? 'the same as' : 'different from'} the right one "${c.rightText}" (row ${c.rightRow}); ` +
    `Observed ${same ? 'the same' : 'different'} strokes in a ${image.width}x${image.height} frame`);
  return image;
}

// The native window's own screenshots, from scripts/gallery: both alphas at
// 0.5, each pair in both orders.
const kNativeShots = kPairs.flatMap(({ key: pairKey }) => [
  { pairKey, leftFirst: true, file: `docs/pair${pairKey}-left-first.png` },
  { pairKey, leftFirst: false, file: `docs/pair${pairKey}-right-first.png` },
]);
// Stroke text is drawn one pixel wide; rasterisers may place a few of its
// pixels differently.
const kMaxTextPixelsApart = 60;

if (!existsSync(path.join(kSite, 'index.html'))) {
  throw new Error(`${kSite}/index.html is missing: build the page first (scripts/web --build)`);
}

// Run before the page's own scripts: every uncaught error and unhandled
// rejection, in every browser alike.
function watchUncaught() {
  window.__uncaught = [];
  window.addEventListener('error', (event) => window.__uncaught.push(`error: ${event.message}`));
  window.addEventListener('unhandledrejection', (event) => window.__uncaught.push(`rejection: ${event.reason}`));
}

// Real shader failures, from the browser's own GLSL compiler: the sources
// the program gives are spoilt on their way in.
function spoilShaderSource() {
  const source = WebGLRenderingContext.prototype.shaderSource;
  WebGLRenderingContext.prototype.shaderSource = function (shader, text) {
    source.call(this, shader, `${text}\nnot GLSL at all`);
  };
}
function spoilShaderLink() {
  // The fragment shader reads a varying the vertex shader never writes.
  const source = WebGLRenderingContext.prototype.shaderSource;
  WebGLRenderingContext.prototype.shaderSource = function (shader, text) {
    source.call(this, shader, text.includes('gl_FragColor') ? text.replace(/\bshade\b/g, 'tint') : text);
  };
}

// Broken copies of the built page, each in its own folder of one served
// root: the parts page without its script or its code, the one-file page
// with code that is not WebAssembly.
function makeBrokenSites() {
  const root = mkdtempSync(path.join(os.tmpdir(), 'tintpair-broken-'));
  const copy = (folder, files) => {
    mkdirSync(path.join(root, folder));
    for (const file of files) copyFileSync(path.join(kParts, file), path.join(root, folder, file));
  };
  copy('no-script', ['index.html', 'tintpair.wasm']);
  copy('no-code', ['index.html', 'tintpair.js']);
  mkdirSync(path.join(root, 'bad-code'));
  const page = readFileSync(path.join(kSite, 'index.html'), 'utf8');
  const spoilt = page.replace(/(<script type="application\/wasm"[^>]*>)[^<]*/, `$1${btoa('not WebAssembly')}`);
  assert.notEqual(spoilt, page, 'the page holds no code to spoil');
  writeFileSync(path.join(root, 'bad-code/index.html'), spoilt);
  return root;
}

const kAdvice = /Try another browser, or turn on hardware acceleration/;
const kStartFailures = [
  { name: 'its script fails to load', folder: 'no-script/',
    says: /^tintpair could not start: its script tintpair\.js could not be loaded\.$/ },
  { name: 'its code fails to load', folder: 'no-code/',
    says: /^tintpair could not start: tintpair\.wasm could not be loaded \(HTTP 404\)\.$/ },
  { name: 'its code fails to compile', folder: 'bad-code/',
    says: /^tintpair could not start: its code could not be compiled \(CompileError\b.*\)\. .*try another one\.$/ },
  { name: 'a shader fails to compile', folder: '', preload: spoilShaderSource,
    says: /^tintpair could not start: this browser's WebGL could not build the shaders .*\(vertex shader: .+\)\./,
    advice: kAdvice },
  { name: 'the shaders fail to link', folder: '', preload: spoilShaderLink,
    says: /^tintpair could not start: this browser's WebGL could not build the shaders .*\(link: .*\)\./,
    advice: kAdvice },
];

// The page's word once the program has stopped, with no uncaught error and
// no gap where the picture was.
async function stoppedPage(page, errors) {
  await page.waitForFunction(() => !document.getElementById('ended').hidden);
  const shown = await page.evaluate(() => ({
    ended: document.getElementById('ended').textContent,
    windowHeight: document.getElementById('window').getBoundingClientRect().height,
    uncaught: window.__uncaught,
  }));
  assert.equal(shown.windowHeight, 0, 'a gap is left where the picture was');
  assert.deepEqual([...shown.uncaught, ...errors], [], 'uncaught errors in the page');
  return shown.ended;
}

let brokenRoot;
before(() => {
  brokenRoot = makeBrokenSites();
});
after(() => {
  if (brokenRoot) rmSync(brokenRoot, { recursive: true, force: true });
});

for (const browserName of kBrowsersToRun) {
  describe(browserName, { concurrency: false }, () => {
    let server;
    let browser;
    const opened = [];

    before(async () => {
      server = await serveFolder(kSite);
      browser = await launchBrowser(browserName);
    });

    after(async () => {
      await browser?.close();
      await server?.close();
    });

    async function open(options) {
      const tintpair = await TintpairPage.open(browser, server.url, options);
      opened.push(tintpair);
      return tintpair;
    }

    // Every case ends with no uncaught error in the page, and its tab closed.
    async function finish(tintpair) {
      assert.deepEqual(tintpair.errors, [], 'uncaught errors in the page');
      await tintpair.close();
    }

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

          // The marker is drawn right after the first triangle, in its
          // colour, over black; the other marker place stays empty.
          const at = probes(image.width, image.height);
          const firstBox = state.leftFirst ? at.leftMarkerBox : at.rightMarkerBox;
          const otherBox = state.leftFirst ? at.rightMarkerBox : at.leftMarkerBox;
          if (isBlack(want.marker)) {
            assert.equal(image.count(firstBox, notBlack), 0, 'a fully transparent first triangle\'s marker shows');
          } else {
            const markerPixels = image.count(firstBox, (p) => near(p, want.marker, kTolerance));
            assert.ok(markerPixels >= kMinLabelPixels, `marker in ${want.marker}: ${markerPixels} pixels`);
          }
          assert.equal(image.count(otherBox, notBlack), 0, 'something drawn where the other marker would be');

          // Opaque white under every pair: only white strokes on black.
          for (const box of [at.leftReadoutBox, at.rightReadoutBox]) {
            assert.ok(image.count(box, isWhite) >= kMinLabelPixels, `readout in ${box}`);
            assert.equal(image.count(box, (p) => !isBlack(p) && !isWhite(p)), 0, `readout in ${box} is not plain white`);
          }
          await finish(tintpair);
        });
      }
    });

    describe('the page matches the native window', () => {
      for (const shot of kNativeShots) {
        it(`pair ${shot.pairKey}, ${shot.leftFirst ? 'left' : 'right'} first: as ${shot.file}`, async () => {
          const native = Image.fromPng(readFileSync(path.join(kRepo, shot.file)));
          const tintpair = await open();
          await tintpair.type(shot.pairKey);
          if (!shot.leftFirst) await tintpair.type('t');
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

    describe('dragging', () => {
      for (const c of kCases.drag) {
        it(`${c.name}`, async () => {
          const tintpair = await open();
          const [width, height] = c.size;
          if (width !== kStart.width || height !== kStart.height) await tintpair.resizeTo(width, height);
          await tintpair.drag([c.pressX, height / 2], c.to);
          assertProbes(await tintpair.settledFrame(), expectedFrame(c.state));
          await finish(tintpair);
        });
      }

      it('a press and release without motion changes nothing, with any button', { skip: driverCannot(browserName, 'otherButtons') }, async () => {
        const tintpair = await open();
        for (const button of [1, 2, 3]) {
          await tintpair.drag([100, 30], [100, 30], button);
          await tintpair.drag([200, 270], [200, 270], button);
        }
        assertProbes(await tintpair.settledFrame(), expectedFrame());
        await finish(tintpair);
      });

      it('any button drags', { skip: driverCannot(browserName, 'otherButtons') }, async () => {
        const tintpair = await open();
        await tintpair.drag([100, 150], [100, 60], 2);
        await tintpair.drag([200, 150], [200, 210], 3);
        assertProbes(await tintpair.settledFrame(), expectedFrame({ leftAlpha: 0.8, rightAlpha: 0.3 }));
        await finish(tintpair);
      });

      it('a second button pressed in the other half takes over', { skip: driverCannot(browserName, 'otherButtons') }, async () => {
        const tintpair = await open();
        await tintpair.movePointer([100, 150]);
        await tintpair.pressButton(1);
        await tintpair.movePointer([200, 150]); // still the left triangle, at 0.5
        await tintpair.pressButton(3);
        await tintpair.movePointer([200, 60]);
        await tintpair.releaseButton(3);
        await tintpair.releaseButton(1);
        assertProbes(await tintpair.settledFrame(), expectedFrame({ rightAlpha: 0.8 }));
        await finish(tintpair);
      });

      it('a press off the canvas does not drag, nor does its release pick a side', async () => {
        const tintpair = await open();
        // Below the canvas, then across it.
        await tintpair.drag([100, 360], [100, 60]);
        // A drag on the canvas, released off it, then a release elsewhere.
        await tintpair.drag([200, 150], [200, 340]);
        await tintpair.drag([-10, 150], [-10, 30]);
        assertProbes(await tintpair.settledFrame(), expectedFrame({ rightAlpha: 0 }));
        await finish(tintpair);
      });

      it('a button pressed off the canvas is not the program\'s, nor is its release', { skip: driverCannot(browserName, 'otherButtons') }, async () => {
        const tintpair = await open();
        // Held from the right half; another button goes down and up off the
        // canvas, left of it; the drag stays with the right triangle.
        await tintpair.movePointer([200, 150]);
        await tintpair.pressButton(1);
        await tintpair.movePointer([-10, 150]);
        await tintpair.pressButton(3);
        await tintpair.releaseButton(3);
        await tintpair.movePointer([100, 60]);
        await tintpair.releaseButton(1);
        assertProbes(await tintpair.settledFrame(), expectedFrame({ rightAlpha: 0.8 }));
        await finish(tintpair);
      });

      it('the wheel off the canvas is the page\'s: it scrolls the console and picks no side', async () => {
        // Tall enough for the picture and the console at once.
        const tintpair = await open({ viewport: { height: 1200 } });
        for (let i = 0; i < 4; ++i) await tintpair.type('h');
        // The page scrolls the panel to its newest line a frame after the
        // text: only then is its top the test's to set, else the wheel finds
        // the panel at its end and scrolls the page instead.
        await waitInPage(tintpair.page, 'the console scrolled to the fifth help text', consoleScroll, (length) => {
          const element = document.getElementById('console');
          return element.textContent.length >= length && element.scrollTop > 0 &&
            element.scrollTop + element.clientHeight >= element.scrollHeight - 1;
        }, 5 * kHelp.length);
        const panel = await tintpair.page.$eval('#console', (element) => {
          const r = element.getBoundingClientRect();
          element.scrollTop = 0;
          return { x: r.left + r.width * 0.75, y: r.top + r.height / 2 };
        });
        // Pressed in the left half; the wheel turns over the right of the page.
        await tintpair.movePointer([100, 150]);
        await tintpair.pressButton(1);
        await tintpair.page.mouse.move(panel.x, panel.y);
        await tintpair.page.mouse.wheel({ deltaY: 120 });
        await waitInPage(tintpair.page, 'the wheel to scroll the console', consoleScroll,
          () => document.getElementById('console').scrollTop > 0);
        // Had the page scrolled, the canvas would have moved under the frame read.
        assert.equal((await tintpair.page.evaluate(consoleScroll)).page, 0, 'the wheel scrolled the page');
        await tintpair.movePointer([100, 60]);
        await tintpair.releaseButton(1);
        assertProbes(await tintpair.settledFrame(), expectedFrame({ leftAlpha: 0.8 }));
        await finish(tintpair);
      });

      it('the readouts follow their own alpha and show the clamped value', async () => {
        const tintpair = await open();
        const readouts = async () => {
          const image = await tintpair.settledFrame();
          const at = probes(image.width, image.height);
          return { left: image.mask(at.leftReadoutBox, isWhite), right: image.mask(at.rightReadoutBox, isWhite) };
        };
        const start = await readouts();
        assert.equal(start.right, start.left, 'both show A = 0.50');
        await dragToRow(tintpair, kLeftColumn, 60);
        const leftMoved = await readouts();
        assert.notEqual(leftMoved.left, start.left, 'the left readout still shows 0.50');
        assert.equal(leftMoved.right, start.right, 'the right readout changed with the left alpha');
        await dragToRow(tintpair, kRightColumn, 60);
        assert.equal((await readouts()).right, leftMoved.left, 'both show A = 0.80');

        await dragToRow(tintpair, kLeftColumn, 0);
        const one = (await readouts()).left;
        await dragToRow(tintpair, kLeftColumn, -10);
        assert.equal((await readouts()).left, one, 'above the canvas: not A = 1.00');
        await dragToRow(tintpair, kLeftColumn, 300);
        const zero = (await readouts()).left;
        assert.notEqual(zero, one);
        await dragToRow(tintpair, kLeftColumn, 340);
        assert.equal((await readouts()).left, zero, 'below the canvas: not A = 0.00');
        await finish(tintpair);
      });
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

    describe('every failure is said on the page', () => {
      let brokenServer;
      before(async () => {
        brokenServer = await serveFolder(brokenRoot);
      });
      after(async () => {
        await brokenServer?.close();
      });

      for (const c of kStartFailures) {
        it(`${c.name}`, async () => {
          const page = await browser.newPage();
          const errors = [];
          page.on('pageerror', (error) => errors.push(String(error)));
          try {
            await page.evaluateOnNewDocument(watchUncaught);
            if (c.preload) await page.evaluateOnNewDocument(c.preload);
            await page.goto(c.folder ? brokenServer.url + c.folder : server.url);
            const ended = await stoppedPage(page, errors);
            assert.match(ended, c.says);
            if (c.advice) assert.match(ended, c.advice);
          } finally {
            await page.close();
          }
        });
      }

      // Served and from the file system: WebKit without WebGL has no
      // WebGLRenderingContext at all, and a script naming it would stop the
      // page with an error (from a file, a bare "Script error.").
      // Served, the program's standard error is read in the browser's
      // console too. (WebKit's console is read from the page, which from a
      // file only starts once it has loaded.)
      const kNoWebGLPlaces = [
        { name: 'served', url: () => server.url, printed: 'tintpair: no WebGL context could be created' },
        { name: 'from the file system', url: () => pathToFileURL(path.join(kSite, 'index.html')).href },
      ];
      for (const place of kNoWebGLPlaces) {
        it(`without WebGL, ${place.name}: says what to do, not to reload`, async () => {
          const plain = await launchBrowser(browserName, { webgl: false });
          try {
            const page = await plain.newPage();
            const errors = [];
            const printed = [];
            page.on('pageerror', (error) => errors.push(String(error)));
            page.on('console', (message) => printed.push(message.text()));
            await page.evaluateOnNewDocument(watchUncaught);
            await page.goto(place.url());
            const ended = await stoppedPage(page, errors);
            assert.match(ended, /^tintpair could not start: this browser gives the page no WebGL\b/);
            assert.match(ended, kAdvice);
            assert.doesNotMatch(ended, /[Rr]eload/);
            // The help text is printed only once the window is there.
            assert.equal(await page.$eval('#console', (element) => element.textContent), '');
            if (place.printed) assert.ok(printed.includes(place.printed), `the console had ${JSON.stringify(printed)}`);
          } finally {
            await plain.close();
          }
        });
      }
    });

    describe('opens anywhere', () => {
      it('the site is one file', () => {
        assert.deepEqual(readdirSync(kSite), ['index.html']);
      });

      const kPlaces = [
        { name: 'from the file system', url: () => pathToFileURL(path.join(kSite, 'index.html')).href },
        { name: 'its parts apart, served', folder: kParts },
      ];
      for (const place of kPlaces) {
        it(`${place.name}: starts and draws`, async () => {
          const partsServer = place.folder ? await serveFolder(place.folder) : null;
          try {
            const tintpair = await TintpairPage.open(browser, partsServer ? partsServer.url : place.url());
            assert.equal(await tintpair.consoleText(), kHelp);
            assertProbes(await tintpair.grab(), expectedFrame());
            await finish(tintpair);
          } finally {
            await partsServer?.close();
          }
        });
      }

      it('Back after another page finds it as it was left', async () => {
        const tintpair = await open();
        await tintpair.type(kPairs[1].key);
        await tintpair.page.waitForFunction((line) => document.getElementById('console').textContent.endsWith(line),
          {}, kPairs[1].echo);
        await tintpair.page.evaluate(() => { window.__leftHere = true; });
        await tintpair.page.goto(`${server.url}elsewhere`);
        // Not page.goBack: a page restored whole fires no load to wait for.
        await tintpair.page.evaluate(() => history.back());
        await tintpair.page.waitForFunction(() => document.getElementById('console') !== null);
        assert.equal(await tintpair.page.evaluate(() => window.__leftHere), true, 'the page was loaded again');
        assert.equal(await tintpair.consoleText(), kHelp + kPairs[1].echo);
        assertProbes(await tintpair.settledFrame(), expectedFrame({ pairKey: kPairs[1].key }));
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
        const at = probes(600, 600);
        for (const box of [at.leftReadoutBox, at.rightReadoutBox]) {
          assert.ok(image.count(box, isWhite) >= kMinLabelPixels, `readout in ${box}`);
        }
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
}
