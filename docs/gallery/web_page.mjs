// Takes the browser page's picture for docs/browser.md: the page in Chromium after
// a press of 2 (the model's second pair), checked against the blending model
// before it is written.
// Usage: node docs/gallery/web_page.mjs OUTPUT.png   (the page built in build-web/site)

import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchBrowser } from '../../tests/web/support/browsers.mjs';
import { expectedFrame, pairs } from '../../tests/web/support/model.mjs';
import { probeFrame } from '../../tests/web/support/probes.mjs';
import { serveFolder } from '../../tests/web/support/server.mjs';
import { TintpairPage, toldSettled } from '../../tests/web/support/tintpair_page.mjs';

const kRepo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const kSite = process.env.TINTPAIR_SITE || path.join(kRepo, 'build-web/site');
// The heading, the window, and beside it its sliders and buttons and the
// equation: the tab as it opens.
const kShot = { x: 0, y: 0, width: 900, height: 800 };

const output = process.argv[2];
if (!output) {
  console.error('usage: node docs/gallery/web_page.mjs OUTPUT.png');
  process.exit(2);
}

const server = await serveFolder(kSite);
const browser = await launchBrowser('chromium');
let status = 0;
try {
  const tintpair = await TintpairPage.open(browser, server.url);
  const pair = pairs()[1];
  await tintpair.type(pair.key);
  const echo = pair.echo;
  await tintpair.page.waitForFunction((line) => document.getElementById('console').textContent.endsWith(line), {},
    echo);
  await tintpair.waitForFrames();
  // Once the page has told the change, it has settled.
  await tintpair.page.waitForFunction(toldSettled);
  const image = await tintpair.grab();
  const report = probeFrame(image, expectedFrame({ pairKey: pair.key }));
  if (!report.ok || tintpair.errors.length > 0) {
    const errors = tintpair.errors.map((error) => `\n  page error: ${error}`).join('');
    console.error(`web_page: the page does not match the model, nothing written: ${report.text}${errors}`);
    status = 1;
  } else {
    writeFileSync(output, await tintpair.page.screenshot({ type: 'png', clip: kShot }));
    console.log(`web_page: wrote ${output}`);
  }
} finally {
  await browser.close();
  await server.close();
}
process.exit(status);
