// Makes the site's page from web/index.html and the program's parts.
//
//   node make_page.mjs one-file OUTPUT PAGE DEPFILE FOLDER...
//     OUTPUT is one self-contained page: each local script and stylesheet
//     the page refers to is put inside it, and the program's code (a script
//     element of type application/wasm with data-src) as text (below). It
//     then opens from the file system as well as from any host.
//   node make_page.mjs parts OUTPUT_FOLDER PAGE DEPFILE FOLDER...
//     The same page with its parts apart, for debugging: the page and each
//     local file it refers to, copied into OUTPUT_FOLDER.
//
//   ... --minify ESBUILD
//     Scripts and stylesheets minified in the one file (below).
//   ... --pairs TOOL.js
//     The pair buttons and the keys' range come from the program's own pair
//     table, which TOOL.js (built from it) prints as JSON when run under
//     Node. A line <!-- each pair: MARKUP --> becomes MARKUP once per pair,
//     {key} in it the pair's key and {call} the call its echo names
//     ("glBlendFunc (GL_SRC_ALPHA, GL_ONE)"); <!-- first pair key --> and
//     <!-- last pair key --> become those keys.
//
// A referred file is looked for in each FOLDER in turn, the page's own
// files in the first. In the one file the markup loses its comments and
// indentation (but a pre's), and with --minify ESBUILD every script and
// stylesheet put inside it, the page's own and the program's, is minified
// by that esbuild: comments, white space and local names go, the names
// scripts share as globals stay. Scripts that follow one another with the
// same data-scope="NAME" become one script there, run inside a function of
// its own: their names are then local to it, theirs to share and the
// minifier's to shorten, and what a script outside needs of them they give
// it as a property of window. Any other local reference left in the page
// is an error: the page would not be whole.
// DEPFILE lists what was read, for the build to know when to run again.

