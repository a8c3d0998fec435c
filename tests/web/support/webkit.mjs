// WebKit for the browser tests: Debian's MiniBrowser (WebKitGTK) driven
// through WebKitWebDriver over W3C WebDriver, behind the few parts of
// puppeteer's page the tests use, so one set of tests runs in all three
// engines.
//
// Each page is a driver and a session of its own, so a MiniBrowser of its
// own: they start in a fraction of a second, the driver takes one session at
// a time, and a page at another device pixel ratio needs another process
// anyway, as WebKitGTK takes the ratio from GDK_SCALE.
//
// What WebDriver lacks is made here:
// - scripts run before the page's own (evaluateOnNewDocument) are put into
//   the page's HTML by a small proxy between the browser and the server;
//   from file:// they run once the page has loaded;
// - uncaught errors and console messages are recorded in the page by such
//   a script and handed to the 'pageerror' and 'console' listeners with
//   each call into the page;
// - screenshots of a clip are cut from a screenshot of the viewport, as
//   WebKit's element screenshots of a WebGL canvas are black.

import { PNG } from 'pngjs';

import { Driver, injectingProxy } from './webdriver.mjs';
import { Keyboard, Mouse } from './webdriver_input.mjs';

export const kMiniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const kDefaultTimeout = 30000;
// How often a wait asks the page again.
const kPoll = 20;

// Records what the page throws and prints, for the listeners; put before
// the page's own scripts.
function watchPage() {
  if (window.__webdriverRecord) return;
  const record = { errors: [], console: [] };
  window.__webdriverRecord = record;
  window.addEventListener('error', (event) => record.errors.push(event.message));
  window.addEventListener('unhandledrejection', (event) => record.errors.push(String(event.reason)));
  for (const type of ['log', 'info', 'warn', 'error', 'debug']) {
    const print = console[type].bind(console);
    console[type] = (...args) => {
      record.console.push({ type: type === 'warn' ? 'warning' : type, text: args.map(String).join(' ') });
      print(...args);
    };
  }
}

const asScript = (fn, args) => `(${fn.toString()})(${args.map((arg) => JSON.stringify(arg)).join(', ')});`;

class ConsoleMessage {
  constructor({ type, text }) {
    this.kind = type;
    this.words = text;
  }

  type() {
    return this.kind;
  }

  text() {
    return this.words;
  }
}

export class WebKitPage {
  constructor(browser) {
    this.browser = browser;
    this.session = null;
    this.scale = 1;
    this.preloads = [];
    this.listeners = { pageerror: [], console: [] };
    this.proxies = new Map();
    this.keyboard = new Keyboard(this);
    this.mouse = new Mouse(this);
    this.touchscreen = {
      touchStart: () => {
        throw new Error('WebKitWebDriver sends touch as mouse events: no touch in WebKit here');
      },
    };
  }

  on(event, listener) {
    if (!this.listeners[event]) throw new Error(`no ${event} events from WebKit here`);
    this.listeners[event].push(listener);
    return this;
  }

  async open(scale) {
    if (this.session) {
      if (scale !== this.scale) {
        throw new Error('WebKitGTK takes the device pixel ratio from GDK_SCALE: it cannot change in an open page');
      }
      return;
    }
    this.scale = scale;
    this.driver = await Driver.start(scale);
    const created = await this.driver.send('POST', '/session', { capabilities: { alwaysMatch: this.browser.capabilities } });
    this.session = created.sessionId;
    await this.command('POST', '/timeouts', { script: kDefaultTimeout, pageLoad: kDefaultTimeout });
  }

  async command(method, route, body) {
    if (!this.session) await this.open(1);
    return this.driver.send(method, `/session/${this.session}${route}`, body);
  }

  async perform(actions) {
    await this.command('POST', '/actions', { actions });
  }

  // The window so that the viewport is width by height CSS pixels: the
  // browser's own bar takes some of the window.
  async setViewport({ width, height, deviceScaleFactor = 1 }) {
    await this.open(deviceScaleFactor);
    // The window takes its new size a little later: each step waits for it.
    const resize = async (outer, inner) => {
      await this.command('POST', '/window/rect', outer);
      await this.waitForFunction((want, view) => {
        const seen = view ? [window.innerWidth, window.innerHeight] : [window.outerWidth, window.outerHeight];
        return seen[0] === want.width && seen[1] === want.height;
      }, {}, inner || outer, Boolean(inner));
    };
    await resize({ width, height });
    const bar = await this.evaluate(() => window.outerHeight - window.innerHeight);
    await resize({ width, height: height + bar }, { width, height });
  }

