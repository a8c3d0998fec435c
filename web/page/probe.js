// The probe: a pixel of the picture read back from the frame buffer, beside
// the value the equation gives it and the region it is in. Pixels are read
// back only while it is in use: the pointer over the picture, or the
// picture focused, where the arrow keys move a cursor (with Shift, 10
// pixels a step).
// [x, y], window pixels from the top left.
var probePoint = null;
var probeByKeys = false;

function showProbe(reading) {
  var lesson = JSON.parse(reading.lesson);
  var count = pageState.windowAlpha ? 4 : 3;
  var bytes = function (list) { return '(' + list.slice(0, count).join(', ') + ')/255'; };
  var read = reading.pixel.slice(0, count);
  setText(byId('probe'), 'Pixel (' + reading.at.join(', ') + '), ' + lesson.where + ': read back (' + read.join(', ') +
    ') = (' + read.map(function (v) { return (v / 255).toFixed(3); }).join(', ') + '); ' +
    (lesson.label ? 'a stroke of it should hold ' + bytes(lesson.predicted) + ', the rest the background ' +
      bytes(lesson.background) : 'the equation gives ' + bytes(lesson.predicted)) + '.');
}

function probeAt(point) {
  // Read out as the keys move the cursor, one reading a key; not at every
  // move of a pointer, which the eye follows.
  byId('probe').setAttribute('aria-live', probeByKeys ? 'polite' : 'off');
  probePoint = [0, 1].map(function (i) { return Math.max(0, Math.min([canvas.width, canvas.height][i] - 1, point[i])); });
  var cursor = byId('cursor');
  var scale = canvas.clientWidth / canvas.width;
  cursor.hidden = !probeByKeys;
  cursor.style.left = (probePoint[0] + 0.5) * scale + 'px';
  cursor.style.top = (probePoint[1] + 0.5) * scale + 'px';
  var readings = Module.probe && Module.probe([probePoint]);
  if (readings) showProbe(readings[0]);
}

function stopProbe() {
  if (Module.probe) Module.probe(null);
  probeByKeys = false;
  byId('cursor').hidden = true;
}

canvas.addEventListener('pointermove', function (event) {
  var box = canvas.getBoundingClientRect();
  probeAt([Math.floor((event.clientX - box.left) * canvas.width / box.width),
           Math.floor((event.clientY - box.top) * canvas.height / box.height)]);
});
canvas.addEventListener('pointerleave', function () {
  if (!probeByKeys) stopProbe();
});
// Focus from the keyboard starts the cursor; focus from a press on the
// picture (a drag, a tap) starts it at the first arrow key. A key pressed
// anywhere since the last press on the picture makes the focus the keyboard's.
var pressedSinceKey = false;
function probeByKeyboard() {
  probeByKeys = true;
  probeAt(probePoint || [canvas.width >> 1, canvas.height >> 1]);
}
canvas.addEventListener('pointerdown', function () {
  pressedSinceKey = true;
});
document.addEventListener('keydown', function () {
  pressedSinceKey = false;
}, true);
canvas.addEventListener('focus', function () {
  if (!pressedSinceKey) probeByKeyboard();
});
canvas.addEventListener('blur', stopProbe);
canvas.addEventListener('keydown', function (event) {
  var step = event.shiftKey ? 10 : 1;
  var move = { ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, -step], ArrowDown: [0, step] }[event.key];
  if (!move) return;
  event.preventDefault();
  if (!probeByKeys) probeByKeyboard();
  else probeAt([probePoint[0] + move[0], probePoint[1] + move[1]]);
});