import { execFileSync, spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const kUsage = 'usage: node make_page.mjs one-file|parts OUTPUT PAGE DEPFILE FOLDER... [--minify ESBUILD] [--pairs TOOL.js]';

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

// { file }: the first of the folders that has it.
function makeFinder(folders, read) {
  return (reference) => {
    const name = decodeURIComponent(reference.split(/[?#]/)[0]);
    for (const folder of folders) {
      const file = path.resolve(folder, name);
      if (existsSync(file)) {
        read.add(file);
        return { file };
      }
    }
    throw new Error(`${reference}: not found in ${folders.join(', ')}`);
  };
}

// Text inside a script element must not end it, nor open a comment the
// parser would treat specially; in script both escapes mean the same.
const scriptText = (text) => text.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');
const styleText = (text) => text.replace(/<\/(style)/gi, '<\\/$1');

// A script or stylesheet as esbuild minifies it; as it is without one.
// Its characters stay as they are (the page is UTF-8), not escaped, and no
// script gets syntax newer than the page's own are written in, so that a
// browser too old for the program still runs start.js and says why.
// What it cannot read fails the build, naming the file.
const kScriptTarget = 'es5';
function minifier(esbuild) {
  if (esbuild === null) return (text) => text;
  return (text, loader, name) => {
    const target = loader === 'js' ? [`--target=${kScriptTarget}`] : [];
    const result = spawnSync(esbuild, [`--loader=${loader}`, ...target, '--minify', '--charset=utf8',
                                       '--log-level=error'], { input: text, encoding: 'utf8' });
    if (result.error) throw new Error(`${esbuild}: ${result.error.message}`);
    if (result.status !== 0) throw new Error(`${name}: esbuild: ${result.stderr.trim()}`);
    return result.stdout.trimEnd();
  };
}

// The program's code as text, in base 85, a sixteenth shorter than base64:
// every 4 bytes (the last padded with zeros) a number, written as 5 digits,
// the most significant first; digit d is the character 35 + d, '<' skipped,
// so that the text can neither end its element nor open a comment in it.
// data-size gives the bytes' count; web/page/start.js reads them back.
const kFirstDigit = 35;
const kSkippedDigit = '<'.charCodeAt(0);
function codeText(bytes) {
  const padded = Buffer.alloc(Math.ceil(bytes.length / 4) * 4);
  bytes.copy(padded);
  let text = '';
  for (let at = 0; at < padded.length; at += 4) {
    let value = padded.readUInt32BE(at);
    const digits = [];
    for (let k = 0; k < 5; ++k) {
      const code = kFirstDigit + value % 85;
      digits.unshift(code >= kSkippedDigit ? code + 1 : code);
      value = Math.floor(value / 85);
    }
    text += String.fromCharCode(...digits);
  }
  return text;
}

const kStyle = /<style\b([^>]*)>([\s\S]*?)<\/style\s*>/gi;
// The markup loses its comments and its lines' indentation, which are for
// the reader of the source; the text of its script, style, pre and textarea
// elements is left as it is.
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

// Each run of scripts of one data-scope, as one script element whose text
// runs theirs in order inside one function.
function joinScopes(page, find) {
  const scoped = [...page.matchAll(kScript)].map((m) => ({ m, scope: attribute(m[1], 'data-scope') }))
    .filter((s) => s.scope !== null);
  let joined = '';
  let at = 0;
  const seen = new Set();
  for (let first = 0; first < scoped.length;) {
    const { scope } = scoped[first];
    if (seen.has(scope)) throw new Error(`the scripts of scope "${scope}" do not follow one another`);
    seen.add(scope);
    let last = first;
    while (last + 1 < scoped.length && scoped[last + 1].scope === scope &&
           page.slice(scoped[last].m.index + scoped[last].m[0].length, scoped[last + 1].m.index).trim() === '') {
      ++last;
    }
    const texts = scoped.slice(first, last + 1).map(({ m }) => {
      const source = attribute(m[1], 'src');
      if (source === null || !isLocal(source) || m[2].trim() !== '' ||
          withoutAttribute(withoutAttribute(m[1], 'src'), 'data-scope').trim() !== '') {
        throw new Error(`a script of scope "${scope}" must be <script src="FILE" data-scope="${scope}"></script>`);
      }
      return readFileSync(find(source).file, 'utf8');
    });
    const start = scoped[first].m.index;
    joined += page.slice(at, start) + `<script>${scriptText(`(function () {\n${texts.join('\n;\n')}\n})();`)}</script>`;
    at = scoped[last].m.index + scoped[last].m[0].length;
    first = last + 1;
  }
  return joined + page.slice(at);
}

function oneFile(page, find, minify) {
  let html = joinScopes(leanMarkup(page), find).replace(kStyle,
    (whole, attributes, content) => `<style${attributes}>${styleText(minify(content, 'css', 'a style element'))}</style>`);
  html = html.replace(kScript, (whole, attributes, content) => {
    const code = attribute(attributes, 'data-src');
    if (code !== null && /\btype\s*=\s*["']?application\/wasm\b/i.test(attributes) && isLocal(code)) {
      const rest = withoutAttribute(attributes, 'data-src');
      const bytes = readFileSync(find(code).file);
      return `<script${rest} data-size="${bytes.length}">${codeText(bytes)}</script>`;
    }
    const source = attribute(attributes, 'src');
    if (source === null) {
      if (/\btype\s*=/i.test(attributes)) return whole;
      return `<script${attributes}>${scriptText(minify(content, 'js', 'a script element'))}</script>`;
    }
    if (!isLocal(source)) return whole;
    if (content.trim() !== '') throw new Error(`<script src="${source}"> has content of its own`);
    const rest = withoutAttribute(attributes, 'src');
    const { file } = find(source);
    return `<script${rest}>${scriptText(minify(readFileSync(file, 'utf8'), 'js', source))}</script>`;
  });
  html = html.replace(kStylesheet, (whole, attributes) => {
    const source = attribute(attributes, 'href');
    if (source === null || !isLocal(source)) return whole;
    const media = attribute(attributes, 'media');
    const { file } = find(source);
    return `<style${media ? ` media="${media}"` : ''}>${styleText(minify(readFileSync(file, 'utf8'), 'css', source))}</style>`;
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
  const option = (name) => {
    const at = args.indexOf(name);
    if (at < 0) return null;
    return args.splice(at, 2)[1] ?? '';
  };
  const pairsTool = option('--pairs');
  const esbuild = option('--minify');
  const [mode, output, pagePath, depfile, ...folders] = args;
  if (!['one-file', 'parts'].includes(mode) || !output || !pagePath || !depfile || folders.length === 0 ||
      pairsTool === '' || esbuild === '') {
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
      writeFileSync(output, oneFile(page, find, minifier(esbuild)));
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
