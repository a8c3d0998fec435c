// The browser leg of the benchmarks: tintpair's page against a plain
// hand-written WebGL page drawing the same two blended triangles, loaded in
// turn in each browser. Figures: time from navigation to the first frame
// with the picture, to the first draw call, and the page's weight as served
// (uncompressed and gzipped). Exits 3 when a budget is missed.
//
// The first frame is the page's first presented frame with the picture:
// the browser's own first-contentful-paint time (Chromium takes it when the
// frame is presented), which both browsers give alike for both pages. It
// counts the page's own first paint when that comes after the draw, which a
// draw-call time leaves out. Should a page paint before it draws, that
// paint is not the picture's: the end of the rendering update after the
// draw stands for it instead (an earlier time than the presentation, which
// favours that page), and the report says how often.
//
// Usage: node bench/web_bench.mjs [--rounds N] [--warmup N] [--browsers chromium,firefox]

import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { launchBrowser } from '../tests/web/support/browsers.mjs';
import { serveFolder } from '../tests/web/support/server.mjs';

const kRepo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const kPages = {
  plain: path.join(kRepo, 'bench/plain_webgl'),
  tintpair: process.env.TINTPAIR_SITE || path.join(kRepo, 'build-web/site'),
};
// Budgets, against the plain page: the first frame, per browser, and the
// weight.
const kFirstFrameBudget = { chromium: 1.3, firefox: 1.4 };
const kWeightBudgetBytes = 110 * 1024;
const kBudgetMissedStatus = 3;

function options() {
  const settings = { rounds: 7, warmup: 1, browsers: ['chromium', 'firefox'] };
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; i += 2) {
    const [name, value] = [args[i], args[i + 1]];
    if (name === '--rounds' || name === '--warmup') {
      settings[name.slice(2)] = Number(value);
      if (!Number.isInteger(settings[name.slice(2)]) || settings[name.slice(2)] < 0) throw new Error(`bad ${name}`);
    } else if (name === '--browsers') {
      settings.browsers = String(value).split(',');
    } else {
      throw new Error(`unknown option ${name}`);
    }
  }
  return settings;
}

// Marks the first WebGL draw call of the page, and the end of the rendering
// update that paints it, before any of its scripts run.
function markFirstDraw() {
  let inFrame = false;
  let frameTime = null;
  const requestFrame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => requestFrame((time) => {
    inFrame = true;
    frameTime = time;
    try {
      callback(time);
    } finally {
      inFrame = false;
    }
  });
  // The page's first rendering update; callbacks of one update share its
  // time. A first draw before it, or in it, is in the page's first paint.
  let firstFrameTime = null;
  requestFrame((time) => {
    firstFrameTime = time;
  });
  // A message posted from an animation frame callback is taken once that
  // frame's rendering update is over.
  const afterPaint = () => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      window.__benchFirstFrame = performance.now();
    };
    channel.port2.postMessage(null);
  };
  const mark = () => {
    if (window.__benchFirstDraw !== undefined) return;
    window.__benchFirstDraw = performance.now();
    window.__benchInFirstPaint = firstFrameTime === null || (inFrame && frameTime === firstFrameTime);
    if (inFrame) afterPaint();
    else requestFrame(afterPaint);
  };
  for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!type) continue;
    for (const name of ['drawArrays', 'drawElements']) {
      const draw = type.prototype[name];
      type.prototype[name] = function (...args) {
        mark();
        return draw.apply(this, args);
      };
    }
  }
}

// Milliseconds from navigation to the first draw call and to the first
// frame painted with it, in a fresh tab of a fresh browser context: a first
// visit, nothing cached.
async function firstDraw(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  try {
    await page.evaluateOnNewDocument(markFirstDraw);
    await page.goto(url);
    await page.waitForFunction(() => window.__benchFirstFrame !== undefined &&
      performance.getEntriesByName('first-contentful-paint').length > 0, { timeout: 20000 });
    const marks = await page.evaluate(() => ({
      draw: window.__benchFirstDraw,
      rendered: window.__benchFirstFrame,
      painted: performance.getEntriesByName('first-contentful-paint')[0].startTime,
      inFirstPaint: window.__benchInFirstPaint,
    }));
    const paintedWithPicture = marks.inFirstPaint && marks.painted >= marks.draw;
    return { draw: marks.draw, frame: paintedWithPicture ? marks.painted : marks.rendered, paintedFirst: !paintedWithPicture };
  } finally {
    await context.close();
  }
}

