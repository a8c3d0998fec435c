// The browser leg of the benchmarks: tintpair's page against a plain
// hand-written WebGL page drawing the same two blended triangles, loaded in
// turn in each browser. Figures: time from navigation to the first draw
// call, and the page's weight as served (uncompressed and gzipped).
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
const kFirstFrameBudget = 1.2;
const kWeightBudgetBytes = 200 * 1024;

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

// Marks the first WebGL draw call of the page, before any of its scripts run.
function markFirstDraw() {
  const mark = () => {
    if (window.__benchFirstDraw === undefined) window.__benchFirstDraw = performance.now();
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

// Milliseconds from navigation to the first draw call, in a fresh tab.
async function firstDraw(browser, url) {
  const page = await browser.newPage();
  try {
    await page.evaluateOnNewDocument(markFirstDraw);
    await page.goto(url);
    await page.waitForFunction(() => window.__benchFirstDraw !== undefined, { timeout: 20000 });
    return await page.evaluate(() => window.__benchFirstDraw);
  } finally {
    await page.close();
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
let withinBudget = true;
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
    const plainMs = median(times.plain);
    const tintpairMs = median(times.tintpair);
    const ratio = tintpairMs / plainMs;
    withinBudget = withinBudget && ratio <= kFirstFrameBudget && tintpairWeight.bytes <= kWeightBudgetBytes;
    rows.push([`${browserName}: first draw after navigation, ms`, plainMs.toFixed(1), tintpairMs.toFixed(1),
               `${ratio.toFixed(2)}x`]);
    rows.push([`${browserName}: page weight, bytes`, plainWeight.bytes, tintpairWeight.bytes,
               `${(tintpairWeight.bytes / 1024).toFixed(1)} KiB`]);
    rows.push([`${browserName}: page weight gzipped, bytes`, plainWeight.gzipped, tintpairWeight.gzipped,
               `${(tintpairWeight.gzipped / 1024).toFixed(1)} KiB`]);
    console.error(`${browserName}: tintpair loads ${tintpairWeight.files}; first draws, ms: ` +
                  `plain ${times.plain.map((t) => t.toFixed(0)).join(' ')}; ` +
                  `tintpair ${times.tintpair.map((t) => t.toFixed(0)).join(' ')}`);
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
console.log(`\nBudgets: first draw within ${kFirstFrameBudget}x the plain page; page weight at most ` +
            `${kWeightBudgetBytes / 1024} KiB uncompressed. ${withinBudget ? 'Within budget.' : 'OVER BUDGET.'}`);
