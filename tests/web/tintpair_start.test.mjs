// How the page starts, in Chromium, Firefox ESR and WebKit: every failure to
// start said on the page, and the page opening from anywhere it may be put.

import assert from 'node:assert/strict';
import { cpSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';

import { launchBrowser } from './support/browsers.mjs';
import { expectedFrame } from './support/model.mjs';
import { serveFolder } from './support/server.mjs';
import { assertProbes, forEachBrowser, kHelp, kPairs, kParts, kSite } from './support/suite.mjs';
import { TintpairPage } from './support/tintpair_page.mjs';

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
  // Every part but one: the page's own stylesheet and scripts too.
  const copyWithout = (folder, left) => cpSync(kParts, path.join(root, folder), {
    recursive: true,
    filter: (file) => path.relative(kParts, file) !== left,
  });
  copyWithout('no-script', 'tintpair.js');
  copyWithout('no-code', 'tintpair.wasm');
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

forEachBrowser((suite) => {
  const { browserName, open, finish } = suite;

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
        const page = await suite.browser.newPage();
        const errors = [];
        page.on('pageerror', (error) => errors.push(String(error)));
        try {
          await page.evaluateOnNewDocument(watchUncaught);
          if (c.preload) await page.evaluateOnNewDocument(c.preload);
          await page.goto(c.folder ? brokenServer.url + c.folder : suite.server.url);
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
      { name: 'served', url: () => suite.server.url, printed: 'tintpair: no WebGL context could be created' },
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
          const tintpair = await TintpairPage.open(suite.browser, partsServer ? partsServer.url : place.url());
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
      await tintpair.page.goto(`${suite.server.url}elsewhere`);
      // Not puppeteer's goBack: a page restored whole fires no load to wait
      // for. WebKit's driver, though, never answers a script sent while its
      // document goes away, as the next question can be after a script's
      // history.back(): there its own Back, answered once the page is back.
      if (suite.browserName === 'webkit') await tintpair.page.goBack();
      else await tintpair.page.evaluate(() => history.back());
      await tintpair.page.waitForFunction(() => document.getElementById('console') !== null);
      assert.equal(await tintpair.page.evaluate(() => window.__leftHere), true, 'the page was loaded again');
      assert.equal(await tintpair.consoleText(), kHelp + kPairs[1].echo);
      assertProbes(await tintpair.settledFrame(), expectedFrame({ pairKey: kPairs[1].key }));
      await finish(tintpair);
    });
  });
});
