// Takes the browser page's pictures for docs/browser.md: the page in Chromium
// after a press of 2 (the model's second pair), and the workbench beside the
// picture in a wide window, with the window's alpha channel, chosen colours
// and the probe on the overlap; each checked against the blending model
// before it is written.
// Usage: node docs/gallery/web_page.mjs PAGE.png WORKBENCH.png   (the page built in build-web/site)

import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchBrowser } from '../../tests/web/support/browsers.mjs';
import { expectedFrame, expectedStates, pairs, probes } from '../../tests/web/support/model.mjs';
import { probeFrame } from '../../tests/web/support/probes.mjs';
import { serveFolder } from '../../tests/web/support/server.mjs';
import { TintpairPage, toldSettled } from '../../tests/web/support/tintpair_page.mjs';
import { applyStates, kSweepStart, modelState, stateProblems } from '../../tests/web/support/workbench.mjs';

const kRepo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const kSite = process.env.TINTPAIR_SITE || path.join(kRepo, 'build-web/site');
// The heading, the window, and beside it its sliders and buttons and the
// equation: the tab as it opens.
const kShot = { x: 0, y: 0, width: 900, height: 800 };
// The workbench beside the picture, in a wide window: the page from its top
// down to the workbench's last control.
const kWide = { width: 1280, height: 1100 };
const kWorkbenchMargin = 16;
const kRegions = ['overlap', 'leftOnly', 'rightOnly', 'background'];
// Yellow over cyan on a blue background, the window storing alpha with the
// alpha's own factors, so that the grey view beside the picture has
// something to show.
const kWorkbenchState = {
  ...kSweepStart, leftFirst: false, leftAlpha: 0.8, rightAlpha: 0.6, background: '#336699',
  destinationRgb: 'GL_ONE_MINUS_DST_ALPHA', windowAlpha: true, separate: true, sourceAlpha: 'GL_ONE',
  destinationAlpha: 'GL_ONE_MINUS_SRC_ALPHA',
};

const [output, workbenchOutput] = process.argv.slice(2);
if (!output || !workbenchOutput) {
  console.error('usage: node docs/gallery/web_page.mjs PAGE.png WORKBENCH.png');
  process.exit(2);
}

// Once the page has told the change, it has settled.
async function settled(tintpair) {
  await tintpair.page.waitForFunction(toldSettled);
  await tintpair.waitForFrames();
}

// The workbench's picture, or the reason it is not the model's.
async function workbenchShot(browser, url) {
  const tintpair = await TintpairPage.open(browser, url, { viewport: kWide });
  const at = probes(300, 300);
  const points = kRegions.map((region) => at[region]);
  const [seen] = await applyStates(tintpair.page, [kWorkbenchState], points, 0);
  const [model] = expectedStates([modelState(kWorkbenchState)]);
  const problems = stateProblems(kWorkbenchState, seen, model, kRegions, points);
  // The probe's cursor on the overlap, from the keyboard.
  await tintpair.page.evaluate(() => window.Module.probe(null));
  await tintpair.page.keyboard.press('Tab');
  await tintpair.page.waitForFunction(() => document.getElementById('probe').textContent.includes('the overlap'));
  await settled(tintpair);
  const bottom = await tintpair.page.evaluate(
    () => document.getElementById('workbench').getBoundingClientRect().bottom + window.scrollY);
  const clip = { x: 0, y: 0, width: kWide.width, height: Math.ceil(bottom) + kWorkbenchMargin };
  const shot = problems.length === 0 && tintpair.errors.length === 0
    ? await tintpair.page.screenshot({ type: 'png', clip, captureBeyondViewport: true }) : null;
  const errors = tintpair.errors.map((error) => `page error: ${error}`);
  await tintpair.close();
  return { shot, problems: [...problems, ...errors] };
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
  await settled(tintpair);
  const image = await tintpair.grab();
  const report = probeFrame(image, expectedFrame({ pairKey: pair.key }));
  if (!report.ok || tintpair.errors.length > 0) {
    const errors = tintpair.errors.map((error) => `\n  page error: ${error}`).join('');
    console.error(`web_page: the page does not match the model, nothing written: ${report.text}${errors}`);
    status = 1;
  } else {
    const page = await tintpair.page.screenshot({ type: 'png', clip: kShot });
    const workbench = await workbenchShot(browser, server.url);
    if (workbench.problems.length > 0) {
      console.error(`web_page: the workbench does not match the model, nothing written:\n  ${workbench.problems.join('\n  ')}`);
      status = 1;
    } else {
      writeFileSync(output, page);
      writeFileSync(workbenchOutput, workbench.shot);
      console.log(`web_page: wrote ${output} and ${workbenchOutput}`);
    }
  }
} finally {
  await browser.close();
  await server.close();
}
process.exit(status);
