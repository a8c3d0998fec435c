// Makes the site's page from web/index.html and the program's parts.
//
//   node make_page.mjs one-file OUTPUT PAGE DEPFILE FOLDER...
//     OUTPUT is one self-contained page: each local script and stylesheet
//     the page refers to is put inside it, and the program's code (a script
//     element of type application/wasm with data-src) as base64. It then
//     opens from the file system as well as from any host.
//   node make_page.mjs parts OUTPUT_FOLDER PAGE DEPFILE FOLDER...
//     The same page with its parts apart, for debugging: the page and each
//     local file it refers to, copied into OUTPUT_FOLDER.
//
//   ... --pairs TOOL.js
//     The pair buttons and the keys' range come from the program's own pair
//     table, which TOOL.js (built from it) prints as JSON when run under
//     Node. A line <!-- each pair: MARKUP --> becomes MARKUP once per pair,
//     {key} in it the pair's key and {call} the call its echo names
//     ("glBlendFunc (GL_SRC_ALPHA, GL_ONE)"); <!-- first pair key --> and
//     <!-- last pair key --> become those keys.
//
// A referred file is looked for in each FOLDER in turn. The first FOLDER
// holds the page's own files: in the one file, its scripts and stylesheets
// lose their comment lines and indentation as those inside the page do, and
// its markup its comments and indentation;
// the others (the program's) go in as they are. Any other local reference
// left in the page is an error: the page would not be whole.
// DEPFILE lists what was read, for the build to know when to run again.

import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const kUsage = 'usage: node make_page.mjs one-file|parts OUTPUT PAGE DEPFILE FOLDER... [--pairs TOOL.js]';

