// web/make_page.mjs, which makes the site's one file: what it puts inside
// the page, what it leaves alone, and that a page it cannot make whole
// fails the build rather than coming out needing its neighbours.

import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const kTool = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../web/make_page.mjs');
// The page's own reader of the code's text, from web/page/start.js.
const decodeCode = (() => {
  const start = readFileSync(path.resolve(path.dirname(kTool), 'page/start.js'), 'utf8');
  const source = /^function decodeCode\([\s\S]*?^}$/m.exec(start)[0];
  return vm.runInNewContext(`(${source})`, { TextEncoder });
})();
// Debian's, as the build uses it.
const kEsbuild = 'esbuild';

const kPage = `<!doctype html>
<html><head>
<link rel="icon" href="data:,">
<link rel="stylesheet" href="page.css">
<style>
  /* for the reader */
  p { margin: 0; }
</style>
<script>
  // for the reader
  var x = 1; // stays
  var y = \`
  // a template's text
\`;
</script>
<script>
    // for the reader
    var z = 2;
</script>
<script type="application/wasm" id="program-code" data-src="code.wasm"></script>
<script src="https://example.org/elsewhere.js"></script>
<script src="page.js"></script>
</head><body>
<!-- a note on the markup -->
<p>
  indented
  <a href="#top">top</a>
</p>
<pre>
  kept as it is
</pre>
<script async src="program.js" onerror="failed(this)"></script>
</body></html>
`;
// Text that would end or upset a script element if put in as it is; the
// parser reads tag names in any case. Without a minifier its comment stays.
const kProgram = '// the program\n' +
  'var a = "</script>"; var c = "</SCRIPT>"; var d = "</Script >"; var b = "<!--"; console.log(a, b);\n';
// The page's own files, beside it, with comments and indentation.
const kStyle = '/* for the reader */\nbody {\n  color: red;\n}\n';
const kPageScript = '// for the reader\nif (x) {\n  var w = "</Script>";\n}\n';
const kCode = Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);

