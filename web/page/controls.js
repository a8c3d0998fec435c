// What the page adds for users of every device: the console's scrollback,
// the picture in words, the buttons, and word of a lost context. (module.js,
// run before it, defines canvas and Module.)

// As a terminal keeps a scrollback: the newest lines, each an element of
// its own, so a new line is laid out alone and costs the same however long
// the run.
var kScrollbackLines = 1000;
var consoleLines = 0;
function appendConsoleLine(line) {
  var panel = document.getElementById('console');
  var block = document.createElement('span');
  block.textContent = line + '\n';
  panel.appendChild(block);
  if (++consoleLines > kScrollbackLines) {
    panel.removeChild(panel.firstChild);
    --consoleLines;
  }
}

// What each frame shows, as the program words it: its state record, named
// fields (web/page_state.cpp). The canvas's label, the controls and the
// equation follow every frame; the line under the buttons, which screen
// readers read out, says only what the console does not (the overlap's
// colour), and only once the picture has settled, so a drag is told once,
// not at every step.
var kSettleMs = 600;
var settleTimer = 0;
var told = false;
var pageState = null;
function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}
function showAlpha(side, text) {
  var slider = document.getElementById(side + '-alpha');
  if (Number(slider.value) !== Number(text)) slider.value = text;
  if (slider.getAttribute('aria-valuetext') !== text) slider.setAttribute('aria-valuetext', text);
  setText(document.getElementById(side + '-alpha-text'), text);
}
function describePicture(record, readings) {
  var state = pageState = JSON.parse(record);
  if (canvas.getAttribute('aria-label') !== state.picture) canvas.setAttribute('aria-label', state.picture);
  Array.prototype.forEach.call(document.querySelectorAll('#pairs button'), function (button) {
    var pressed = button.getAttribute('data-key') === state.preset ? 'true' : 'false';
    if (button.getAttribute('aria-pressed') !== pressed) button.setAttribute('aria-pressed', pressed);
  });
  setText(document.getElementById('order'), ' \u2013 now ' + state.first + ' first');
  showAlpha('left', state.leftAlphaText);
  showAlpha('right', state.rightAlphaText);
  var rows = document.querySelectorAll('#equation p');
  for (var i = 0; i < rows.length; ++i) setText(rows[i], state.rows[i]);
  // The workbench follows every frame once the page has been shown.
  if (workbenchFilled) showWorkbench(state);
  if (readings) showProbe(readings[0]);
  var line = document.getElementById('picture-text');
  clearTimeout(settleTimer);
  if (!told) {
    // The first frame's, at once: its space is then filled from the start.
    // The workbench comes once the page has been shown: its space is kept.
    told = true;
    setText(line, state.overlap);
    setTimeout(fillWorkbench);
  } else {
    settleTimer = setTimeout(function () { setText(line, state.overlap); }, kSettleMs);
  }
  // The first frame after a lost context is the picture back.
  document.getElementById('restoring').hidden = true;
}

// The sliders: each sets its triangle's alpha as a drag does.
Array.prototype.forEach.call(document.querySelectorAll('#alphas input'), function (slider) {
  slider.addEventListener('input', function () {
    if (Module.setAlpha) Module.setAlpha(slider.id === 'left-alpha', Number(slider.value));
  });
});

// The buttons: each presses its key, through the program's keyboard handler.
// Which pair is in force, and which triangle is first, each frame says.
document.getElementById('keys').addEventListener('click', function (event) {
  var button = event.target.closest('button[data-key]');
  if (button && Module.pressKey) Module.pressKey(button.getAttribute('data-key'));
});

// The picture's size from the keyboard: full screen (or, without the
// Fullscreen API, as large as the window allows) and back, and a step
// smaller or larger. Sizes are CSS pixels, as the corner's.
var kSizeStep = 60;
var kSmallest = 60;
var kGripSize = 14;
var sizeBefore = null;
var fillButton = document.getElementById('fill');
var pictureWindow = document.getElementById('window');
function resizePicture(width, height) {
  if (!Module.setWindowSize) return;
  Module.setWindowSize(Math.max(kSmallest, Math.round(width)), Math.max(kSmallest, Math.round(height)));
}
function setFilled(filled) {
  fillButton.setAttribute('aria-pressed', filled ? 'true' : 'false');
  if (filled) {
    if (!sizeBefore) sizeBefore = [canvas.clientWidth, canvas.clientHeight];
    if (document.fullscreenElement === pictureWindow) {
      resizePicture(pictureWindow.clientWidth, pictureWindow.clientHeight);
    } else {
      // Without full screen: the page's width and the window's height,
      // less the margins and the corner, then scrolled into view.
      var margin = pictureWindow.getBoundingClientRect().left + scrollX + kGripSize;
      resizePicture(document.documentElement.clientWidth - 2 * margin, innerHeight - 2 * kGripSize);
      pictureWindow.scrollIntoView();
    }
  } else if (sizeBefore) {
    resizePicture(sizeBefore[0], sizeBefore[1]);
    sizeBefore = null;
  }
}
fillButton.addEventListener('click', function () {
  if (sizeBefore) {
    setFilled(false);
  } else if (pictureWindow.requestFullscreen && document.fullscreenEnabled) {
    pictureWindow.requestFullscreen().catch(function () { setFilled(true); });
  } else {
    setFilled(true);
  }
});
document.addEventListener('fullscreenchange', function () {
  setFilled(document.fullscreenElement === pictureWindow);
});
document.getElementById('smaller').addEventListener('click', function () {
  resizePicture(canvas.clientWidth - kSizeStep, canvas.clientHeight - kSizeStep);
});
document.getElementById('larger').addEventListener('click', function () {
  resizePicture(canvas.clientWidth + kSizeStep, canvas.clientHeight + kSizeStep);
});

// A lost WebGL context (a GPU reset, a driver update): the program asks
// for it back and draws again once it is there; until then the page says so.
canvas.addEventListener('webglcontextlost', function () {
  var restoring = document.getElementById('restoring');
  restoring.textContent = 'The browser has lost the picture\'s graphics context; the picture is being restored.';
  restoring.hidden = false;
});

// Once the program has ended its keys do nothing: so do the controls, and
// the picture's text says it is gone.
function disableKeys() {
  document.getElementById('restoring').hidden = true;
  clearTimeout(settleTimer);
  told = true;
  setText(document.getElementById('picture-text'), 'The program has ended: there is no picture any more.');
  stopProbe();
  canvas.removeAttribute('tabindex');
  var controls = document.querySelectorAll('#keys button, #alphas input, #workbench select, #workbench input');
  Array.prototype.forEach.call(controls, function (control) {
    control.disabled = true;
  });
}
