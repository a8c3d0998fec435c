// The WebDriver side of the WebKit tests: a WebKitWebDriver process of the
// page's own, the W3C commands sent to it, and the proxy that puts scripts
// before the page's own (see webkit.mjs for why each is needed).

import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

const kDriverStartMs = 15000;
const kDriverPoll = 25;
// A command the driver has not answered by then has hung.
const kCommandTimeout = 90000;

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

class WebDriverError extends Error {
  constructor(command, value) {
    super(`WebDriver ${command}: ${value.error}: ${value.message}`);
    this.code = value.error;
  }
}

// Drivers still running when Node exits, as after a test run cut short, are
// stopped with it.
const running = new Set();
process.on('exit', () => {
  for (const child of running) child.kill();
});

// One WebKitWebDriver process, on a port the system gave.
export class Driver {
  static async start(scale) {
    const port = await freePort();
    // Whatever the browser keeps outside its session (caches, settings) goes
    // in a folder of its own, so runs side by side share nothing in $HOME.
    const home = mkdtempSync(path.join(os.tmpdir(), 'tintpair-webkit-'));
    const env = { ...process.env, XDG_CONFIG_HOME: path.join(home, 'config'), XDG_CACHE_HOME: path.join(home, 'cache'),
                  XDG_DATA_HOME: path.join(home, 'data'), MESA_SHADER_CACHE_DISABLE: 'true' };
    if (scale !== 1) env.GDK_SCALE = String(scale);
    const child = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', 'ignore', 'pipe'] });
    running.add(child);
    child.once('exit', () => {
      running.delete(child);
      try {
        rmSync(home, { recursive: true, force: true });
      } catch {
        // A browser process still writing there: the folder stays in $TMPDIR.
      }
    });
    let stderr = '';
    child.stderr.on('data', (chunk) => {
      stderr += chunk;
    });
    const driver = new Driver(child, `http://127.0.0.1:${port}`);
    const exited = new Promise((resolve) => child.once('exit', (code) => resolve(code)));
    const deadline = Date.now() + kDriverStartMs;
    for (;;) {
      const code = await Promise.race([exited, driver.ready()]);
      if (code === true) return driver;
      if (typeof code === 'number' || code === null) {
        throw new Error(`WebKitWebDriver exited (${code}) before it answered: ${stderr.trim()}`);
      }
      if (Date.now() > deadline) {
        child.kill();
        throw new Error(`WebKitWebDriver did not answer on port ${port} within ${kDriverStartMs} ms: ${stderr.trim()}`);
      }
      await new Promise((resolve) => setTimeout(resolve, kDriverPoll));
    }
  }

  constructor(child, base) {
    this.child = child;
    this.base = base;
  }

  async ready() {
    try {
      const status = await this.send('GET', '/status');
      return status.ready !== false;
    } catch {
      return false;
    }
  }

  async send(method, route, body, timeout = kCommandTimeout) {
    let json;
    try {
      const response = await fetch(this.base + route, {
        method,
        signal: AbortSignal.timeout(timeout),
        headers: { 'content-type': 'application/json; charset=utf-8' },
        body: body === undefined ? undefined : JSON.stringify(body),
      });
      json = await response.json();
    } catch (error) {
      throw new Error(`WebDriver ${method} ${route}: no answer (${error.message})`);
    }
    if (json.value && json.value.error) throw new WebDriverError(`${method} ${route}`, json.value);
    return json.value;
  }

  stop() {
    if (this.child.exitCode === null) this.child.kill();
  }
}

// Serves target's origin to the browser with scripts put at the start of
// every HTML page.
export async function injectingProxy(origin, scripts) {
  const tag = `<script>${scripts.join('\n')}</script>`;
  const server = createServer(async (request, response) => {
    try {
      const upstream = await fetch(origin + request.url, { method: request.method, headers: { 'cache-control': 'no-cache' } });
      const headers = {};
      upstream.headers.forEach((value, name) => {
        if (!['content-length', 'content-encoding', 'transfer-encoding', 'connection'].includes(name)) headers[name] = value;
      });
      let body = Buffer.from(await upstream.arrayBuffer());
      if ((headers['content-type'] || '').startsWith('text/html')) {
        const html = body.toString('utf8');
        // After the doctype and the head's start: before them the page
        // would be in quirks mode.
        const head = /<head[^>]*>/i.exec(html) || /<!doctype[^>]*>/i.exec(html);
        const at = head ? head.index + head[0].length : 0;
        body = Buffer.from(html.slice(0, at) + tag + html.slice(at));
      }
      headers['content-length'] = String(body.length);
      response.writeHead(upstream.status, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch (error) {
      response.writeHead(502, { 'content-type': 'text/plain' });
      response.end(String(error));
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(() => resolve());
    }),
  };
}