describe('make_page.mjs', () => {
  let dir;
  const run = (...args) => spawnSync(process.execPath, [kTool, ...args], { encoding: 'utf8' });

  before(() => {
    dir = mkdtempSync(path.join(os.tmpdir(), 'tintpair-make-page-'));
    mkdirSync(path.join(dir, 'source'));
    mkdirSync(path.join(dir, 'built'));
    writeFileSync(path.join(dir, 'source/index.html'), kPage);
    writeFileSync(path.join(dir, 'source/page.css'), kStyle);
    writeFileSync(path.join(dir, 'source/page.js'), kPageScript);
    // The program's parts come from the build, another folder.
    writeFileSync(path.join(dir, 'built/program.js'), kProgram);
    writeFileSync(path.join(dir, 'built/code.wasm'), kCode);
  });

  after(() => rmSync(dir, { recursive: true, force: true }));

  it('puts every local script, stylesheet and the code inside the page', () => {
    const out = path.join(dir, 'one.html');
    const folders = [path.join(dir, 'source'), path.join(dir, 'built')];
    execFileSync(process.execPath,
      [kTool, 'one-file', out, path.join(dir, 'source/index.html'), path.join(dir, 'one.d'), ...folders]);
    const html = readFileSync(out, 'utf8');
    // Without a minifier, scripts and styles go in as they are.
    assert.ok(html.includes(`<style>${kStyle}</style>`));
    assert.ok(html.includes(`<script>${kPageScript.replace('</Script>', '<\\/Script>')}</script>`));
    assert.ok(html.includes('  var y = `\n  // a template\'s text\n`;\n'));
    // Its markup loses its comments and indentation, but for a pre's text.
    assert.ok(html.includes('<p>\nindented\n<a href="#top">top</a>\n</p>\n<pre>\n  kept as it is\n</pre>'));
    assert.ok(!html.includes('a note on the markup'));
    const code = /<script type="application\/wasm" id="program-code" data-size="(\d+)">([^<]*)<\/script>/.exec(html);
    assert.ok(code, 'the code is in the page');
    assert.deepEqual(Buffer.from(decodeCode(code[2], Number(code[1]))), kCode);
    assert.ok(html.includes('<script async onerror="failed(this)">// the program\n' +
      'var a = "<\\/script>"; var c = "<\\/SCRIPT>"; var d = "<\\/Script >"; var b = "<\\!--";'));
    // The program's text holds no end of its element, in any case.
    const inlined = html.slice(html.indexOf('<script async onerror="failed(this)">'));
    assert.equal(inlined.match(/<\/script/gi).length, 1, 'the element ends once, at its own end tag');
    // Left alone: other hosts, data, fragments.
    for (const kept of ['https://example.org/elsewhere.js', 'href="data:,"', 'href="#top"']) {
      assert.ok(html.includes(kept), kept);
    }
    assert.ok(!/\b(?:src|data-src)="(?:program\.js|code\.wasm|page\.js)"|page\.css/.test(html));
    // What it read, for the build to run again when any of it changes.
    const depends = readFileSync(path.join(dir, 'one.d'), 'utf8');
    for (const file of ['source/index.html', 'source/page.css', 'source/page.js', 'built/program.js',
      'built/code.wasm']) {
      assert.ok(depends.includes(path.join(dir, file)), file);
    }
  });

  // Every byte value, in every place of a group of four, the last group
  // short or whole: the page reads back what was written.
  const kCodes = [[], [0], [255, 255], [1, 2, 3], [255, 255, 255, 255], [0, 0, 0, 0, 7],
    [...Array(256).keys()], [...Array(257).keys()].map((i) => 255 - (i % 256))];
  it('writes the code as text that never ends its element, and the page reads it back', () => {
    const page = path.join(dir, 'source/code.html');
    writeFileSync(page, '<script type="application/wasm" id="program-code" data-src="code.bin"></script>\n');
    for (const bytes of kCodes) {
      writeFileSync(path.join(dir, 'built/code.bin'), Buffer.from(bytes));
      const out = path.join(dir, 'code-out.html');
      const result = run('one-file', out, page, path.join(dir, 'code.d'), path.join(dir, 'source'), path.join(dir, 'built'));
      assert.equal(result.status, 0, result.stderr);
      const [, size, text] = /data-size="(\d+)">([^]*?)<\/script>/.exec(readFileSync(out, 'utf8'));
      assert.match(text, /^[#-;=-x]*$/, 'digits only, no "<"');
      assert.equal(text.length, Math.ceil(bytes.length / 4) * 5);
      assert.deepEqual([...decodeCode(text, Number(size))], bytes);
    }
  });

  it('copies the page and its parts into one folder', () => {
    const out = path.join(dir, 'parts');
    execFileSync(process.execPath, [kTool, 'parts', out, path.join(dir, 'source/index.html'),
      path.join(dir, 'parts.d'), path.join(dir, 'source'), path.join(dir, 'built')]);
    assert.equal(readFileSync(path.join(out, 'index.html'), 'utf8'), kPage);
    assert.equal(readFileSync(path.join(out, 'program.js'), 'utf8'), kProgram);
    assert.deepEqual(readFileSync(path.join(out, 'code.wasm')), kCode);
    assert.equal(readFileSync(path.join(out, 'page.css'), 'utf8'), kStyle);
    assert.equal(readFileSync(path.join(out, 'page.js'), 'utf8'), kPageScript);
  });

  const kUnmakeable = [
    { name: 'a file it cannot find', page: '<script src="missing.js"></script>', says: /missing\.js: not found/ },
    { name: 'a local file it does not inline', page: '<img src="picture.png">', says: /still refers to picture\.png/ },
    { name: 'a script with both a file and text', page: '<script src="../built/program.js">x()</script>',
      says: /has content of its own/ },
    { name: 'pair buttons without the pair table', page: '<div>\n  <!-- each pair: <b>{key}</b> -->\n</div>',
      says: /give --pairs/ },
  ];
  for (const c of kUnmakeable) {
    it(`fails on ${c.name}`, () => {
      const page = path.join(dir, 'source/bad.html');
      writeFileSync(page, c.page);
      const result = run('one-file', path.join(dir, 'bad-out.html'), page, path.join(dir, 'bad.d'),
        path.join(dir, 'source'));
      assert.equal(result.status, 1);
      assert.match(result.stderr, c.says);
    });
  }

  // The page's pair buttons and its "1 to N" come from the program's table,
  // which the build's tool prints; here a stand-in prints two pairs.
  it('makes a button for each pair of the table, and names the first and last keys', () => {
    const tool = path.join(dir, 'built/pairs.js');
    writeFileSync(tool, `console.log(JSON.stringify(${JSON.stringify([
      { key: '1', echo: '1 - glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)' },
      { key: '7', echo: '7 - glBlendFunc (GL_ONE, GL_ZERO)' },
    ])}));`);
    const page = path.join(dir, 'source/pairs.html');
    writeFileSync(page, '<div id="keys">\n    <!-- each pair: <button type="button" data-key="{key}" aria-pressed="false"><kbd>{key}</kbd> {call}</button> -->\n</div>\n' +
      '<p><kbd><!-- first pair key --></kbd> to <kbd><!-- last pair key --></kbd></p>\n');
    const want = '<div id="keys">\n' +
      '    <button type="button" data-key="1" aria-pressed="false"><kbd>1</kbd> glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)</button>\n' +
      '    <button type="button" data-key="7" aria-pressed="false"><kbd>7</kbd> glBlendFunc (GL_ONE, GL_ZERO)</button>\n</div>\n' +
      '<p><kbd>1</kbd> to <kbd>7</kbd></p>\n';
    const one = path.join(dir, 'pairs-one.html');
    const parts = path.join(dir, 'pairs-parts');
    for (const [mode, out] of [['one-file', one], ['parts', parts]]) {
      const result = run(mode, out, page, path.join(dir, 'pairs.d'), path.join(dir, 'source'), '--pairs', tool);
      assert.equal(result.status, 0, result.stderr);
    }
    // The one file's markup without its indentation.
    assert.equal(readFileSync(one, 'utf8'), want.replace(/\n +/g, '\n'));
    assert.equal(readFileSync(path.join(parts, 'index.html'), 'utf8'), want);
    assert.ok(readFileSync(path.join(dir, 'pairs.d'), 'utf8').includes(tool), 'the tool is among what it read');
  });

  it('fails when the pair table\'s tool prints no table', () => {
    const tool = path.join(dir, 'built/no-pairs.js');
    writeFileSync(tool, 'console.log("[]");');
    const page = path.join(dir, 'source/pairs.html');
    const result = run('one-file', path.join(dir, 'no-pairs.html'), page, path.join(dir, 'no-pairs.d'),
      path.join(dir, 'source'), '--pairs', tool);
    assert.equal(result.status, 1);
    assert.match(result.stderr, /printed no pair table/);
  });

  it('prints its usage for arguments it does not take', () => {
    const result = run('both', 'out.html');
    assert.equal(result.status, 2);
    assert.match(result.stderr, /^usage: /);
  });
});

// With --minify: what esbuild gives back must still sit safely in a script
// element, stay in the syntax the page is written in, and a scope's scripts
// must share their names with one another and with nothing else.
describe('make_page.mjs --minify', () => {
  let dir;
  const make = (page, files) => {
    writeFileSync(path.join(dir, 'index.html'), page);
    for (const [name, text] of Object.entries(files)) writeFileSync(path.join(dir, name), text);
    const out = path.join(dir, 'one.html');
    const result = spawnSync(process.execPath, [kTool, 'one-file', out, path.join(dir, 'index.html'),
      path.join(dir, 'one.d'), dir, '--minify', kEsbuild], { encoding: 'utf8' });
    return { result, html: result.status === 0 ? readFileSync(out, 'utf8') : '' };
  };
  // Each script element's text, in order, as the HTML parser ends it: at
  // the first end tag, unless a comment opener has put it in its escaped
  // state, which the page must never reach.
  const scriptTexts = (html) => [...html.matchAll(/<script\b[^>]*>([\s\S]*?)<\/script/gi)].map((m) => {
    assert.ok(!m[1].includes('<!--'), `a comment opener in a script: ${m[1]}`);
    return m[1];
  });
  // The scripts run in order as a browser would, in one global scope.
  const runScripts = (html) => {
    const context = vm.createContext({});
    context.window = context;
    for (const text of scriptTexts(html)) vm.runInContext(text, context);
    return context;
  };

  before(() => { dir = mkdtempSync(path.join(os.tmpdir(), 'tintpair-minify-')); });
  after(() => rmSync(dir, { recursive: true, force: true }));

  it('minifies scripts and styles, their texts and values intact, in the syntax they are written in', () => {
    const script = '// for the reader\nvar closing = "</script>";\n' +
      '// a comment opener then a tag: unescaped, the element would not end where it seems to\n' +
      'var opener = \'<!--<script>\';\nvar quoted = \'say "it\\\'s"\';\n';
    const { result, html } = make('<style>\n  /* for the reader */\n  p {\n    color: #ff0000;\n  }\n</style>\n' +
      '<script src="page.js"></script>\n<script>\n  var inline = closing + opener;\n</script>\n',
      { 'page.js': script });
    assert.equal(result.status, 0, result.stderr);
    assert.match(html, /<style>p\{color:(?:red|#f00)\}<\/style>/);
    assert.ok(!html.includes('for the reader'));
    const texts = scriptTexts(html);
    assert.equal(texts.length, 2);
    // ES5 as written: no template literal for the string with both quotes.
    assert.ok(!texts.some((text) => text.includes('`')), texts.join('\n'));
    const page = runScripts(html);
    assert.deepEqual([page.closing, page.opener, page.quoted, page.inline],
      ['</script>', '<!--<script>', 'say "it\'s"', '</script><!--<script>']);
  });

  it('runs the scripts of one scope as one, their names their own, giving others what they need', () => {
    const { result, html } = make('<script src="words.js" data-scope="page"></script>\n' +
      '<script src="speak.js" data-scope="page"></script>\n<script>var heard = window.speak();</script>\n',
    { 'words.js': 'var kWord = "joined";\nfunction helper() {\n  return kWord;\n}\n',
      'speak.js': 'function speak() {\n  return helper() + " " + typeof window.helper;\n}\nwindow.speak = speak;\n' });
    assert.equal(result.status, 0, result.stderr);
    assert.equal(scriptTexts(html).length, 2, 'the scope is one script');
    const page = runScripts(html);
    // The second script finds the first's helper; the page does not.
    assert.equal(page.heard, 'joined undefined');
    assert.deepEqual(['kWord', 'helper'].filter((name) => name in page), []);
  });

  const kUnmakeable = [
    { name: 'a scope whose scripts do not follow one another',
      page: '<script src="a.js" data-scope="s"></script>\n<p>between</p>\n<script src="a.js" data-scope="s"></script>',
      says: /scope "s" do not follow one another/ },
    { name: 'a scope\'s script with text of its own', page: '<script data-scope="s">go();</script>',
      says: /must be <script src="FILE" data-scope="s">/ },
    { name: 'a script esbuild cannot read', page: '<script src="broken.js"></script>', says: /broken\.js: esbuild: / },
  ];
  for (const c of kUnmakeable) {
    it(`fails on ${c.name}`, () => {
      const { result } = make(c.page, { 'a.js': 'var a = 1;\n', 'broken.js': 'var = ;\n' });
      assert.equal(result.status, 1);
      assert.match(result.stderr, c.says);
    });
  }
});
