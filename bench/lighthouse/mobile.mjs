// The page's start on a phone, as Lighthouse's mobile run measures it, in
// Debian's Chromium: its score, paints, total blocking time and long tasks
// at 360 CSS pixels with a 4x CPU slowdown, over a few runs; and, beside
// it, the long tasks of the bare WebGL page (bench/plain_webgl), which has
// no largest paint for Lighthouse to score, both taken the same way from a
// trace of a load at that width and slowdown.
//
//   node bench/lighthouse/mobile.mjs [--runs N] [--budget-tbt MS] [--budget-score N]
//
// Exits 3 when a run misses a budget (total blocking time under 50 ms, a
// score of 95 or more), naming it. Settings: TINTPAIR_SITE (the built site/),
// TINTPAIR_CHROMIUM.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const kHere = path.dirname(fileURLToPath(import.meta.url));
const kRepo = path.resolve(kHere, '../..');
const kSite = process.env.TINTPAIR_SITE || path.join(kRepo, 'build-web/site');
const kBare = path.join(kRepo, 'bench/plain_webgl');
// Lighthouse and its Chromium driver come from this folder's own lockfile.
const required = createRequire(path.join(kHere, 'package.json'));
const lighthouse = (await import(required.resolve('lighthouse'))).default;
const chromeLauncher = await import(required.resolve('chrome-launcher'));
const puppeteer = (await import(required.resolve('puppeteer-core'))).default;
const { serveFolder } = await import(path.join(kRepo, 'tests/web/support/server.mjs'));

const kPhone = { width: 360, height: 740, deviceScaleFactor: 2 };
const kCpuSlowdown = 4;
// A task is long from 50 ms on, as Lighthouse and the Long Tasks API count.
const kLongTask = 50;
// What a task mostly did, as the trace names it.
const kKinds = ['ParseHTML', 'EvaluateScript', 'FireAnimationFrame', 'TimerFire', 'FunctionCall', 'UpdateLayoutTree',
  'Layout', 'Paint', 'EventDispatch', 'v8.compile', 'v8.wasm.compiledModule', 'MajorGC', 'MinorGC'];

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 ? Number(process.argv[at + 1]) : fallback;
}
const kRuns = option('--runs', 3);
const kBudgetTbt = option('--budget-tbt', 50);
const kBudgetScore = option('--budget-score', 95);

function chromiumPath() {
  if (process.env.TINTPAIR_CHROMIUM) return process.env.TINTPAIR_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

const kFlags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];

// One Lighthouse mobile run, its own Chromium and profile.
async function lighthouseRun(url) {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'tintpair-lighthouse-'));
  const chrome = await chromeLauncher.launch({ chromePath: chromiumPath(), chromeFlags: kFlags, userDataDir: profile });
  try {
    const { lhr } = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error' }, {
      extends: 'lighthouse:default',
      settings: {
        onlyCategories: ['performance'],
        formFactor: 'mobile',
        screenEmulation: { mobile: true, ...kPhone, disabled: false },
        throttlingMethod: 'simulate',
        throttling: { cpuSlowdownMultiplier: kCpuSlowdown },
      },
    });
    const figure = (id) => Math.round(lhr.audits[id].numericValue);
    return {
      score: Math.round(lhr.categories.performance.score * 100),
      fcp: figure('first-contentful-paint'),
      lcp: figure('largest-contentful-paint'),
      tbt: figure('total-blocking-time'),
      si: figure('speed-index'),
      tti: figure('interactive'),
      cls: lhr.audits['cumulative-layout-shift'].numericValue,
      // Each as length@start, and "(other)" where Lighthouse cannot name the script.
      longTasks: (lhr.audits['long-tasks'].details?.items ?? []).map((t) =>
        `${Math.round(t.duration)}@${Math.round(t.startTime)}${/^https?:/.test(t.url) ? '' : ' (other)'}`),
    };
  } finally {
    await chrome.kill();
    rmSync(profile, { recursive: true, force: true });
  }
}

