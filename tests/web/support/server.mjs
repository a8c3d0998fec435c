// A static file server on the loopback interface for the built page, as any
// static web host would serve it. Counts what it sends, for the benchmark.
//
// Only GET and HEAD; a request it cannot read gets 400 and the server goes
// on. Files are sent as they are, uncompressed (the benchmark's weights are
// what was sent), with validators and no-cache: a browser asks again each
// load but keeps the page in its back/forward cache.

import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};
const kAllowed = 'GET, HEAD';

class BadRequest extends Error {}

// The path asked for, decoded; a BadRequest when it cannot be.
function requestPath(target) {
  let pathname;
  if (target.startsWith('/')) {
    pathname = target.split(/[?#]/)[0];
  } else {
    // The absolute form, as sent to a proxy.
    try {
      pathname = new URL(target).pathname;
    } catch {
      throw new BadRequest(`not a request target: ${target}`);
    }
  }
  let decoded;
  try {
    decoded = decodeURIComponent(pathname);
  } catch {
    throw new BadRequest(`malformed percent-encoding: ${pathname}`);
  }
  if (decoded.includes('\0')) throw new BadRequest('a NUL in the path');
  return decoded;
}

// The file to send for urlPath: a folder's index.html for a folder; null
// when there is none.
async function fileFor(folder, urlPath) {
  const file = path.resolve(folder, `.${urlPath}`);
  // Nothing outside the folder, whatever the request says.
  if (file !== folder && !file.startsWith(folder + path.sep)) return null;
  for (const candidate of [file, path.join(file, 'index.html')]) {
    try {
      const stat = await fs.stat(candidate);
      if (stat.isFile()) return { file: candidate, stat };
    } catch {
      // not there
    }
  }
  return null;
}

// Whether the browser's copy, described by the request's validators, is
// still the file's.
function notModified(request, etag, stat) {
  const tags = request.headers['if-none-match'];
  if (tags !== undefined) {
    return tags.split(',').some((tag) => tag.trim() === etag || tag.trim() === '*');
  }
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(stat.mtimeMs / 1000) * 1000 <= since;
}

function plain(response, status, text, headers = {}) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', ...headers }).end(`${text}\n`);
}

// Answers one request with a file of folder, counting in sent the bytes
// sent for each path.
async function answer(folder, sent, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    plain(response, 405, 'method not allowed', { Allow: kAllowed });
    return;
  }
  const urlPath = requestPath(request.url);
  const found = await fileFor(folder, urlPath);
  if (!found) {
    plain(response, 404, 'not found');
    return;
  }
  const { file, stat } = found;
  const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
  const validators = {
    ETag: etag,
    'Last-Modified': new Date(stat.mtimeMs).toUTCString(),
    'Cache-Control': 'no-cache',
  };
  if (notModified(request, etag, stat)) {
    response.writeHead(304, validators).end();
    return;
  }
  response.writeHead(200, {
    'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
    'Content-Length': stat.size,
    'X-Content-Type-Options': 'nosniff',
    ...validators,
  });
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  sent.set(urlPath, (sent.get(urlPath) || 0) + stat.size);
  // A file gone since its stat ends this answer, not the server.
  createReadStream(file).on('error', () => response.destroy()).pipe(response);
}

// Serves the files of root on 127.0.0.1, on port (0: any free one).
// Resolves to { url, port, sent, close }: sent maps each path to the bytes
// sent for it so far.
export async function serveFolder(root, port = 0) {
  const folder = path.resolve(root);
  const sent = new Map();

  const server = createServer((request, response) => {
    answer(folder, sent, request, response).catch((error) => {
      if (response.headersSent) {
        response.destroy();
      } else if (error instanceof BadRequest) {
        plain(response, 400, `bad request: ${error.message}`);
      } else {
        plain(response, 500, 'internal error');
      }
    });
  });
  // A request too broken to parse gets 400 from Node itself; a connection
  // that fails is that client's.
  server.on('clientError', (error, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  const actualPort = server.address().port;
  return {
    url: `http://127.0.0.1:${actualPort}/`,
    port: actualPort,
    sent,
    close: () =>
      new Promise((resolve) => {
        server.close(resolve);
        server.closeAllConnections?.();
      }),
  };
}
