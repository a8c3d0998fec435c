// What the page adds for users of every device: the console's scrollback
// and its newest line, the controls that follow each frame (the sliders and
// their boxes, the pair group, the order), the buttons, and word of a lost
// context. (module.js, run before it, defines canvas and Module; speech.js,
// present.js and link.js, run after it, the rest.)

// As a terminal keeps a scrollback: the newest lines, each an element of
// its own, so a new line is laid out alone and costs the same however long
// the run.
var kScrollbackLines = 1000;
var consoleLines = 0;
var consoleText = document.createElement('span');
consolePanel.appendChild(consoleText);
var lastLine = document.getElementById('last-line-text');
var lastLineNumber = document.getElementById('last-line-number');
var linesPrinted = 0;
function appendConsoleLine(line) {
  var block = document.createElement('span');
  block.textContent = line + '\n';
  consoleText.appendChild(block);
  if (++consoleLines > kScrollbackLines) {
    consoleText.removeChild(consoleText.firstChild);
    --consoleLines;
  }
  // The newest line, beside the controls that print, with its number, so
  // that the help printed again is seen to be.
  lastLineNumber.textContent = String(++linesPrinted);
  lastLine.textContent = line;
}

// The newest line kept in view, once the browser has laid the lines out
// anyway: read in the middle of a change, the panel's height would make
// the browser lay the whole page out at once.
if (window.ResizeObserver) {
  new ResizeObserver(function () {
    consolePanel.scrollTop = consolePanel.scrollHeight;
  }).observe(consoleText);
}

// What each frame shows, as the program words it: its state record, named
// fields (web/page_state.cpp), under the names the page's scripts use; the
// record whole as record.
function readRecord(text) {
  var record = JSON.parse(text);
  return {
    key: record.preset, first: record.first, leftFirst: record.leftFirst, leftText: record.leftAlphaText,
    rightText: record.rightAlphaText, words: record.picture, overlap: record.overlap, equation: record.rows,
    left: record.leftAlpha, right: record.rightAlpha, sides: record.sides, record: record,
  };
}
// The latest frame's (pageState its record as it came, for the workbench),
// and those that follow each frame.
var shown = null;
var pageState = null;
var frameListeners = [];

function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}

// An alpha as briefly as it can be written and still read back as the same
// 32-bit number, as the program holds it: 0.8 for a drag to a fifth.
function exactText(value) {
  for (var digits = 1; digits < 10; ++digits) {
    var text = String(Number(value.toPrecision(digits)));
    if (Math.fround(Number(text)) === Math.fround(value)) return text;
  }
  return String(value);
}

// title: the triangle's name as the program gives it, "Left (yellow)" while
// it has its colour of the start.
function showAlpha(side, title, text, value) {
  var slider = document.getElementById(side + '-alpha');
  setText(document.querySelector('label[for="' + side + '-alpha"]'), title + ' alpha');
  if (Number(slider.value) !== Number(text)) slider.value = text;
  if (slider.getAttribute('aria-valuetext') !== text) slider.setAttribute('aria-valuetext', text);
  // A box being typed in keeps what is typed.
  var box = document.getElementById(side + '-alpha-value');
  var boxLabel = title + ' alpha, exactly';
  if (box.getAttribute('aria-label') !== boxLabel) box.setAttribute('aria-label', boxLabel);
  if (document.activeElement !== box && Math.fround(Number(box.value)) !== Math.fround(value)) {
    box.value = exactText(value);
  }
}

var pairButtons = document.querySelectorAll('#pairs button');
function showPair(key) {
  var anyChecked = false;
  Array.prototype.forEach.call(pairButtons, function (button) {
    var checked = button.getAttribute('data-key') === key;
    anyChecked = anyChecked || checked;
    if (button.getAttribute('aria-checked') !== String(checked)) button.setAttribute('aria-checked', String(checked));
  });
  // One stop for Tab in the group: the chosen pair, else the first.
  Array.prototype.forEach.call(pairButtons, function (button, index) {
    var stop = button.getAttribute('aria-checked') === 'true' || (!anyChecked && index === 0);
    button.tabIndex = stop ? 0 : -1;
  });
}

