// The page's OpenGL 1.1 layer (web/gl_immediate.cpp) held to two contracts
// the program relies on but does not show by itself, with a fixture page
// that draws through the layer alone: flat shading gives each triangle its
// last vertex's colour, and the model-view matrix applies before the
// projection. A later change to the drawing cannot then meet a fault that
// today's frame hides.
//
// Settings: TINTPAIR_GL_LAYER (the built fixture, build-web/gl_layer),
// TINTPAIR_BROWSERS.

import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';

import { kBrowsers, launchBrowser } from './support/browsers.mjs';
import { Image, near } from './support/image.mjs';
import { kTolerance } from './support/probes.mjs';
import { serveFolder } from './support/server.mjs';

const kRepo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const kFixture = process.env.TINTPAIR_GL_LAYER || path.join(kRepo, 'build-web/gl_layer');
const kBrowsersToRun = (process.env.TINTPAIR_BROWSERS || kBrowsers.join(',')).split(',').filter(Boolean);

// The fixture's scene is [0, 4] by [0, 4] on a 200 by 200 canvas.
const kCanvasSide = 200;
const kSceneSide = 4;

const kBlack = [0, 0, 0];
const kGreen = [0, 255, 0];
const kBlue = [0, 0, 255];
const kWhite = [255, 255, 255];

// What the fixture draws and where to look, in scene units.
const kProbes = [
  { name: 'first triangle, last vertex blue', scene: [0.6, 0.6], expected: kBlue },
  { name: 'second triangle, last vertex green', scene: [1.4, 1.4], expected: kGreen },
  { name: 'square moved by the model-view, then projected', scene: [3, 3], expected: kWhite },
  { name: 'nothing drawn', scene: [3, 1], expected: kBlack },
];

const pixelAt = ([x, y]) => [Math.floor((x / kSceneSide) * kCanvasSide),
  kCanvasSide - 1 - Math.floor((y / kSceneSide) * kCanvasSide)];
const rgb = ([r, g, b]) => `rgb(${r}, ${g}, ${b})`;

if (!existsSync(path.join(kFixture, 'index.html'))) {
  throw new Error(`${kFixture}/index.html is missing: build the page first (scripts/web --build)`);
}

for (const browserName of kBrowsersToRun) {
  describe(`${browserName}: the OpenGL layer`, () => {
    let server;
    let browser;

    before(async () => {
      server = await serveFolder(kFixture);
      browser = await launchBrowser(browserName);
    });

    after(async () => {
      await browser?.close();
      await server?.close();
    });

    it('flat shading takes each triangle\'s last vertex colour; model-view applies before the projection', async () => {
      const page = await browser.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(String(error)));
      // Room for the canvas, and as wide as MiniBrowser's window can be.
      await page.setViewport({ width: 500, height: 400, deviceScaleFactor: 1 });
      await page.goto(server.url);
      await page.waitForFunction(() => document.body.dataset.state !== undefined);
      assert.equal(await page.evaluate(() => document.body.dataset.state), 'drawn');
      const clip = await page.$eval('#canvas', (element) => {
        const r = element.getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height };
      });
      const image = Image.fromPng(await page.screenshot({ type: 'png', clip }));
      assert.deepEqual([image.width, image.height], [kCanvasSide, kCanvasSide]);
      const wrong = kProbes
        .map((probe) => ({ ...probe, at: pixelAt(probe.scene), observed: image.at(...pixelAt(probe.scene)) }))
        .filter((probe) => !near(probe.observed, probe.expected, kTolerance))
        .map((p) => `\n  ${p.name} at scene (${p.scene[0]}, ${p.scene[1]}): Expected ${rgb(p.expected)}, Observed ${rgb(p.observed)}`);
      assert.ok(wrong.length === 0, `in the ${kCanvasSide}x${kCanvasSide} fixture:${wrong.join('')}`);
      assert.deepEqual(errors, [], 'uncaught errors in the page');
      await page.close();
    });
  });
}
