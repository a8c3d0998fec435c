// Starts Debian's Chromium or Firefox ESR, headless, through puppeteer-core:
// Chromium over the DevTools protocol, Firefox over WebDriver BiDi; or
// WebKitGTK's MiniBrowser through WebKitWebDriver (webkit.mjs), behind the
// same page calls. No browser is downloaded; the binaries come from the
// machine.

import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import puppeteer from 'puppeteer-core';

import { kMiniBrowser, WebKitBrowser } from './webkit.mjs';

export const kBrowsers = ['chromium', 'firefox', 'webkit'];

function onPath(names) {
  for (const name of names) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  return null;
}

// Where each browser is: a setting, or the first of its names on PATH.
export function browserPath(name) {
  if (name === 'chromium') {
    return process.env.TINTPAIR_CHROMIUM || onPath(['chromium', 'chromium-browser']);
  }
  if (name === 'firefox') {
    return process.env.TINTPAIR_FIREFOX || onPath(['firefox-esr', 'firefox']);
  }
  if (name === 'webkit') {
    const binary = process.env.TINTPAIR_MINIBROWSER || kMiniBrowser;
    return existsSync(binary) && onPath(['WebKitWebDriver']) ? binary : null;
  }
  throw new Error(`no such browser: ${name}`);
}

// What a browser's driver here cannot send or change, and why: a case that
// needs it is skipped in that browser with the reason, and runs in the
// others.
const kCannot = {
  webkit: {
    touch: 'WebKitWebDriver sends pointerType "touch" as mouse events: the page sees no touch points',
    pen: 'WebKitWebDriver sends pointerType "pen" as mouse events',
    otherButtons: 'WebKitWebDriver releases the middle and right buttons as the left one (mouseup with button 0)',
    ratioChange: 'WebKitGTK takes the device pixel ratio from GDK_SCALE when it starts: no zoom mid-run',
    narrowWindow: 'MiniBrowser\'s window is never narrower than its toolbar, about 450 CSS pixels',
  },
};

// The narrowest viewport, CSS pixels, each browser here can have.
export const kNarrowestWindow = { chromium: 0, firefox: 0, webkit: 450 };

// false, or why the browser's driver cannot do what (touch, pen,
// otherButtons, ratioChange, narrowWindow): for a test's skip option.
export function driverCannot(name, what) {
  return kCannot[name]?.[what] || false;
}

const kRunningAsRoot = process.getuid?.() === 0;

// puppeteer's launch options for Chromium beyond those of every browser.
function chromiumOptions(webgl) {
  return {
    args: [
      // WebGL in software; --use-gl=swiftshader gives a black page.
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      // The machine has no network: no background connections.
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-quic',
      // Chromium will not start as root with its sandbox on.
      ...(kRunningAsRoot ? ['--no-sandbox'] : []),
      ...(webgl ? [] : ['--disable-webgl']),
    ],
  };
}

// And for Firefox, whose downloads go in its profile.
function firefoxOptions(webgl, profile) {
  // Firefox gets WebGL only with an X display, even headless.
  if (!process.env.DISPLAY) {
    throw new Error('Firefox needs an X display for WebGL: set DISPLAY');
  }
  return {
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    extraPrefsFirefox: {
      'webgl.force-enabled': true,
      'app.update.enabled': false,
      'browser.shell.checkDefaultBrowser': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'network.captive-portal-service.enabled': false,
      'browser.download.folderList': 2,
      'browser.download.dir': path.join(profile, 'downloads'),
      ...(webgl ? {} : { 'webgl.disabled': true }),
    },
  };
}

// A fresh profile each time; removed when the browser is closed. Its
// settings and caches outside the profile (crash reports, shader caches) go
// in it too, so test runs side by side share nothing in $HOME. With webgl
// false the browser offers no WebGL at all.
export async function launchBrowser(name, { webgl = true } = {}) {
  const executablePath = browserPath(name);
  if (!executablePath) {
    throw new Error(name === 'webkit' ? 'WebKit is not installed: it needs webkit2gtk-driver (or set TINTPAIR_MINIBROWSER)'
      : `${name} is not installed (set TINTPAIR_${name.toUpperCase()} to its path)`);
  }
  if (name === 'webkit') {
    // A window on an X display, as MiniBrowser has no headless mode.
    if (!process.env.DISPLAY) throw new Error('WebKit needs an X display: set DISPLAY');
    return new WebKitBrowser({ webgl });
  }
  const profile = mkdtempSync(path.join(os.tmpdir(), `tintpair-${name}-`));
  const env = { ...process.env, XDG_CONFIG_HOME: path.join(profile, 'config'),
                XDG_CACHE_HOME: path.join(profile, 'cache') };
  const options = name === 'chromium' ? chromiumOptions(webgl) : firefoxOptions(webgl, profile);
  const browser = await puppeteer.launch({ executablePath, headless: true, userDataDir: profile, env, ...options });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  };
  return browser;
}
