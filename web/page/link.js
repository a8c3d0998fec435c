// The page's address holds the picture: the pair in force, or the factors
// and the equation; the order; both alphas exactly; and where they are not
// the start's, the constant colour, the triangles' and the background's
// colours, the window's alpha channel and the keys' choice. It is kept
// current, so that a link, a reload or Start again opens the same picture.
// A link that holds something wrong, or lacks the pair, the order or an
// alpha, opens with the start's value for that, and the page says so in a
// line of its own; never an error.
//
//   ?pair=2&first=right&left=0.8&right=0.333
//   ?src=GL_SRC_COLOR&dst=GL_ONE&eq=GL_FUNC_SUBTRACT&first=left&left=0.5&right=0.5&background=404040

var kLinkSettleMs = 600;
var linkNote = document.getElementById('link-note');
var kAlphaText = /^(?:0?\.\d+|0|1|[01]\.\d*)$/;
var kColourText = /^#?[0-9a-f]{6}$/i;
var kKeyModes = ['page', 'picture', 'off'];
// GL's names for WebGL 1's factors and equations, with EXT_blend_minmax's
// two, which WebGL's own constants lack.
var kFactorNames = ['ZERO', 'ONE', 'SRC_COLOR', 'ONE_MINUS_SRC_COLOR', 'DST_COLOR', 'ONE_MINUS_DST_COLOR', 'SRC_ALPHA',
  'ONE_MINUS_SRC_ALPHA', 'DST_ALPHA', 'ONE_MINUS_DST_ALPHA', 'CONSTANT_COLOR', 'ONE_MINUS_CONSTANT_COLOR',
  'CONSTANT_ALPHA', 'ONE_MINUS_CONSTANT_ALPHA', 'SRC_ALPHA_SATURATE'];
var kEquationNames = ['FUNC_ADD', 'FUNC_SUBTRACT', 'FUNC_REVERSE_SUBTRACT'];
var kMinMax = { GL_MIN: 0x8007, GL_MAX: 0x8008 };
var linkTimer = 0;
// The program's state at its start, asked of it before a link changes it:
// what Reset brings back, and what a link need not say.
var startState = null;

function glNames(names) {
  var table = {};
  if (window.WebGLRenderingContext) {
    names.forEach(function (name) { table['GL_' + name] = WebGLRenderingContext[name]; });
  }
  return table;
}
var kFactors = glNames(kFactorNames);
var kEquations = Object.assign(glNames(kEquationNames), kMinMax);
function nameOf(table, value) {
  return Object.keys(table).filter(function (name) { return table[name] === value; })[0];
}

// A preset's factors, from its button, which the program's table made:
// "glBlendFunc (GL_SRC_ALPHA, GL_ONE)".
function presetFactors(key) {
  var button = Array.prototype.filter.call(pairButtons, function (b) { return b.getAttribute('data-key') === key; })[0];
  var call = button && /\((GL_\w+), (GL_\w+)\)/.exec(button.textContent);
  return call ? [kFactors[call[1]], kFactors[call[2]]] : null;
}

// The workbench's state as the setters take it, from a state record.
function pictureOf(record) {
  var blend = record.blend;
  return {
    leftFirst: record.leftFirst, left: record.leftAlpha, right: record.rightAlpha,
    factors: [blend.sourceRgb, blend.destinationRgb, blend.sourceAlpha, blend.destinationAlpha],
    equation: blend.equation, constant: blend.constant, constantAlpha: blend.constantAlpha,
    colours: [record.colours.left, record.colours.right, record.colours.background], windowAlpha: record.windowAlpha,
  };
}

