// Serves a built site on 127.0.0.1 until interrupted.
// Usage: node serve.mjs FOLDER [PORT]

import { serveFolder } from './server.mjs';

const [folder, portText = '8000'] = process.argv.slice(2);
const port = Number(portText);
if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
  console.error('usage: node serve.mjs FOLDER [PORT]');
  process.exit(2);
}
try {
  const server = await serveFolder(folder, port);
  console.log(`Serving ${folder} at ${server.url} (Ctrl+C to stop)`);
  const stop = async () => {
    await server.close();
    process.exit(0);
  };
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
} catch (error) {
  console.error(`serve.mjs: cannot serve on 127.0.0.1:${port}: ${error.message}`);
  process.exit(1);
}
