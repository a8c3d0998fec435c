// The same-content anchor's drawing: tintpair's first frame written straight
// against WebGL, in a page with tintpair's own HTML, styles, text and buttons
// (bench/web_bench.mjs puts it there in place of the page's scripts, with
// kFirst: every text and state tintpair's page shows at start, read from
// it). It does at once what the page does before its first paint, in the
// same order: the window's size and title, the help text in the console,
// the drawing, then the picture's words, the equation, the readouts, the
// sliders, the pressed pair button and the order, while the page is read.
(function () {
  // For the benchmark's phases: when this page's own script begins.
  window.__benchScriptStart = performance.now();
  var kSide = 300;
  var canvas = document.getElementById('canvas');
  canvas.width = kSide;
  canvas.height = kSide;
  canvas.style.width = kSide + 'px';
  canvas.style.height = kSide + 'px';
  document.title = kFirst.title;
  var panel = document.getElementById('console');
  kFirst.help.split('\n').slice(0, -1).forEach(function (line) {
    var block = document.createElement('span');
    block.textContent = line + '\n';
    panel.appendChild(block);
  });
})();

// The first frame, in the canvas as sized above.
(function () {
  var canvas = document.getElementById('canvas');
  var kSide = canvas.width;
  var gl = canvas.getContext('webgl', { alpha: false, antialias: false });
  var program = gl.createProgram();
  [[gl.VERTEX_SHADER, 'attribute vec2 p; void main() { gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0); }'],
   [gl.FRAGMENT_SHADER, 'precision mediump float; uniform vec4 c; void main() { gl_FragColor = c; }']]
    .forEach(function (stage) {
      var shader = gl.createShader(stage[0]);
      gl.shaderSource(shader, stage[1]);
      gl.compileShader(shader);
      gl.attachShader(program, shader);
    });
  gl.linkProgram(program);
  gl.useProgram(program);

  // The two triangles, then the labels: each letter a box of four strokes,
  // about as many lines as the stroke font draws; their shapes do not
  // change the cost. Places in the scene's unit square, from the bottom.
  var vertices = [0.1, 0.9, 0.1, 0.1, 0.7, 0.5, 0.9, 0.9, 0.9, 0.1, 0.3, 0.5];
  function label(text, x, y) {
    var first = vertices.length / 2;
    var kAdvance = 0.033;
    var kWidth = 0.022;
    var kHeight = 0.045;
    for (var i = 0; i < text.length; ++i) {
      if (text[i] === ' ') continue;
      var l = x + i * kAdvance;
      var r = l + kWidth;
      var t = y + kHeight;
      vertices.push(l, y, r, y, r, y, r, t, r, t, l, t, l, t, l, y);
    }
    return { first: first, count: vertices.length / 2 - first };
  }
  var marker = label('First', 0.25, 0.84);
  var leftReadout = label('A = 0.50', 0.15, 0.945);
  var rightReadout = label('A = 0.50', 0.6, 0.945);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array(vertices), gl.STATIC_DRAW);
  var position = gl.getAttribLocation(program, 'p');
  gl.enableVertexAttribArray(position);
  gl.vertexAttribPointer(position, 2, gl.FLOAT, false, 0, 0);
  var colour = gl.getUniformLocation(program, 'c');

  gl.viewport(0, 0, kSide, kSide);
  gl.clearColor(0, 0, 0, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  gl.enable(gl.BLEND);
  gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
  gl.uniform4f(colour, 1, 1, 0, 0.5);
  gl.drawArrays(gl.TRIANGLES, 0, 3);
  gl.drawArrays(gl.LINES, marker.first, marker.count);
  gl.uniform4f(colour, 0, 1, 1, 0.5);
  gl.drawArrays(gl.TRIANGLES, 3, 3);
  gl.uniform4f(colour, 1, 1, 1, 1);
  gl.drawArrays(gl.LINES, leftReadout.first, leftReadout.count + rightReadout.count);
})();

// What the page writes after its first frame.
(function () {
  document.getElementById('canvas').setAttribute('aria-label', kFirst.picture);
  Array.prototype.forEach.call(document.querySelectorAll('#pairs button'), function (button, i) {
    button.setAttribute('aria-checked', kFirst.pressed[i]);
    button.tabIndex = kFirst.pressed[i] === 'true' ? 0 : -1;
  });
  Object.keys(kFirst.sliders).forEach(function (id) {
    var slider = document.getElementById(id);
    slider.value = kFirst.sliders[id].value;
    if (kFirst.sliders[id].valueText !== null) slider.setAttribute('aria-valuetext', kFirst.sliders[id].valueText);
  });
  Object.keys(kFirst.texts).forEach(function (id) {
    document.getElementById(id).textContent = kFirst.texts[id];
  });
  var rows = document.querySelectorAll('#equation p');
  for (var i = 0; i < rows.length; ++i) rows[i].textContent = kFirst.equation[i];
})();
