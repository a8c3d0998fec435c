// What the browser tests of the page share: the settings, the cases and
// texts from the model, a few checks, and the per-browser fixture (a server
// for the built site and one browser, each case opening its own tab).
//
// Settings: TINTPAIR_SITE (the built site/), TINTPAIR_PARTS (the same page
// with its parts apart, parts/ beside it by default), TINTPAIR_BROWSERS (a
// comma list, default all three), TINTPAIR_BLEND_MODEL (the native model tool).

import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe } from 'node:test';
import { fileURLToPath } from 'node:url';

import { kBrowsers, launchBrowser } from './browsers.mjs';
import { cases, probes, texts, pairs } from './model.mjs';
import { isWhite, probeFrame } from './probes.mjs';
import { serveFolder } from './server.mjs';
import { TintpairPage } from './tintpair_page.mjs';

export { toldSettled } from './tintpair_page.mjs';

export const kRepo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const kSite = process.env.TINTPAIR_SITE || path.join(kRepo, 'build-web/site');
export const kParts = process.env.TINTPAIR_PARTS || path.join(kSite, '../parts');
const kBrowsersToRun = (process.env.TINTPAIR_BROWSERS || kBrowsers.join(',')).split(',').filter(Boolean);

export const kCases = cases();
export const kStart = { width: kCases.start[0], height: kCases.start[1] };
// Columns well inside each half of the start window.
export const kLeftColumn = kCases.leftColumn;
export const kRightColumn = kCases.rightColumn;
// A stroke label has a few hundred pixels; a handful could be noise.
export const kMinLabelPixels = 50;

export const { title: kTitle, help: kHelp } = texts();
export const kPairs = pairs();

// The probes against the model, reported as the window tests report them.
export function assertProbes(image, want, what = '') {
  const report = probeFrame(image, want);
  assert.ok(report.ok, `${what ? `${what}: ` : ''}${report.text}`);
}

// Presses on column x at a row other than y, then drags to row y.
// With scale, in a window that many times the start size.
export async function dragToRow(tintpair, x, y, scale = 1) {
  const pressRow = y === kStart.height / 2 ? kStart.height / 4 : kStart.height / 2;
  await tintpair.drag([x * scale, pressRow * scale], [x * scale, y * scale]);
}

// Waits in the page until condition(...args) holds; if it never does, says
// what it waited for and what seen() gave.
export async function waitInPage(page, what, seen, condition, ...args) {
  try {
    await page.waitForFunction(condition, {}, ...args);
  } catch (error) {
    throw new Error(`${error.message} waiting for ${what}; saw ${JSON.stringify(await page.evaluate(seen))}`);
  }
}

// Where the console panel and the page are scrolled, and how far each can.
export function consoleScroll() {
  const element = document.getElementById('console');
  return { console: element.scrollTop, consoleEnd: element.scrollHeight - element.clientHeight,
           page: window.scrollY, text: element.textContent.length };
}
// Drags both triangles to the case's rows (in a window scale times the start
// size) and holds the two readouts to the model's texts: they look alike
// exactly when the texts are alike, so an alpha cut to two decimals instead
// of rounded shows. Returns the frame.
export async function checkReadouts(tintpair, c, scale = 1) {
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

if (!existsSync(path.join(kSite, 'index.html'))) {
  throw new Error(`${kSite}/index.html is missing: build the page first (scripts/web --build)`);
}

// Each browser's cases, one after another: fn gets the browser's name,
// open(options) for a tab with the program started (options.query: the
// page's address ends with it), finish(tintpair) to end
// a case, and the browser and the site's server while they run.
export function forEachBrowser(fn) {
  for (const browserName of kBrowsersToRun) {
    describe(browserName, { concurrency: false }, () => {
      let server;
      let browser;

      before(async () => {
        server = await serveFolder(kSite);
        browser = await launchBrowser(browserName);
      });

      after(async () => {
        await browser?.close();
        await server?.close();
      });

      // Every case ends with no uncaught error in the page, and its tab closed.
      async function finish(tintpair) {
        assert.deepEqual(tintpair.errors, [], 'uncaught errors in the page');
        await tintpair.close();
      }

      fn({
        browserName,
        open: (options = {}) => TintpairPage.open(browser, server.url + (options.query || ''), options),
        finish,
        get browser() { return browser; },
        get server() { return server; },
      });
    });
  }
}