// src and href values that name no file beside the page.
const isLocal = (reference) => !/^(?:[a-z][a-z0-9+.-]*:|#|\/\/)/i.test(reference);

const kScript = /<script\b([^>]*)>([\s\S]*?)<\/script\s*>/gi;
const kStylesheet = /<link\b(?=[^>]*\brel\s*=\s*["']?stylesheet\b)([^>]*)>/gi;
const kAnyReference = /\b(?:src|href|data-src|poster|srcset)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+))/gi;

function attribute(attributes, name) {
  const match = new RegExp(`\\b${name}\\s*=\\s*(?:"([^"]*)"|'([^']*)'|([^\\s>]+))`, 'i').exec(attributes);
  return match ? (match[1] ?? match[2] ?? match[3]) : null;
}

function withoutAttribute(attributes, name) {
  return attributes.replace(new RegExp(`\\s*\\b${name}\\s*=\\s*(?:"[^"]*"|'[^']*'|[^\\s>]+)`, 'i'), '');
}

// { file, own }: own for a file of the page's own, from the first folder.
function makeFinder(folders, read) {
  return (reference) => {
    const name = decodeURIComponent(reference.split(/[?#]/)[0]);
    for (const [index, folder] of folders.entries()) {
      const file = path.resolve(folder, name);
      if (existsSync(file)) {
        read.add(file);
        return { file, own: index === 0 };
      }
    }
    throw new Error(`${reference}: not found in ${folders.join(', ')}`);
  };
}

// Text inside a script element must not end it, nor open a comment the
// parser would treat specially; in script both escapes mean the same.
const scriptText = (text) => text.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');
const styleText = (text) => text.replace(/<\/(style)/gi, '<\\/$1');

// The page's own scripts and styles without their comment lines and
// indentation, which are for the reader of the source, not for the
// browser. Only whole lines go: a script with a template literal, whose
// lines are text, stays as it is.
function leanScript(text) {
  if (text.includes('`')) return text;
  return text.split('\n').map((line) => line.trim()).filter((line) => line !== '' && !line.startsWith('//'))
    .join('\n');
}
const leanStyle = (text) => text.replace(/\/\*[\s\S]*?\*\//g, '').split('\n').map((line) => line.trim())
  .filter((line) => line !== '').join('\n');
const kStyle = /<style\b([^>]*)>([\s\S]*?)<\/style\s*>/gi;
// The page's own markup loses its comments and its lines' indentation too;
// the text of its script, style, pre and textarea elements is left as it is.
const kKeptText = /<(script|style|pre|textarea)\b[^>]*>[\s\S]*?<\/\1\s*>/gi;
const leanText = (text) => text.replace(/<!--[\s\S]*?-->/g, '').replace(/\n[ \t]+/g, '\n').replace(/\n{2,}/g, '\n');
function leanMarkup(page) {
  let lean = '';
  let at = 0;
  for (const kept of page.matchAll(kKeptText)) {
    lean += leanText(page.slice(at, kept.index)) + kept[0];
    at = kept.index + kept[0].length;
  }
  return lean + leanText(page.slice(at));
}

const kEachPair = /^([ \t]*)<!-- each pair: (.*?) -->$/m;
const kPairKeyMark = /<!-- (first|last) pair key -->/;
const htmlText = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
  .replace(/"/g, '&quot;');

// [{ key, echo }] as the pair table's tool prints it.
function readPairs(tool) {
  let output;
  try {
    output = execFileSync(process.execPath, [tool], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (error) {
    throw new Error(`${tool} failed: ${String(error.stderr).trim().split('\n').slice(-2).join(' ')}`);
  }
  const pairs = JSON.parse(output);
  if (!Array.isArray(pairs) || pairs.length === 0 || !pairs.every((p) => p.key && p.echo)) {
    throw new Error(`${tool} printed no pair table`);
  }
  return pairs;
}

// The echo is "1 - glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)": the
// key, then the call.
function withPairs(page, pairs) {
  if (pairs === null) {
    if (kEachPair.test(page) || kPairKeyMark.test(page)) throw new Error('the page asks for the pairs: give --pairs');
    return page;
  }
  const fill = (markup, { key, echo }) => {
    const call = echo.startsWith(`${key} - `) ? echo.slice(`${key} - `.length) : echo;
    return markup.replace(/\{key\}/g, htmlText(key)).replace(/\{call\}/g, htmlText(call));
  };
  return page.replace(new RegExp(kEachPair.source, 'gm'),
    (whole, indent, markup) => pairs.map((pair) => indent + fill(markup, pair)).join('\n'))
    .replace(new RegExp(kPairKeyMark.source, 'g'),
      (whole, which) => htmlText((which === 'first' ? pairs[0] : pairs[pairs.length - 1]).key));
}

function oneFile(page, find) {
  let html = leanMarkup(page).replace(kStyle, (whole, attributes, content) => `<style${attributes}>${leanStyle(content)}</style>`);
  html = html.replace(kScript, (whole, attributes, content) => {
    const code = attribute(attributes, 'data-src');
    if (code !== null && /\btype\s*=\s*["']?application\/wasm\b/i.test(attributes) && isLocal(code)) {
      const rest = withoutAttribute(attributes, 'data-src');
      return `<script${rest}>${readFileSync(find(code).file).toString('base64')}</script>`;
    }
    const source = attribute(attributes, 'src');
    if (source === null) return /\btype\s*=/i.test(attributes) ? whole : `<script${attributes}>${leanScript(content)}</script>`;
    if (!isLocal(source)) return whole;
    if (content.trim() !== '') throw new Error(`<script src="${source}"> has content of its own`);
    const rest = withoutAttribute(attributes, 'src');
    const { file, own } = find(source);
    const text = readFileSync(file, 'utf8');
    return `<script${rest}>${scriptText(own ? leanScript(text) : text)}</script>`;
  });
  html = html.replace(kStylesheet, (whole, attributes) => {
    const source = attribute(attributes, 'href');
    if (source === null || !isLocal(source)) return whole;
    const media = attribute(attributes, 'media');
    const { file, own } = find(source);
    const text = readFileSync(file, 'utf8');
    return `<style${media ? ` media="${media}"` : ''}>${styleText(own ? leanStyle(text) : text)}</style>`;
  });
  // What is left must name nothing beside the page. Scripts' own text is
  // not markup, so it is left out of the search.
  const markup = html.replace(kScript, (whole, attributes) => `<script${attributes}>`);
  const left = [...markup.matchAll(kAnyReference)]
    .map((m) => m[1] ?? m[2] ?? m[3])
    .filter((reference) => isLocal(reference) && !(reference === '' || reference.startsWith('data:')));
  if (left.length > 0) throw new Error(`the page still refers to ${left.join(', ')}`);
  return html;
}

function parts(page, find, outputFolder) {
  mkdirSync(outputFolder, { recursive: true });
  const markup = page.replace(kScript, (whole, attributes) => `<script${attributes}>`);
  for (const match of markup.matchAll(kAnyReference)) {
    const reference = match[1] ?? match[2] ?? match[3];
    if (!isLocal(reference) || reference === '') continue;
    const { file } = find(reference);
    const target = path.resolve(outputFolder, decodeURIComponent(reference.split(/[?#]/)[0]));
    if (file !== target) {
      mkdirSync(path.dirname(target), { recursive: true });
      copyFileSync(file, target);
    }
  }
}

function main(argv) {
  const args = [...argv];
  let pairsTool = null;
  const pairsAt = args.indexOf('--pairs');
  if (pairsAt >= 0) {
    pairsTool = args[pairsAt + 1] ?? '';
    args.splice(pairsAt, 2);
  }
  const [mode, output, pagePath, depfile, ...folders] = args;
  if (!['one-file', 'parts'].includes(mode) || !output || !pagePath || !depfile || folders.length === 0 ||
      pairsTool === '') {
    console.error(kUsage);
    return 2;
  }
  const read = new Set([path.resolve(pagePath)]);
  const find = makeFinder(folders, read);
  let target = output;
  try {
    if (pairsTool !== null) read.add(path.resolve(pairsTool));
    const page = withPairs(readFileSync(pagePath, 'utf8'), pairsTool === null ? null : readPairs(pairsTool));
    if (mode === 'one-file') {
      writeFileSync(output, oneFile(page, find));
    } else {
      parts(page, find, output);
      writeFileSync(path.join(output, 'index.html'), page);
      target = path.join(output, 'index.html');
    }
  } catch (error) {
    console.error(`make_page.mjs: ${pagePath}: ${error.message}`);
    return 1;
  }
  const escape = (file) => file.replace(/([ #$\\])/g, '\\$1');
  writeFileSync(depfile, `${escape(path.resolve(target))}: ${[...read].map(escape).join(' ')}\n`);
  return 0;
}

process.exitCode = main(process.argv.slice(2));
