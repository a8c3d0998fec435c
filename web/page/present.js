// The picture's size: the presentation view (full screen, or where the
// browser gives none as large as the window allows) and a step smaller or
// larger. Sizes are CSS pixels, as the corner's. The keys the program gets
// (all, only while the picture has focus, none), and what the page says
// Escape does in each view.

var kSizeStep = 60;
var kSmallest = 60;
var fillButton = document.getElementById('fill');
var pictureSection = document.getElementById('picture');
var stage = document.getElementById('stage');
var pictureWindow = document.getElementById('window');
var keyMode = document.getElementById('key-mode');
var escapeNote = document.getElementById('escape-note');
// The size before the view, while in it; whether the browser gave full
// screen (not window.fullScreen, which is Firefox's own).
var sizeBefore = null;
var inFullScreen = false;
var stageWatch = null;

function resizePicture(width, height) {
  if (!Module.setWindowSize) return;
  Module.setWindowSize(Math.max(kSmallest, Math.round(width)), Math.max(kSmallest, Math.round(height)));
}

// The widest picture the page holds without scrolling sideways: its width
// less the margins on both sides (the corner sits in the right one).
function widestPicture() {
  var left = pictureWindow.getBoundingClientRect().left + scrollX;
  return Math.max(kSmallest, Math.floor(document.documentElement.clientWidth - 2 * left));
}

// In the view, the picture is square and as large as its place beside the
// controls (landscape) or above them (portrait) allows: the program's
// window is then square, and a drag's half is the triangle under the
// pointer.
function fitPresentation() {
  if (!sizeBefore) return;
  var portrait = pictureSection.clientWidth < pictureSection.clientHeight;
  pictureSection.classList.toggle('portrait', portrait);
  pictureSection.classList.toggle('landscape', !portrait);
  var side = Math.floor(Math.min(stage.clientWidth, stage.clientHeight));
  if (side > 0 && (canvas.clientWidth !== side || canvas.clientHeight !== side)) resizePicture(side, side);
}

// Everything outside the view is out of reach while it is shown, so Tab
// goes through the picture and its controls only.
function setOthersInert(inert) {
  Array.prototype.forEach.call(document.querySelectorAll('main > :not(#picture)'), function (element) {
    element.inert = inert;
  });
}

function enterPresentation() {
  if (sizeBefore) return;
  sizeBefore = [canvas.clientWidth, canvas.clientHeight];
  fillButton.setAttribute('aria-pressed', 'true');
  pictureSection.classList.add('presenting');
  setOthersInert(true);
  if (window.ResizeObserver) {
    stageWatch = new ResizeObserver(fitPresentation);
    stageWatch.observe(pictureSection);
  }
  window.addEventListener('resize', fitPresentation);
  fitPresentation();
  tellEscape();
}

// Back to the page as it was, the focus on the view's button (unless the
// program has ended, when it goes to Start again).
function leavePresentation(focusButton) {
  if (!sizeBefore) return;
  var size = sizeBefore;
  sizeBefore = null;
  if (stageWatch) stageWatch.disconnect();
  window.removeEventListener('resize', fitPresentation);
  pictureSection.classList.remove('presenting', 'portrait', 'landscape');
  setOthersInert(false);
  fillButton.setAttribute('aria-pressed', 'false');
  if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
  inFullScreen = false;
  resizePicture(size[0], size[1]);
  if (focusButton) fillButton.focus();
  tellEscape();
}

fillButton.addEventListener('click', function () {
  if (sizeBefore) {
    leavePresentation(true);
    return;
  }
  enterPresentation();
  if (pictureSection.requestFullscreen && document.fullscreenEnabled) {
    pictureSection.requestFullscreen().catch(function () {
      // Refused (a frame without allow="fullscreen"): the view stays, in
      // the window.
    });
  }
});
document.addEventListener('fullscreenchange', function () {
  if (document.fullscreenElement === pictureSection) {
    inFullScreen = true;
    tellEscape();
  } else if (inFullScreen) {
    // The browser's own Escape, or its menu, left full screen: the view
    // goes with it.
    leavePresentation(true);
  }
});

document.getElementById('smaller').addEventListener('click', function () {
  resizePicture(canvas.clientWidth - kSizeStep, canvas.clientHeight - kSizeStep);
});
document.getElementById('larger').addEventListener('click', function () {
  // The same step on both sides, the shape kept, never wider than the page.
  var step = Math.min(kSizeStep, widestPicture() - canvas.clientWidth);
  if (step > 0) resizePicture(canvas.clientWidth + step, canvas.clientHeight + step);
});

// The program's keys, and which of them a key event is: a key typed into a
// field is the field's; with the keys off, none reaches the program; else
// only while the picture has focus, when so chosen.
function keyAllowed(event, key) {
  var target = event.target;
  if (target && target.closest && target.closest('input:not([type="range"]), select, textarea, [contenteditable]')) {
    return false;
  }
  if (keyMode.value === 'off') return false;
  var allowed = keyMode.value !== 'picture' || document.activeElement === canvas;
  // Escape ends the program: the address first holds the state it ends on,
  // which the last frame may not show yet.
  if (allowed && key === 27) keepLinkAtEnd();
  return allowed;
}
// A press on the picture gives it the focus, for its keys.
canvas.addEventListener('pointerdown', function () {
  if (document.activeElement !== canvas) canvas.focus({ preventScroll: true });
});

// What Escape does, said for the view the page is in and the keys chosen.
var kEscapeEnds = 'Escape ends the program, as in its desktop window; Start again then opens it as it was.';
function escapeText() {
  if (keyMode.value === 'off') return 'The keys are off: Escape and the others do nothing here.';
  var where = keyMode.value === 'picture' ? 'While the picture has focus, ' : '';
  if (inFullScreen) {
    return 'In full screen Escape first leaves it, as the browser does; ' +
      (where ? where.toLowerCase() : '') + 'a second Escape ends the program, and Start again opens it as it was.';
  }
  if (sizeBefore) {
    return 'This view is the window\'s own, not full screen: ' + (where ? where.toLowerCase() : '') +
      'Escape ends the program at once, and Start again opens it as it was. Full screen leaves the view.';
  }
  return where + (where ? kEscapeEnds.charAt(0).toLowerCase() + kEscapeEnds.slice(1) : kEscapeEnds);
}
function tellEscape() {
  setText(escapeNote, escapeText());
}
keyMode.addEventListener('change', function () {
  tellEscape();
  keysChosen();
});
tellEscape();