// { picture, keys, problems: [what was wrong, in words] } from a query.
function readLink(query, start) {
  var params = new URLSearchParams(query);
  var picture = JSON.parse(JSON.stringify(start));
  var problems = [];
  var quoted = function (name) { return name + ' "' + params.get(name) + '"'; };
  var factor = function (name, fallback) {
    if (!params.has(name)) return fallback;
    if (params.get(name) in kFactors) return kFactors[params.get(name)];
    problems.push(quoted(name) + ' is not a blend factor');
    return fallback;
  };
  if (params.has('pair')) {
    var preset = presetFactors(params.get('pair'));
    if (preset) picture.factors = [preset[0], preset[1], preset[0], preset[1]];
    else problems.push(quoted('pair') + ' is not one of ' + pairKeys().join(', '));
  } else if (params.has('src') && params.has('dst')) {
    var source = factor('src', picture.factors[0]);
    var destination = factor('dst', picture.factors[1]);
    picture.factors = [source, destination, factor('srcAlpha', source), factor('dstAlpha', destination)];
  } else {
    problems.push('it gives no pair (nor src and dst)');
  }
  if (params.has('eq')) {
    if (params.get('eq') in kEquations) picture.equation = kEquations[params.get('eq')];
    else problems.push(quoted('eq') + ' is not a blend equation');
  }
  if (!params.has('first')) {
    problems.push('it does not say which triangle is first');
  } else if (params.get('first') === 'left' || params.get('first') === 'right') {
    picture.leftFirst = params.get('first') === 'left';
  } else {
    problems.push(quoted('first') + ' is neither left nor right');
  }
  var alpha = function (name, what, required) {
    var text = params.get(name);
    if (text === null) {
      if (required) problems.push('it gives no ' + what);
    } else if (kAlphaText.test(text.trim()) && Number(text) <= 1) {
      return Number(text);
    } else {
      problems.push(quoted(name) + ' is not an alpha from 0 to 1');
    }
    return null;
  };
  var left = alpha('left', 'left alpha', true);
  var right = alpha('right', 'right alpha', true);
  var constantAlpha = alpha('constantAlpha', '', false);
  if (left !== null) picture.left = left;
  if (right !== null) picture.right = right;
  if (constantAlpha !== null) picture.constantAlpha = constantAlpha;
  ['leftColour', 'rightColour', 'background', 'constant'].forEach(function (name, at) {
    if (!params.has(name)) return;
    var text = params.get(name);
    if (!kColourText.test(text)) {
      problems.push(quoted(name) + ' is not a colour (six hex digits, rrggbb)');
    } else if (name === 'constant') {
      picture.constant = '#' + text.replace('#', '').toLowerCase();
    } else {
      picture.colours[at] = '#' + text.replace('#', '').toLowerCase();
    }
  });
  if (params.has('alphaChannel')) {
    if (params.get('alphaChannel') === '1' || params.get('alphaChannel') === '0') {
      picture.windowAlpha = params.get('alphaChannel') === '1';
    } else {
      problems.push(quoted('alphaChannel') + ' is neither 1 nor 0');
    }
  }
  var mode = params.get('keys');
  if (mode !== null && kKeyModes.indexOf(mode) < 0) problems.push(quoted('keys') + ' is not one of ' + kKeyModes.join(', '));
  var known = ['pair', 'src', 'dst', 'srcAlpha', 'dstAlpha', 'eq', 'first', 'left', 'right', 'constant', 'constantAlpha',
    'leftColour', 'rightColour', 'background', 'alphaChannel', 'keys'];
  params.forEach(function (value, name) {
    if (known.indexOf(name) < 0) problems.push('"' + name + '" is nothing the page knows');
  });
  return { picture: picture, keys: kKeyModes.indexOf(mode) >= 0 ? mode : 'page', problems: problems };
}

function pairKeys() {
  return Array.prototype.map.call(pairButtons, function (button) { return button.getAttribute('data-key'); });
}

