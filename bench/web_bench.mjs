// The browser leg of the benchmarks: tintpair's page against two anchors,
// loaded in turn in each browser (Chromium, Firefox ESR, WebKit):
// - the bare page (bench/plain_webgl): a canvas and a hand-written WebGL
//   script drawing the two blended triangles; what the content costs shows
//   against it;
// - the same-content page: tintpair's own HTML, styles, text and buttons,
//   made here from the built page (its parts apart, so its scripts are
//   elements of their own, and its stylesheet put inside it, as the one
//   file has it) with its scripts replaced by a hand-written WebGL script
//   that draws the same first picture and writes every text and state the
//   page shows with it, read from the page in the first browser
//   (bench/same_content.js): the limit for a page that teaches.
// Figures: time from navigation to the first frame with the picture, to the
// first draw call, the phases before it, and the page's weight as served
// (uncompressed and gzipped). Exits 3 when a budget is missed.
//
// The first frame is the page's first presented frame with the picture:
// the browser's own first-contentful-paint time (Chromium takes it when the
// frame is presented), which every browser gives alike for every page. It
// counts the page's own first paint when that comes after the draw, which a
// draw-call time leaves out. Should a page paint before it draws, that
// paint is not the picture's: the end of the rendering update after the
// draw stands for it instead (an earlier time than the presentation, which
// favours that page), and the report says how often.
//
// Usage: node bench/web_bench.mjs [--rounds N] [--warmup N] [--browsers chromium,firefox,webkit]
//   [--compare SITE]
// --compare loads another build's site (a folder with its index.html) in
// the same rounds, as a fourth page: a change measured against the build
// before it, interleaved.

import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { kBrowsers, launchBrowser } from '../tests/web/support/browsers.mjs';
import { serveFolder } from '../tests/web/support/server.mjs';

const kRepo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const kSite = process.env.TINTPAIR_SITE || path.join(kRepo, 'build-web/site');
const kParts = process.env.TINTPAIR_PARTS || path.join(kSite, '../parts');
const kTitles = { bare: 'bare WebGL', same: 'same content', tintpair: 'tintpair', compare: 'compared build' };
// Budgets for the first frame: against the same-content page in every
// browser, and against the bare page per browser; and the weight.
const kSameContentBudget = 1.15;
const kBareBudget = { chromium: 1.3, firefox: 1.4, webkit: 1.6 };
const kWeightBudgetBytes = 110 * 1024;
const kBudgetMissedStatus = 3;

