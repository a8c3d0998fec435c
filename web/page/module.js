// What emscripten's script takes from the page, as Module: the canvas, the
// console's lines, word of the program's end and its code; and the
// picture's resize handle.
var consolePanel = document.getElementById('console');
var canvas = document.getElementById('canvas');

var Module = {
  canvas: canvas,
  // While the window has an alpha channel: its colour over the canvas, and
  // its alpha as grey beside it.
  alphaViews: [document.getElementById('alpha-colour'), document.getElementById('alpha-view')],
  // Standard output, line by line: exactly what the program prints.
  print: function (line) {
    appendConsoleLine(line);
  },
  // After each frame: the picture in words.
  onPicture: function (record, readings) { describePicture(record, readings); },
  // Before the first frame: the state the page's link holds.
  onStart: function () { startFromLink(); },
  // Whether a key goes to the program, and which one did.
  keyAllowed: function (event, key) { return keyAllowed(event, key); },
  onKey: function (key) { keyTyped(key); },
  printErr: function (line) {
    lastError = line;
    console.warn(line);
  },
  // What stops the program before it can draw, said with what the user
  // can do about it; the program then ends with status 1.
  onStartFailure: function (reason, detail) {
    if (!startFailure) startFailure = kStartFailures[reason](detail);
  },
  onExit: function (status) {
    if (startFailure) {
      showEnded('tintpair could not start: ' + startFailure);
      return;
    }
    // Escape ends it with status 0, as in a window: nothing is lost, as
    // Start again opens the same picture.
    if (status === 0) {
      endedByProgram();
      showEnded('tintpair has ended with status 0, as Escape ends it. Start again opens it as it was.', true);
      return;
    }
    showEnded('tintpair has ended with status ' + status + (lastError ? ' (' + lastError + ')' : '') +
              '. Reload the page to start it again.');
  },
  onAbort: function (what) {
    showEnded('tintpair has stopped: ' + what);
  },
};
// emscripten's script takes it from window (web/program_begin.js).
window.Module = Module;

Module.instantiateWasm = function (imports, receiveInstance) {
  if (programInline) {
    // Code in the page is compiled and started at once, as the page is
    // read: the browser's first picture of the page then has the
    // program's first frame in it, rather than a black box that the
    // frame fills a display refresh later.
    var code;
    try {
      code = new WebAssembly.Module(decodeCode(programInline, Number(programElement.getAttribute('data-size'))));
    } catch (error) {
      codeFailed(error);
      return {};
    }
    try {
      var instance = new WebAssembly.Instance(code, imports);
      receiveInstance(instance);
      return instance.exports;
    } catch (error) {
      showEnded('tintpair could not start: ' + error);
      return {};
    }
  }
  programCode.then(function (code) {
    return WebAssembly.instantiate(code, imports).then(function (instance) { receiveInstance(instance); });
  }, function () {
    // Said on the page already.
  }).catch(function (error) {
    showEnded('tintpair could not start: ' + error);
  });
  return {};
};

// The resize handle: sizes are CSS pixels, from the canvas's size when the
// drag began.
(function () {
  var grip = document.getElementById('grip');
  var start = null;
  grip.addEventListener('pointerdown', function (event) {
    event.preventDefault();
    grip.setPointerCapture(event.pointerId);
    start = { x: event.clientX, y: event.clientY, width: canvas.clientWidth, height: canvas.clientHeight };
  });
  grip.addEventListener('pointermove', function (event) {
    if (!start || !Module.setWindowSize) return;
    // As wide as the page, never more: nothing to scroll sideways.
    Module.setWindowSize(Math.max(1, Math.min(widestPicture(), Math.round(start.width + event.clientX - start.x))),
                         Math.max(1, Math.round(start.height + event.clientY - start.y)));
  });
  function end() { start = null; }
  grip.addEventListener('pointerup', end);
  grip.addEventListener('pointercancel', end);
})();