  evaluateOnNewDocument(fn, ...args) {
    this.preloads.push(asScript(fn, args));
  }

  async goto(url) {
    let target = url;
    if (/^https?:/.test(url)) {
      const { origin, pathname, search, hash } = new URL(url);
      if (!this.proxies.has(origin)) {
        this.proxies.set(origin, await injectingProxy(origin, [asScript(watchPage, []), ...this.preloads]));
      }
      target = this.proxies.get(origin).url + pathname + search + hash;
    }
    await this.command('POST', '/url', { url: target });
    // A page from the file system gets its scripts only now.
    if (!/^https?:/.test(url)) {
      for (const script of [asScript(watchPage, []), ...this.preloads]) {
        await this.command('POST', '/execute/sync', { script, args: [] });
      }
    }
  }

  // Back in the session's history, as the browser's button goes: the
  // driver answers once the page is back, restored whole or loaded again.
  async goBack() {
    await this.command('POST', '/back', {});
  }

  // Runs fn(...args) in the page, awaits what it returns, and hands the
  // page's new errors and console messages to their listeners.
  async evaluate(fn, ...args) {
    const body = typeof fn === 'function' ? `return (${fn.toString()}).apply(null, args);` : `return (${fn});`;
    const script = `const done = arguments[arguments.length - 1];
      const args = Array.prototype.slice.call(arguments, 0, arguments.length - 1);
      const drain = () => {
        const record = window.__webdriverRecord;
        if (!record) return { errors: [], console: [] };
        return { errors: record.errors.splice(0), console: record.console.splice(0) };
      };
      Promise.resolve().then(() => { ${body} }).then(
        (value) => done({ value: value === undefined ? null : value, ...drain() }),
        (error) => done({ thrown: String(error && error.stack ? error.message + '\\n' + error.stack : error), ...drain() }));`;
    const result = await this.command('POST', '/execute/async', { script, args });
    for (const error of result.errors) for (const listener of this.listeners.pageerror) listener(new Error(error));
    for (const message of result.console) for (const listener of this.listeners.console) listener(new ConsoleMessage(message));
    if (result.thrown !== undefined) throw new Error(`in the page: ${result.thrown}`);
    return result.value;
  }

  async $eval(selector, fn, ...args) {
    return this.evaluate(`(() => {
      const element = document.querySelector(${JSON.stringify(selector)});
      if (!element) throw new Error('no element matches ' + ${JSON.stringify(selector)});
      return (${fn.toString()})(element, ...${JSON.stringify(args)});
    })()`);
  }

  // Asks the page until fn(...args) is true, for at most timeout ms; a
  // navigation in between is waited through. Each question is over at once:
  // WebKit's driver never answers a script whose document goes away while
  // it waits.
  async waitForFunction(fn, { timeout = kDefaultTimeout } = {}, ...args) {
    const deadline = Date.now() + timeout;
    let last = 'nothing yet';
    for (;;) {
      try {
        const value = await this.evaluate(fn, ...args);
        if (value) return value;
        last = JSON.stringify(value);
      } catch (error) {
        // The document went away under the call: ask the next one.
        last = error.message;
      }
      if (Date.now() >= deadline) {
        throw new Error(`timed out after ${timeout} ms waiting for ${fn.toString()} (with ${JSON.stringify(args)}); ` +
                        `last seen: ${last}`);
      }
      await new Promise((resolve) => setTimeout(resolve, kPoll));
    }
  }

  async focus(selector) {
    await this.$eval(selector, (element) => element.focus());
  }

  async click(selector) {
    const found = await this.command('POST', '/element', { using: 'css selector', value: selector });
    const element = Object.values(found)[0];
    await this.command('POST', `/element/${element}/click`, {});
  }