// The renderer's main-thread tasks of kLongTask ms or more in a load of
// url, with the CPU slowed as Lighthouse's run does, from navigation to
// two seconds after the load.
async function longTasks(url) {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'tintpair-trace-'));
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args: kFlags.slice(1),
    userDataDir: profile });
  try {
    const page = await browser.newPage();
    await page.setViewport({ ...kPhone, isMobile: true, hasTouch: true });
    const session = await page.createCDPSession();
    await session.send('Emulation.setCPUThrottlingRate', { rate: kCpuSlowdown });
    await page.tracing.start({ categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink.user_timing', 'loading'] });
    await page.goto(url, { waitUntil: 'load' });
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const events = JSON.parse(Buffer.from(await page.tracing.stop()).toString()).traceEvents;
    // The page's own renderer and navigation (the browser's own pages have
    // renderers too).
    const navigation = events.find((e) => e.name === 'navigationStart' && e.args?.data?.documentLoaderURL === url);
    if (!navigation) throw new Error(`no navigation to ${url} in the trace`);
    const onMain = (e) => e.pid === navigation.pid && e.tid === navigation.tid;
    const start = navigation.ts;
    // What each is: the longest of the events inside it.
    const what = (task) => events.filter((e) => onMain(e) && e !== task && e.ts >= task.ts && e.dur &&
      e.ts + e.dur <= task.ts + task.dur && (kKinds.includes(e.name) || process.env.TINTPAIR_ALL_KINDS))
      .sort((a, b) => b.dur - a.dur).slice(0, process.env.TINTPAIR_ALL_KINDS ? 4 : 1).map((e) => e.name).join('/') || 'other';
    return events.filter((e) => e.name === 'RunTask' && onMain(e) && e.ts >= start && e.dur >= kLongTask * 1000)
      .map((e) => ({ at: Math.round((e.ts - start) / 1000), ms: Math.round(e.dur / 1000), what: what(e) }));
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const site = await serveFolder(kSite);
const bare = await serveFolder(kBare);
const missed = [];
try {
  console.log(`Lighthouse mobile, ${kPhone.width}x${kPhone.height} CSS px at ratio ${kPhone.deviceScaleFactor}, ` +
    `${kCpuSlowdown}x CPU slowdown (simulated), load ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores:`);
  console.log('run  score  FCP ms  LCP ms  TBT ms  SI ms  TTI ms  CLS    long tasks (simulated ms: length@start)');
  for (let run = 1; run <= kRuns; ++run) {
    const r = await lighthouseRun(site.url);
    console.log(`${String(run).padEnd(4)} ${String(r.score).padStart(5)} ${String(r.fcp).padStart(7)} ` +
      `${String(r.lcp).padStart(7)} ${String(r.tbt).padStart(7)} ${String(r.si).padStart(6)} ${String(r.tti).padStart(7)}` +
      `  ${r.cls.toFixed(3)}  ${r.longTasks.join(', ') || 'none'}`);
    if (r.tbt >= kBudgetTbt) missed.push(`run ${run}: total blocking time ${r.tbt} ms, budget under ${kBudgetTbt}`);
    if (r.score < kBudgetScore) missed.push(`run ${run}: score ${r.score}, budget ${kBudgetScore}`);
  }
  console.log(`\nLong tasks in a load with the CPU ${kCpuSlowdown}x slower (traced; ms from navigation: length, mostly what):`);
  for (const [name, server] of [['tintpair', site], ['bare WebGL page', bare]]) {
    for (let run = 1; run <= kRuns; ++run) {
      const tasks = await longTasks(server.url);
      console.log(`${name.padEnd(16)} run ${run}: ${tasks.map((t) => `${t.at}: ${t.ms} (${t.what})`).join(', ') || 'none'}`);
    }
  }
} finally {
  await site.close();
  await bare.close();
}
for (const what of missed) console.error(`lighthouse: budget missed: ${what}`);
process.exit(missed.length > 0 ? 3 : 0);
