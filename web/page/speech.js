// What a screen reader hears: one line, written once a change has settled,
// saying what changed and what the overlap now shows. A drag is told once,
// not at every step; a slider or its box tells its own value, so the line
// says nothing of it; the order is told when it changes; the help text is
// told as one sentence (the console, not a live region, keeps its lines);
// Escape is told by the button that starts the program again.

var kSettleMs = 600;
var speechLine = document.getElementById('picture-text');
// The state last told, and what has happened since.
var told = null;
var heard = { keys: [], control: false, restored: '' };
var settleTimer = 0;

// The overlap's sentence from the picture in words.
function overlapOf(state) {
  var at = state.words.indexOf('The overlap shows');
  return at < 0 ? '' : state.words.slice(at);
}

function pairOf(state) {
  return state.words.slice(0, state.words.indexOf('.') + 1);
}

function alphaNews(side, before, now) {
  return before === now ? '' : side + ' alpha ' + now + '.';
}

// What to say of the change from before to now, given what happened.
function news(before, now) {
  var parts = [];
  var keys = heard.keys.join(' ');
  if (heard.restored) parts.push(heard.restored);
  if (pairOf(before) !== pairOf(now) || /pair/.test(keys)) parts.push(pairOf(now));
  // By the order, not the name: a colour chosen renames the triangle.
  if (before.leftFirst !== now.leftFirst) {
    parts.push('The ' + now.first + ' triangle is now drawn first.');
  } else if (/\b[Tt]\b/.test(keys)) {
    parts.push('The ' + now.first + ' triangle is drawn first, as before.');
  }
  // A slider or a box says its own value.
  if (!heard.control) {
    parts.push(alphaNews(now.sides.left.title, before.leftText, now.leftText));
    parts.push(alphaNews(now.sides.right.title, before.rightText, now.rightText));
  }
  parts = parts.filter(Boolean);
  if (parts.length > 0) {
    var overlap = overlapOf(now);
    parts.push(overlap === overlapOf(before) ? overlap.replace(/\.$/, ', as before.') : overlap);
  }
  if (/\bh\b/.test(keys)) parts.push('The help text is printed in the console.');
  return parts.join(' ');
}

function speakSoon() {
  clearTimeout(settleTimer);
  settleTimer = setTimeout(function () {
    if (!shown || !told) return;
    var text = news(told, shown);
    told = shown;
    heard = { keys: [], control: false, restored: '' };
    if (text !== '') setText(speechLine, text);
  }, kSettleMs);
}

frameListeners.push(function (state) {
  if (!told) {
    // The first frame's at once: its space is then filled from the start,
    // and nothing is news.
    told = state;
    setText(speechLine, overlapOf(state));
    return;
  }
  speakSoon();
});

// The program's keys, as the page's GLUT hands them on once handled.
function keyTyped(key) {
  var character = String.fromCharCode(key);
  var pair = Array.prototype.some.call(pairButtons, function (b) { return b.getAttribute('data-key') === character; });
  if (pair || /^[Tth]$/.test(character)) {
    heard.keys.push(pair ? 'pair' : character);
    speakSoon();
  }
}

function alphaFromControl() {
  heard.control = true;
}

// Set from elsewhere (a reset): said before what changed.
function heardRestore(what) {
  heard.restored = what;
}

function stopSpeaking() {
  clearTimeout(settleTimer);
  told = null;
}