// readings: the probe's, while it is in use.
function describePicture(record, readings) {
  var state = readRecord(record);
  state.readings = readings;
  // The workbench's menus come once the page has been shown.
  if (!shown) setTimeout(fillWorkbench);
  shown = state;
  pageState = state.record;
  if (canvas.getAttribute('aria-label') !== state.words) canvas.setAttribute('aria-label', state.words);
  showPair(state.key);
  setText(document.getElementById('order'), ' \u2013 now ' + state.first + ' first');
  showAlpha('left', state.sides.left.title, state.leftText, state.left);
  showAlpha('right', state.sides.right.title, state.rightText, state.right);
  var rows = document.querySelectorAll('#equation p');
  for (var i = 0; i < rows.length; ++i) setText(rows[i], state.equation[i]);
  showWorkbench(state.record);
  if (readings) showProbe(readings[0]);
  // The first frame after a lost context is the picture back.
  document.getElementById('restoring').hidden = true;
  frameListeners.forEach(function (listener) { listener(state); });
}

// The sliders, and the box beside each for an exact value: each sets its
// triangle's alpha as a drag does, as it moves.
Array.prototype.forEach.call(document.querySelectorAll('#alphas input'), function (input) {
  var left = input.id.indexOf('left') === 0;
  input.addEventListener('input', function () {
    var value = Number(input.value);
    if (input.value === '' || !isFinite(value) || !Module.setAlpha) return;
    alphaFromControl();
    Module.setAlpha(left, value);
  });
  // A box left, or entered, shows the value as the program holds it
  // (clamped), once the frame the value brought is drawn.
  input.addEventListener('change', function () {
    if (input.type !== 'number') return;
    requestAnimationFrame(function () {
      requestAnimationFrame(function () {
        if (shown) input.value = exactText(left ? shown.left : shown.right);
      });
    });
  });
});

// The buttons: each presses its key, through the program's keyboard handler.
// Which pair is in force, and which triangle is first, each frame says.
document.getElementById('keys').addEventListener('click', function (event) {
  var button = event.target.closest('button[data-key]');
  if (button && Module.pressKey) Module.pressKey(button.getAttribute('data-key'));
});

// The pair group is one choice: the arrow keys move to the next pair and
// choose it, as in any group of radio buttons.
document.getElementById('pairs').addEventListener('keydown', function (event) {
  var steps = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };
  if (!(event.key in steps) || event.ctrlKey || event.altKey || event.metaKey) return;
  var at = Array.prototype.indexOf.call(pairButtons, event.target);
  if (at < 0) return;
  event.preventDefault();
  var next = pairButtons[(at + steps[event.key] + pairButtons.length) % pairButtons.length];
  next.focus();
  next.click();
});

// A lost WebGL context (a GPU reset, a driver update): the program asks
// for it back and draws again once it is there; until then the page says so.
canvas.addEventListener('webglcontextlost', function () {
  var restoring = document.getElementById('restoring');
  restoring.textContent = 'The browser has lost the picture\'s graphics context; the picture is being restored.';
  restoring.hidden = false;
});

// Once the program has ended its keys do nothing: so do the controls that
// need it. The picture's line says no more, as the page's word of the end
// is said by the button that starts it again.
function disableKeys() {
  document.getElementById('restoring').hidden = true;
  setText(document.getElementById('picture-text'), '');
  stopProbe();
  canvas.removeAttribute('tabindex');
  var controls = document.querySelectorAll('#keys button, #alphas input, #workbench select, #workbench input, #save, #reset');
  Array.prototype.forEach.call(controls, function (control) { control.disabled = true; });
  stopSpeaking();
  leavePresentation(false);
}
// start.js, outside the page's scope, calls it when the program ends.
window.disableKeys = disableKeys;