// What the server sent for one load, and what gzip would make of it.
async function weight(browser, server, folder) {
  server.sent.clear();
  await firstDraw(browser, server.url);
  let bytes = 0;
  let gzipped = 0;
  for (const [urlPath, sent] of server.sent) {
    bytes += sent;
    const file = path.join(folder, urlPath === '/' ? 'index.html' : urlPath.slice(1));
    gzipped += gzipSync(readFileSync(file), { level: 9 }).length;
  }
  return { bytes, gzipped, files: [...server.sent.keys()].join(' ') };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const settings = options();
const servers = {};
for (const [name, folder] of Object.entries(kPages)) servers[name] = await serveFolder(folder);

const rows = [];
const missed = [];
for (const browserName of settings.browsers) {
  const browser = await launchBrowser(browserName);
  try {
    const times = { plain: [], tintpair: [] };
    for (let round = 0; round < settings.warmup + settings.rounds; ++round) {
      // Interleaved, and the order swapped every round.
      const order = round % 2 ? ['tintpair', 'plain'] : ['plain', 'tintpair'];
      for (const name of order) {
        const ms = await firstDraw(browser, servers[name].url);
        if (round >= settings.warmup) times[name].push(ms);
      }
    }
    const plainWeight = await weight(browser, servers.plain, kPages.plain);
    const tintpairWeight = await weight(browser, servers.tintpair, kPages.tintpair);
    const medianOf = (name, what) => median(times[name].map((t) => t[what]));
    const frameRatio = medianOf('tintpair', 'frame') / medianOf('plain', 'frame');
    const drawRatio = medianOf('tintpair', 'draw') / medianOf('plain', 'draw');
    if (!(frameRatio <= kFirstFrameBudget[browserName])) missed.push(`${browserName} first frame`);
    if (!(tintpairWeight.bytes <= kWeightBudgetBytes)) missed.push(`${browserName} page weight`);
    rows.push([`${browserName}: first frame after navigation, ms`, medianOf('plain', 'frame').toFixed(1),
               medianOf('tintpair', 'frame').toFixed(1), `${frameRatio.toFixed(2)}x`]);
    rows.push([`${browserName}: first draw call after navigation, ms`, medianOf('plain', 'draw').toFixed(1),
               medianOf('tintpair', 'draw').toFixed(1), `${drawRatio.toFixed(2)}x`]);
    rows.push([`${browserName}: page weight, bytes`, plainWeight.bytes, tintpairWeight.bytes,
               `${(tintpairWeight.bytes / 1024).toFixed(1)} KiB`]);
    rows.push([`${browserName}: page weight gzipped, bytes`, plainWeight.gzipped, tintpairWeight.gzipped,
               `${(tintpairWeight.gzipped / 1024).toFixed(1)} KiB`]);
    const list = (name, what) => times[name].map((t) => t[what].toFixed(0)).join(' ');
    for (const name of ['plain', 'tintpair']) {
      const early = times[name].filter((t) => t.paintedFirst).length;
      if (early > 0) console.error(`${browserName}: ${name} painted before its first draw in ${early} loads`);
    }
    console.error(`${browserName}: tintpair loads ${tintpairWeight.files}; first frames, ms: ` +
                  `plain ${list('plain', 'frame')}; tintpair ${list('tintpair', 'frame')}; first draws, ms: ` +
                  `plain ${list('plain', 'draw')}; tintpair ${list('tintpair', 'draw')}`);
  } finally {
    await browser.close();
  }
}
for (const server of Object.values(servers)) await server.close();

const header = ['figure', 'plain WebGL', 'tintpair', 'tintpair/plain'];
const widths = header.map((h, i) => Math.max(h.length, ...rows.map((r) => String(r[i]).length)));
const line = (cells) => cells.map((c, i) => (i === 0 ? String(c).padEnd(widths[i]) : String(c).padStart(widths[i])))
  .join('   ');
console.log(line(header));
for (const row of rows) console.log(line(row));
const budgets = Object.entries(kFirstFrameBudget).map(([name, ratio]) => `${ratio}x in ${name}`).join(', ');
console.log(`\nBudgets: first frame within ${budgets} the plain page's; page weight at most ` +
            `${kWeightBudgetBytes / 1024} KiB uncompressed. ${missed.length === 0 ? 'Within budget.' : 'OVER BUDGET.'}`);
for (const what of missed) console.error(`web_bench: budget missed: ${what}`);
process.exitCode = missed.length === 0 ? 0 : kBudgetMissedStatus;