  // The viewport's picture once it has the viewport's size: after a resize
  // the browser may show the old size for a frame or two.
  async viewportShot(view) {
    const want = [Math.round(view.width * view.ratio), Math.round(view.height * view.ratio)];
    const deadline = Date.now() + kDefaultTimeout;
    for (;;) {
      const png = PNG.sync.read(Buffer.from(await this.command('GET', '/screenshot'), 'base64'));
      if (png.width === want[0] && png.height === want[1]) return png;
      if (Date.now() > deadline) {
        throw new Error(`timed out waiting for a ${want.join('x')} screenshot of the viewport; the last was ` +
                        `${png.width}x${png.height}`);
      }
      await this.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
    }
  }

  // A PNG of the viewport, or of clip (CSS pixels of the page, from its
  // corner, as puppeteer's) cut from it. Parts of a clip outside the
  // viewport are scrolled into it, one viewport at a time, and put together;
  // the page is then scrolled back.
  async screenshot({ clip } = {}) {
    // As puppeteer's, after the page's next frame.
    const view = await this.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve({
      width: window.innerWidth, height: window.innerHeight, x: window.scrollX, y: window.scrollY,
      ratio: window.devicePixelRatio }))));
    let shot = await this.viewportShot(view);
    if (!clip) return PNG.sync.write(shot);
    const { ratio } = view;
    // From the viewport's corner, in device pixels.
    const [left, top] = [Math.round((clip.x - view.x) * ratio), Math.round((clip.y - view.y) * ratio)];
    const [width, height] = [Math.round(clip.width * ratio), Math.round(clip.height * ratio)];
    const cut = new PNG({ width, height });
    const scrollTo = (x, y) => this.evaluate((toX, toY) => new Promise((resolve) => {
      window.scrollTo(toX, toY);
      requestAnimationFrame(() => requestAnimationFrame(() => resolve({ x: window.scrollX, y: window.scrollY })));
    }), x, y);
    let scrolled = { x: view.x, y: view.y };
    try {
      for (let dy = 0; dy < height;) {
        let rowHeight = 0;
        for (let dx = 0; dx < width;) {
          // Device pixels from the corner of the viewport as it was.
          const [x, y] = [left + dx, top + dy];
          const inShot = (at) => [x - (at.x - view.x) * ratio, y - (at.y - view.y) * ratio];
          let [sx, sy] = inShot(scrolled);
          if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) {
            scrolled = await scrollTo(view.x + Math.floor(x / ratio), view.y + Math.floor(y / ratio));
            shot = await this.viewportShot(view);
            [sx, sy] = inShot(scrolled);
            if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) {
              throw new Error(`the page would not scroll to (${x / ratio}, ${y / ratio}) for the clip ${JSON.stringify(clip)}`);
            }
          }
          const w = Math.min(width - dx, shot.width - sx);
          const h = Math.min(height - dy, shot.height - sy);
          PNG.bitblt(shot, cut, sx, sy, w, h, dx, dy);
          dx += w;
          rowHeight = rowHeight ? Math.min(rowHeight, h) : h;
        }
        dy += rowHeight;
      }
    } finally {
      if (scrolled.x !== view.x || scrolled.y !== view.y) await scrollTo(view.x, view.y);
    }
    return PNG.sync.write(cut);
  }

  async close() {
    this.browser.pages.delete(this);
    try {
      if (this.session) await this.driver.send('DELETE', `/session/${this.session}`);
    } finally {
      this.session = null;
      this.driver?.stop();
      for (const proxy of this.proxies.values()) await proxy.close();
      this.proxies.clear();
    }
  }
}

export class WebKitBrowser {
  constructor({ webgl = true } = {}) {
    this.capabilities = {
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': {
        binary: process.env.TINTPAIR_MINIBROWSER || kMiniBrowser,
        args: ['--automation', ...(webgl ? [] : ['--enable-webgl=false'])],
      },
    };
    this.pages = new Set();
  }

  async newPage() {
    const page = new WebKitPage(this);
    this.pages.add(page);
    return page;
  }

  // Every page is a fresh browser already.
  async createBrowserContext() {
    const pages = [];
    return {
      newPage: async () => {
        const page = await this.newPage();
        pages.push(page);
        return page;
      },
      close: async () => {
        for (const page of pages) await page.close();
      },
    };
  }

  async close() {
    for (const page of [...this.pages]) await page.close();
  }
}