// The query for the state shown: the preset's key while its factors are in
// force, else the factors; what is not the start's besides.
function linkQuery(state) {
  var picture = pictureOf(state.record);
  var start = startState || picture;
  var parts = [];
  var f = picture.factors;
  if (state.key) {
    parts.push('pair=' + encodeURIComponent(state.key));
  } else {
    parts.push('src=' + nameOf(kFactors, f[0]), 'dst=' + nameOf(kFactors, f[1]));
    if (f[2] !== f[0] || f[3] !== f[1]) parts.push('srcAlpha=' + nameOf(kFactors, f[2]), 'dstAlpha=' + nameOf(kFactors, f[3]));
  }
  if (picture.equation !== start.equation) parts.push('eq=' + nameOf(kEquations, picture.equation));
  parts.push('first=' + (picture.leftFirst ? 'left' : 'right'), 'left=' + exactText(picture.left),
    'right=' + exactText(picture.right));
  if (picture.constant !== start.constant) parts.push('constant=' + picture.constant.slice(1));
  if (picture.constantAlpha !== start.constantAlpha) parts.push('constantAlpha=' + exactText(picture.constantAlpha));
  ['leftColour', 'rightColour', 'background'].forEach(function (name, at) {
    if (picture.colours[at] !== start.colours[at]) parts.push(name + '=' + picture.colours[at].slice(1));
  });
  if (picture.windowAlpha !== start.windowAlpha) parts.push('alphaChannel=' + (picture.windowAlpha ? '1' : '0'));
  if (keyMode.value !== 'page') parts.push('keys=' + keyMode.value);
  return '?' + parts.join('&');
}

// Sets the picture through the program's own setters; "" when all is
// taken, else why the factors were not (they stay the start's).
function applyPicture(picture) {
  var hex = function (text) {
    return [1, 3, 5].map(function (at) { return parseInt(text.substr(at, 2), 16) / 255; });
  };
  var f = picture.factors;
  var refused = Module.setBlend ? Module.setBlend(f[0], f[1], f[2], f[3], picture.equation) : '';
  // The triangles' colours and the background's (0 to 2), then the
  // constant colour and alpha (3).
  if (Module.setColour) {
    picture.colours.forEach(function (colour, which) { Module.setColour.apply(null, [which].concat(hex(colour), [1])); });
    Module.setColour.apply(null, [3].concat(hex(picture.constant), [picture.constantAlpha]));
  }
  if (Module.setWindowAlpha) Module.setWindowAlpha(picture.windowAlpha);
  if (Module.restoreState) Module.restoreState(picture.leftFirst, picture.left, picture.right);
  return refused;
}

function keepLinkNow() {
  clearTimeout(linkTimer);
  if (!shown) return;
  var query = linkQuery(shown);
  if (location.search === query) return;
  try {
    history.replaceState(history.state, '', query + location.hash);
  } catch (error) {
    // A browser that keeps the address of a file as it is: Copy link still
    // gives the link.
  }
}
function keepLinkSoon() {
  clearTimeout(linkTimer);
  linkTimer = setTimeout(keepLinkNow, kLinkSettleMs);
}
frameListeners.push(keepLinkSoon);
function keysChosen() {
  keepLinkNow();
}

// Before the first frame: the start as the program has it, then the link's
// state; a link with nothing in it is the start as it is, and says nothing.
function startFromLink() {
  var record = Module.pageState && Module.pageState();
  if (record) startState = pictureOf(JSON.parse(record));
  if (!startState || location.search === '' || location.search === '?') return;
  var link = readLink(location.search, startState);
  keyMode.value = link.keys;
  tellEscape();
  var refused = applyPicture(link.picture);
  if (refused) {
    link.problems.push('its factors and equation are not ones WebGL takes (' + refused.replace(/\.$/, '') + ')');
    Module.setBlend.apply(null, startState.factors.concat([startState.equation]));
  }
  if (link.problems.length > 0) {
    linkNote.textContent = 'This link did not hold a whole picture: ' + link.problems.join('; ') +
      '. The start\u2019s value is used for each of those.';
    linkNote.hidden = false;
  }
}