function options() {
  const settings = { rounds: 7, warmup: 1, browsers: kBrowsers, compare: null };
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; i += 2) {
    const [name, value] = [args[i], args[i + 1]];
    if (name === '--rounds' || name === '--warmup') {
      settings[name.slice(2)] = Number(value);
      if (!Number.isInteger(settings[name.slice(2)]) || settings[name.slice(2)] < 0) throw new Error(`bad ${name}`);
    } else if (name === '--compare') {
      settings.compare = path.resolve(String(value));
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

// The phases of tintpair's start: its code's text decoded (from its first
// step, the text read as bytes, or base64 decoded in a build before, to the
// compile), compiled and instantiated (start and end of each, from
// navigation), before any of its scripts run.
function timeStartPhases() {
  window.__benchPhases = {};
  const timed = (name, run) => function (...args) {
    const start = performance.now();
    try {
      return new.target ? Reflect.construct(run, args, new.target) : run.apply(this, args);
    } finally {
      if (!window.__benchPhases[name]) window.__benchPhases[name] = [start, performance.now()];
    }
  };
  TextEncoder.prototype.encode = timed('decode', TextEncoder.prototype.encode);
  window.atob = timed('decode', window.atob);
  if (Uint8Array.fromBase64) Uint8Array.fromBase64 = timed('decode', Uint8Array.fromBase64.bind(Uint8Array));
  for (const name of ['Module', 'Instance']) {
    const type = WebAssembly[name];
    const wrapped = timed(name === 'Module' ? 'compile' : 'instantiate', type);
    wrapped.prototype = type.prototype;
    Object.setPrototypeOf(wrapped, type);
    WebAssembly[name] = wrapped;
  }
}

// Milliseconds from navigation to the first draw call, to the first frame
// painted with it, and to each phase before, in a fresh tab of a fresh
// browser context: a first visit, nothing cached. WebKit's pages are each a
// browser of their own, so there one tab stays, warm, and each load has a
// query of its own: nothing cached either.
let loads = 0;
async function firstDraw(browser, url) {
  const warm = browser.warmPage !== undefined;
  const context = warm ? null : await browser.createBrowserContext();
  const page = warm ? browser.warmPage : await context.newPage();
  try {
    if (!warm) {
      await page.evaluateOnNewDocument(markFirstDraw);
      await page.evaluateOnNewDocument(timeStartPhases);
    }
    await page.goto(warm ? `${url}?load=${++loads}` : url);
    await page.waitForFunction(() => window.__benchFirstFrame !== undefined &&
      performance.getEntriesByName('first-contentful-paint').length > 0, { timeout: 20000 });
    const marks = await page.evaluate(() => {
      const navigation = performance.getEntriesByType('navigation')[0];
      return {
        draw: window.__benchFirstDraw,
        rendered: window.__benchFirstFrame,
        painted: performance.getEntriesByName('first-contentful-paint')[0].startTime,
        inFirstPaint: window.__benchInFirstPaint,
        received: navigation.responseEnd,
        phases: window.__benchPhases,
        scriptStart: window.__benchScriptStart ?? null,
      };
    });
    const paintedWithPicture = marks.inFirstPaint && marks.painted >= marks.draw;
    const phase = (name, end) => (marks.phases[name] ? marks.phases[name][end] : null);
    return {
      draw: marks.draw,
      frame: paintedWithPicture ? marks.painted : marks.rendered,
      paintedFirst: !paintedWithPicture,
      received: marks.received,
      // From the page received to its code's first byte decoded (the HTML
      // and the runtime's script read and run), or to the same-content
      // page's drawing script begun.
      codeStart: phase('decode', 0) ?? marks.scriptStart,
      decoded: phase('compile', 0),
      compiled: phase('compile', 1),
      instantiated: phase('instantiate', 1),
    };
  } finally {
    await context?.close();
  }
}

// The same-content page, made from the page's own HTML: every script of
// the page out, the hand-written drawing in, with what tintpair's page
// shows at start (read from it in the first browser).
async function sameContentPage(browser, tintpairUrl) {
  const context = await browser.createBrowserContext();
  let first;
  try {
    const page = await context.newPage();
    await page.goto(tintpairUrl);
    await page.waitForFunction(() => document.getElementById('console').textContent.length > 0 &&
      !/not drawn yet/.test(document.getElementById('canvas').getAttribute('aria-label')));
    // Every text and state the page writes before its first paint: the
    // title, the help text, and after the frame the picture's words, the
    // equation, the readouts, the sliders, the pressed pair and the order.
    first = await page.evaluate(() => {
      const texts = {};
      for (const element of document.querySelectorAll('#picture-text, #order, #last-line-text, #last-line-number, #escape-note')) {
        texts[element.id] = element.textContent;
      }
      const sliders = {};
      for (const slider of document.querySelectorAll('#alphas input')) {
        sliders[slider.id] = { value: slider.value, valueText: slider.getAttribute('aria-valuetext') };
      }
      return {
        title: document.querySelector('title').textContent,
        help: document.getElementById('console').textContent,
        picture: document.getElementById('canvas').getAttribute('aria-label'),
        equation: Array.from(document.querySelectorAll('#equation p'), (row) => row.textContent),
        texts,
        sliders,
        pressed: Array.from(document.querySelectorAll('#pairs button'), (button) => button.getAttribute('aria-checked')),
      };
    });
  } finally {
    await context.close();
  }
  const source = readFileSync(path.join(kParts, 'index.html'), 'utf8')
    .replace(/<link rel="stylesheet" href="([^"]+)">/g,
      (whole, file) => `<style>\n${readFileSync(path.join(kParts, file), 'utf8')}</style>`);
  if (/<link\b[^>]*stylesheet/.test(source) || !source.includes('<style>')) {
    throw new Error('the same-content page would lack the page\'s stylesheet');
  }
  const withoutScripts = source.replace(/<script\b[^>]*>[\s\S]*?<\/script>\s*/g, '');
  const drawing = readFileSync(path.join(kRepo, 'bench/same_content.js'), 'utf8');
  const script = `<script>var kFirst = ${JSON.stringify(first).replace(/</g, '\\u003c')};\n${drawing}</script>\n`;
  const folder = mkdtempSync(path.join(os.tmpdir(), 'tintpair-same-content-'));
  writeFileSync(path.join(folder, 'index.html'), withoutScripts.replace('</body>', `${script}</body>`));
  return folder;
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
  const sorted = values.filter((value) => value !== null).sort((a, b) => a - b);
  if (sorted.length === 0) return null;
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
// Chromium presents frames in steps of a few milliseconds, so two runs of
// one build can have medians a step apart: the mean shows a change smaller
// than a step. The budgets are on the medians.
const mean = (values) => {
  const present = values.filter((value) => value !== null);
  return present.length === 0 ? null : present.reduce((sum, value) => sum + value, 0) / present.length;
};

const settings = options();
const kNames = ['bare', 'same', 'tintpair', ...(settings.compare ? ['compare'] : [])];
const folders = { bare: path.join(kRepo, 'bench/plain_webgl'), tintpair: kSite };
if (settings.compare) folders.compare = settings.compare;
const servers = {};
for (const name of Object.keys(folders)) servers[name] = await serveFolder(folders[name]);

const rows = [];
const phaseRows = [];
const missed = [];
const ms = (value) => (value === null || Number.isNaN(value) ? '-' : value.toFixed(1));
for (const browserName of settings.browsers) {
  const browser = await launchBrowser(browserName);
  try {
    if (!servers.same) {
      folders.same = await sameContentPage(browser, servers.tintpair.url);
      servers.same = await serveFolder(folders.same);
    }
    if (browserName === 'webkit') {
      browser.warmPage = await browser.newPage();
      await browser.warmPage.evaluateOnNewDocument(markFirstDraw);
      await browser.warmPage.evaluateOnNewDocument(timeStartPhases);
    }
    const times = Object.fromEntries(kNames.map((name) => [name, []]));
    for (let round = 0; round < settings.warmup + settings.rounds; ++round) {
      // Interleaved, the order turned every round.
      const order = kNames.map((_, i) => kNames[(i + round) % kNames.length]);
      for (const name of order) {
        const result = await firstDraw(browser, servers[name].url);
        if (round >= settings.warmup) times[name].push(result);
      }
    }
    const weights = {};
    for (const name of kNames) weights[name] = await weight(browser, servers[name], folders[name]);
    const medianOf = (name, what) => median(times[name].map((t) => t[what]));
    const ratio = (what, anchor) => medianOf('tintpair', what) / medianOf(anchor, what);
    const frameToBare = ratio('frame', 'bare');
    const frameToSame = ratio('frame', 'same');
    if (!(frameToBare <= kBareBudget[browserName])) missed.push(`${browserName} first frame against the bare page`);
    if (!(frameToSame <= kSameContentBudget)) missed.push(`${browserName} first frame against the same-content page`);
    if (!(weights.tintpair.bytes <= kWeightBudgetBytes)) missed.push(`${browserName} page weight`);
    const times3 = (what) => kNames.map((name) => ms(medianOf(name, what)));
    rows.push([`${browserName}: first frame after navigation, ms`, ...times3('frame'), `${frameToBare.toFixed(2)}x`,
               `${frameToSame.toFixed(2)}x`]);
    rows.push([`${browserName}: first frame, mean of the loads, ms`,
               ...kNames.map((name) => ms(mean(times[name].map((t) => t.frame)))), '', '']);
    rows.push([`${browserName}: first draw call after navigation, ms`, ...times3('draw'),
               `${ratio('draw', 'bare').toFixed(2)}x`, `${ratio('draw', 'same').toFixed(2)}x`]);
    rows.push([`${browserName}: page weight, bytes`, ...kNames.map((name) => weights[name].bytes),
               `${(weights.tintpair.bytes / 1024).toFixed(1)} KiB`, '']);
    rows.push([`${browserName}: page weight gzipped, bytes`, ...kNames.map((name) => weights[name].gzipped),
               `${(weights.tintpair.gzipped / 1024).toFixed(1)} KiB`, '']);
    // The phases, medians from navigation: page received, script begun
    // (tintpair: its code's decoding begun, once the HTML and the runtime's
    // script are read and run), code decoded, compiled and instantiated
    // (tintpair only), first draw, first frame.
    for (const name of kNames) {
      const at = (what) => ms(medianOf(name, what));
      const own = (what) => (name === 'tintpair' || name === 'compare' ? at(what) : '');
      phaseRows.push([`${browserName}: ${kTitles[name]}`, at('received'), name === 'bare' ? '' : at('codeStart'),
                      own('decoded'), own('compiled'), own('instantiated'), at('draw'), at('frame')]);
    }
    const list = (name, what) => times[name].map((one) => one[what].toFixed(0)).join(' ');
    for (const name of kNames) {
      const early = times[name].filter((one) => one.paintedFirst).length;
      if (early > 0) console.error(`${browserName}: ${name} painted before its first draw in ${early} loads`);
    }
    console.error(`${browserName}: tintpair loads ${weights.tintpair.files}; first frames, ms: ` +
                  kNames.map((name) => `${name} ${list(name, 'frame')}`).join('; ') + '; first draws, ms: ' +
                  kNames.map((name) => `${name} ${list(name, 'draw')}`).join('; '));
  } finally {
    await browser.close();
  }
}
for (const server of Object.values(servers)) await server.close();
if (folders.same) rmSync(folders.same, { recursive: true, force: true });

function table(header, body) {
  const widths = header.map((h, i) => Math.max(h.length, ...body.map((r) => String(r[i]).length)));
  const line = (cells) => cells.map((c, i) => (i === 0 ? String(c).padEnd(widths[i]) : String(c).padStart(widths[i])))
    .join('   ');
  console.log(line(header));
  for (const row of body) console.log(line(row));
}
table(['figure', ...kNames.map((name) => kTitles[name]), 'tintpair/bare', 'tintpair/same'], rows);
console.log('\nPhases of the start, medians in ms from navigation:');
table(['page', 'received', 'script begun', 'decoded', 'compiled', 'instantiated', 'first draw', 'first frame'],
      phaseRows);
const bare = Object.entries(kBareBudget).filter(([name]) => settings.browsers.includes(name))
  .map(([name, r]) => `${r}x in ${name}`).join(', ');
console.log(`\nBudgets: first frame within ${kSameContentBudget}x the same-content page's in every browser, and ` +
            `within ${bare} the bare page's; page weight at most ${kWeightBudgetBytes / 1024} KiB uncompressed. ` +
            `${missed.length === 0 ? 'Within budget.' : 'OVER BUDGET.'}`);
for (const what of missed) console.error(`web_bench: budget missed: ${what}`);
process.exitCode = missed.length === 0 ? 0 : kBudgetMissedStatus;
