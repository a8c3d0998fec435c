// The page's address holds the picture: the pair, the order and both
// alphas exactly (and the keys' choice when it is not the first), kept
// current, so that a link, a reload or Start again opens the same picture.
// A link that holds something wrong opens with the start's value for that,
// and the page says so in a line of its own. Copy link, Save picture and
// Reset.

var kLinkSettleMs = 600;
var linkNote = document.getElementById('link-note');
var shareNote = document.getElementById('share-note');
var kStartLink = { pair: 0, leftFirst: true, left: 0.5, right: 0.5 };
var kAlphaText = /^(?:0?\.\d+|0|1|[01]\.\d*)$/;
var kKeyModes = ['page', 'picture', 'off'];
var linkTimer = 0;

function pairKeys() {
  return Array.prototype.map.call(pairButtons, function (button) { return button.getAttribute('data-key'); });
}

// { state, keys, problems: [what was wrong, in words] } from a query
// string. Each field that is missing or wrong has the start's value.
function readLink(query) {
  var params = new URLSearchParams(query);
  var state = { pair: kStartLink.pair, leftFirst: kStartLink.leftFirst, left: kStartLink.left, right: kStartLink.right };
  var problems = [];
  var keys = pairKeys();
  var known = { pair: 1, first: 1, left: 1, right: 1, keys: 1 };
  var quoted = function (name) { return name + ' "' + params.get(name) + '"'; };
  if (params.has('pair')) {
    var at = keys.indexOf(params.get('pair'));
    if (at >= 0) state.pair = at;
    else problems.push(quoted('pair') + ' is not one of ' + keys.join(', '));
  } else {
    problems.push('it gives no pair');
  }
  if (params.has('first')) {
    var first = params.get('first');
    if (first === 'left' || first === 'right') state.leftFirst = first === 'left';
    else problems.push(quoted('first') + ' is neither left nor right');
  } else {
    problems.push('it does not say which triangle is first');
  }
  ['left', 'right'].forEach(function (side) {
    var text = params.get(side);
    if (text === null) {
      problems.push('it gives no ' + side + ' alpha');
    } else if (kAlphaText.test(text.trim()) && Number(text) <= 1) {
      state[side] = Number(text);
    } else {
      problems.push(quoted(side) + ' is not an alpha from 0 to 1');
    }
  });
  var mode = params.get('keys');
  if (mode !== null && kKeyModes.indexOf(mode) < 0) problems.push(quoted('keys') + ' is not one of ' + kKeyModes.join(', '));
  params.forEach(function (value, name) {
    if (!known[name]) problems.push('"' + name + '" is nothing the page knows');
  });
  return { state: state, keys: kKeyModes.indexOf(mode) >= 0 ? mode : 'page', problems: problems };
}

// The query for the state shown, the keys' choice only when not the first.
function linkQuery(state) {
  var query = '?pair=' + encodeURIComponent(state.key) + '&first=' + (/^left/.test(state.first) ? 'left' : 'right') +
    '&left=' + exactText(state.left) + '&right=' + exactText(state.right);
  return keyMode.value === 'page' ? query : query + '&keys=' + keyMode.value;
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

// The link's state, before the first frame; a link with nothing in it is
// the start as it is, and says nothing.
function startFromLink() {
  if (location.search === '' || location.search === '?') return;
  var link = readLink(location.search);
  keyMode.value = link.keys;
  tellEscape();
  var s = link.state;
  if (Module.restoreState) Module.restoreState(s.pair, s.leftFirst, s.left, s.right);
  if (link.problems.length > 0) {
    linkNote.textContent = 'This link did not hold a whole picture: ' + link.problems.join('; ') +
      '. The start\u2019s value is used for each of those.';
    linkNote.hidden = false;
  }
}

function say(text) {
  shareNote.textContent = text;
  shareNote.hidden = false;
}

// The address as a link, put on the clipboard; where the browser will not,
// shown to copy by hand.
function fullLink() {
  keepLinkNow();
  var query = shown ? linkQuery(shown) : location.search;
  return location.href.split(/[?#]/)[0] + query;
}
document.getElementById('copy-link').addEventListener('click', function () {
  var link = fullLink();
  var byHand = function () {
    shareNote.textContent = 'Copy this link: ';
    var field = document.createElement('input');
    field.readOnly = true;
    field.value = link;
    field.setAttribute('aria-label', 'The link');
    field.size = Math.min(60, link.length);
    shareNote.appendChild(field);
    shareNote.hidden = false;
    field.focus();
    field.select();
  };
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(link).then(function () { say('Link copied: ' + link); }, byHand);
  } else {
    byHand();
  }
});

// The picture as the program draws it, drawn again now so that the canvas
// still holds it, as a PNG file.
document.getElementById('save').addEventListener('click', function () {
  if (!Module.drawNow) return;
  Module.drawNow();
  var link = document.createElement('a');
  link.href = canvas.toDataURL('image/png');
  link.download = 'tintpair.png';
  document.body.appendChild(link);
  link.click();
  link.remove();
  say('The picture is saved as tintpair.png, ' + canvas.width + ' by ' + canvas.height + ' pixels.');
});

document.getElementById('reset').addEventListener('click', function () {
  if (!Module.restoreState) return;
  heardRestore('Back to the start.');
  Module.restoreState(kStartLink.pair, kStartLink.leftFirst, kStartLink.left, kStartLink.right);
  speakSoon();
});

// Escape ended the program: the address holds the picture it ended on, and
// Start again opens it.
function keepLinkAtEnd() {
  var record = Module.pageState && Module.pageState();
  if (record) shown = readRecord(record);
  keepLinkNow();
}
function endedByProgram() {
  keepLinkNow();
}
document.getElementById('start-again').addEventListener('click', function () {
  location.replace(fullLink());
});
