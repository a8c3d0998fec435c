// Drives the tintpair page in a browser as a user would: key presses and
// mouse drags through the browser's own input, the canvas read back from the
// composited page, the console panel read as it shows.

import { Image } from './image.mjs';
import { countHelpTexts } from './model.mjs';

// Room around the page's window, so drags can leave it on every side.
const kViewport = { width: 900, height: 800 };
const kTimeout = 20000;
const kPoll = 20;
// How long a pointer move may take to reach the page before it is sent
// again, and how many times.
const kPointerSeen = 2000;
const kPointerTries = 5;
async function pollUntil(what, check, timeout = kTimeout) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, kPoll));
  }
}

// In the page: whether the line for screen readers has been written for the
// picture as it is now, which it is once the picture has settled: it then
// names the overlap's colour as the picture's label does.
export function toldSettled() {
  const told = document.getElementById('picture-text').textContent;
  const overlap = /red [\d.]+, green [\d.]+, blue [\d.]+/.exec(document.getElementById('canvas').getAttribute('aria-label'));
  return told !== '' && overlap !== null && told.includes(overlap[0]);
}

// Puppeteer's names for the window's buttons 1 to 3.
const kButtons = { 1: 'left', 2: 'middle', 3: 'right' };

export class TintpairPage {
  constructor(page, deviceScaleFactor) {
    this.page = page;
    this.deviceScaleFactor = deviceScaleFactor;
    this.errors = [];
    page.on('pageerror', (error) => this.errors.push(String(error && error.message ? error.message : error)));
  }

  // A fresh tab on the page at url, once it has printed its help and drawn.
  // viewport may change the tab's size and give it touch ({ hasTouch }).
  static async open(browser, url, { deviceScaleFactor = 1, viewport = {} } = {}) {
    const page = await browser.newPage();
    const tintpair = new TintpairPage(page, deviceScaleFactor);
    await page.setViewport({ ...kViewport, ...viewport, deviceScaleFactor });
    await page.goto(url);
    await pollUntil('the help text', async () => (await tintpair.consoleText()).length > 0);
    await tintpair.waitForFrames();
    return tintpair;
  }

  async close() {
    await this.page.close();
  }

  async title() {
    // The element's text: document.title folds runs of blanks into one.
    return this.page.$eval('title', (element) => element.textContent);
  }

  async consoleText() {
    return this.page.$eval('#console', (element) => element.textContent);
  }

  // The page's own word that the program has ended; empty while it runs.
  async endedText() {
    return this.page.$eval('#ended', (element) => (element.hidden ? '' : element.textContent));
  }

  // The canvas: where it is on the page (CSS pixels) and its drawing
  // buffer's size (device pixels), which is the window size the program sees.
  async canvas() {
    return this.page.$eval('#canvas', (element) => {
      const r = element.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height, bufferWidth: element.width,
               bufferHeight: element.height };
    });
  }

  // Lets the browser run its next frames, in which a requested redraw
  // happens and is composited.
  async waitForFrames() {
    await this.page.evaluate(
      () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve()))));
  }

  // The canvas as the page shows it, in device pixels. The clip is in the
  // document's coordinates, the canvas's box in the viewport's: they differ
  // once the page has scrolled (the focus on a control further down).
  async grab() {
    const c = await this.canvas();
    const scroll = await this.page.evaluate(() => [window.scrollX, window.scrollY]);
    const bytes = await this.page.screenshot({
      type: 'png', clip: { x: c.x + scroll[0], y: c.y + scroll[1], width: c.width, height: c.height },
    });
    return Image.fromPng(bytes);
  }

  // One key typed as a user would: Shift for capitals, and for 'Shift+K'.
  async type(key) {
    const capital = key.length === 1 && key >= 'A' && key <= 'Z';
    const withShift = key.startsWith('Shift+');
    const name = withShift ? key.slice('Shift+'.length) : key;
    if (capital || withShift) await this.page.keyboard.down('Shift');
    await this.page.keyboard.press(name);
    if (capital || withShift) await this.page.keyboard.up('Shift');
  }

  // The frame once the program has handled everything sent so far: h is
  // pressed behind it, its help text awaited, then the next frames let run.
  async settledFrame() {
    const before = countHelpTexts(await this.consoleText());
    await this.type('h');
    await pollUntil('the help text after h', async () => countHelpTexts(await this.consoleText()) > before);
    await this.waitForFrames();
    return this.grab();
  }

  // Canvas device pixels to page CSS pixels.
  async pagePoint([x, y]) {
    const c = await this.canvas();
    return [c.x + x / this.deviceScaleFactor, c.y + y / this.deviceScaleFactor];
  }

  // The move is awaited until the page has seen the pointer there: a
  // driver may deliver it later than it answers (WebKit's, on a busy
  // machine, after the release that follows), and the drag would end short.
  async movePointer(point) {
    const [x, y] = await this.pagePoint(point);
    const moved = !this.pointerAt || this.pointerAt[0] !== x || this.pointerAt[1] !== y;
    if (moved) {
      await this.page.evaluate(() => {
        if (window.__tintpairPointer) return;
        window.__tintpairPointer = [NaN, NaN];
        window.addEventListener('mousemove', (event) => { window.__tintpairPointer = [event.clientX, event.clientY]; },
          true);
      });
    }
    await this.page.mouse.move(x, y);
    this.pointerAt = [x, y];
    if (!moved) return;
    // Within a couple of pixels: Firefox may report a row off once the page
    // has scrolled a focused control into view.
    const seen = () => this.page.evaluate((wantX, wantY) => Math.abs(window.__tintpairPointer[0] - wantX) <= 2 &&
      Math.abs(window.__tintpairPointer[1] - wantY) <= 2, x, y);
    // Now and then WebKit's driver, on a busy machine, drops a move it has
    // answered: after a while without it, the pointer goes a pixel aside
    // and back (the same row, so the same alpha), as a hand's would.
    for (let tries = 0; ; ++tries) {
      try {
        await pollUntil('the page to see the pointer move', seen, kPointerSeen);
        return;
      } catch (error) {
        if (tries >= kPointerTries) throw error;
        await this.page.mouse.move(x + 1, y);
        await this.page.mouse.move(x, y);
      }
    }
  }

  async pressButton(button = 1) {
    await this.page.mouse.down({ button: kButtons[button] });
  }

  async releaseButton(button = 1) {
    await this.page.mouse.up({ button: kButtons[button] });
  }

  // Press at from, move to to (unless it is the same place), release.
  async drag(from, to, button = 1) {
    await this.movePointer(from);
    await this.pressButton(button);
    if (from[0] !== to[0] || from[1] !== to[1]) await this.movePointer(to);
    await this.releaseButton(button);
  }

  // Drags the resize handle until the canvas is width by height CSS pixels.
  async resizeTo(width, height) {
    const grip = await this.page.$eval('#grip', (element) => {
      const r = element.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    const c = await this.canvas();
    await this.page.mouse.move(grip.x, grip.y);
    await this.page.mouse.down();
    await this.page.mouse.move(grip.x + width - c.width, grip.y + height - c.height, { steps: 4 });
    await this.page.mouse.up();
    await pollUntil(`a ${width}x${height} canvas`, async () => {
      const now = await this.canvas();
      return now.width === width && now.height === height;
    });
    await this.waitForFrames();
  }
}
