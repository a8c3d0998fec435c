// The static server of scripts/web and the browser tests: what it answers
// to requests a browser, a script or a mistyped address may send, and that
// it goes on answering after each.

import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { connect } from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';

import { serveFolder } from './support/server.mjs';

const kPage = '<!doctype html><title>page</title>\n';

// One request with the path sent as it is; resolves to { status, headers, body }.
function ask(port, method, rawPath, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port, method, path: rawPath, headers }, (response) => {
      let body = '';
      response.setEncoding('utf8');
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body }));
    });
    req.on('error', reject);
    req.end();
  });
}

// Bytes no HTTP parser takes; resolves to the status line of the answer.
function askRaw(port, bytes) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, '127.0.0.1', () => socket.write(bytes));
    let text = '';
    socket.on('data', (chunk) => { text += chunk; });
    socket.on('end', () => resolve(text.split('\r\n')[0]));
    socket.on('error', reject);
  });
}

describe('the static server', () => {
  let root;
  let server;

  before(async () => {
    root = mkdtempSync(path.join(os.tmpdir(), 'tintpair-server-'));
    mkdirSync(path.join(root, 'site'));
    writeFileSync(path.join(root, 'site/index.html'), kPage);
    writeFileSync(path.join(root, 'secret.txt'), 'outside the site\n');
    server = await serveFolder(path.join(root, 'site'));
  });

  after(async () => {
    await server?.close();
    rmSync(root, { recursive: true, force: true });
  });

  it('serves the page with validators, and no-cache rather than no-store', async () => {
    for (const where of ['/', '/index.html', '/index.html?x=1']) {
      const got = await ask(server.port, 'GET', where);
      assert.equal(got.status, 200, where);
      assert.equal(got.body, kPage);
      assert.equal(got.headers['content-type'], 'text/html; charset=utf-8');
      assert.equal(got.headers['cache-control'], 'no-cache');
      assert.ok(got.headers.etag && got.headers['last-modified'], 'validators');
    }
    const head = await ask(server.port, 'HEAD', '/');
    assert.deepEqual([head.status, head.body, head.headers['content-length']], [200, '', String(kPage.length)]);
  });

  it('answers a copy the browser holds with 304', async () => {
    const first = await ask(server.port, 'GET', '/');
    const cases = [
      [{ 'If-None-Match': first.headers.etag }, 304],
      [{ 'If-None-Match': `"other", ${first.headers.etag}` }, 304],
      [{ 'If-None-Match': '"other"' }, 200],
      [{ 'If-Modified-Since': first.headers['last-modified'] }, 304],
      [{ 'If-Modified-Since': 'Thu, 01 Jan 1970 00:00:00 GMT' }, 200],
    ];
    for (const [headers, status] of cases) {
      const got = await ask(server.port, 'GET', '/', headers);
      assert.equal(got.status, status, JSON.stringify(headers));
      if (status === 304) assert.equal(got.body, '');
    }
  });

  // Each goes on to the next: a server that died on one fails all after it.
  const kRefusals = [
    { method: 'GET', path: '/100%', status: 400 },
    { method: 'GET', path: '/%E0%A4%A', status: 400 },
    { method: 'GET', path: '/%', status: 400 },
    { method: 'GET', path: '/index.html%00', status: 400 },
    { method: 'POST', path: '/', status: 405 },
    { method: 'DELETE', path: '/index.html', status: 405 },
    { method: 'PUT', path: '/new.html', status: 405 },
    { method: 'OPTIONS', path: '/', status: 405 },
    { method: 'GET', path: '/missing.js', status: 404 },
    { method: 'GET', path: '/../secret.txt', status: 404 },
    { method: 'GET', path: '/%2e%2e/secret.txt', status: 404 },
  ];
  for (const c of kRefusals) {
    it(`${c.method} ${c.path}: ${c.status}, and the server goes on`, async () => {
      const got = await ask(server.port, c.method, c.path);
      assert.equal(got.status, c.status);
      if (c.status === 405) assert.equal(got.headers.allow, 'GET, HEAD');
      assert.ok(!got.body.includes('outside the site'));
      assert.equal((await ask(server.port, 'GET', '/')).status, 200);
    });
  }

  it('answers a request it cannot parse with 400, and goes on', async () => {
    assert.match(await askRaw(server.port, 'NOT HTTP AT ALL\r\n\r\n'), /^HTTP\/1\.1 400\b/);
    assert.equal((await ask(server.port, 'GET', '/')).status, 200);
  });
});
