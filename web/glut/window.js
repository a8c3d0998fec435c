// The window: its size, the device pixel ratio, and the reshape and frame
// after every change of size.

mergeInto(LibraryManager.library, {
  // The program's initial window size is taken as CSS pixels; the drawing
  // buffer has device pixels, so the picture is sharp at any device pixel
  // ratio. The program sees the buffer's size, in the same pixels as the
  // pointer positions.
  //
  // The buffer never exceeds what the browser draws whole: where a size at
  // the full ratio would be cut (a large picture at a high ratio), the
  // buffer's ratio is lowered for that size, so the whole scene shows, a
  // little less sharp.
  $tintpairWindow__deps: ['$tintpairGlut', 'glutPostRedisplay'],
  $tintpairWindow: {
    cssWidth: 0,
    cssHeight: 0,
    ratio: 1,
    setCssSize: function (cssWidth, cssHeight) {
      var ratio = window.devicePixelRatio || 1;
      var size = tintpairWindow.drawableSize(Math.max(1, Math.round(cssWidth * ratio)),
                                             Math.max(1, Math.round(cssHeight * ratio)));
      var canvas = Module['canvas'];
      tintpairWindow.ratio = ratio;
      tintpairWindow.cssWidth = cssWidth;
      tintpairWindow.cssHeight = cssHeight;
      if (canvas.width !== size[0]) canvas.width = size[0];
      if (canvas.height !== size[1]) canvas.height = size[1];
      canvas.style.width = cssWidth + 'px';
      canvas.style.height = cssHeight + 'px';
      tintpairWindow.resized();
    },
    // As a window system does after any resize: the program's reshape
    // handler, then a frame.
    resized: function () {
      if (ABORT || runtimeExited) return;
      var canvas = Module['canvas'];
      if (tintpairGlut.reshapeFunc) {
        {{{ makeDynCall('vii', 'tintpairGlut.reshapeFunc') }}}(canvas.width, canvas.height);
      }
      // The page's labels grow with the picture (web/page_bridge.cpp).
      _tintpairFitStrokes(canvas.width, canvas.height);
      _glutPostRedisplay();
    },
    // The largest size of the same shape, up to width by height, that the
    // context's limits allow and the browser gives its drawing buffer whole.
    // Before the context exists (the initial size) it is taken as asked.
    // The context's limits, asked once per context.
    limits: null,
    drawableSize: function (width, height) {
      var gl = Module['ctx'];
      if (!gl || gl.isContextLost()) return [width, height];
      if (!tintpairWindow.limits) {
        var viewport = gl.getParameter(0x0D3A /* GL_MAX_VIEWPORT_DIMS */);
        var renderbuffer = gl.getParameter(0x84E8 /* GL_MAX_RENDERBUFFER_SIZE */);
        tintpairWindow.limits = [Math.min(viewport[0], renderbuffer), Math.min(viewport[1], renderbuffer)];
      }
      var limits = tintpairWindow.limits;
      var scale = Math.min(1, limits[0] / width, limits[1] / height);
      var canvas = Module['canvas'];
      // The browser may cut the buffer below those limits, by its own rules:
      // try the size and shrink by what it gave, until it gives it all.
      for (var tries = 0; tries < 4; ++tries) {
        var w = Math.max(1, Math.floor(width * scale));
        var h = Math.max(1, Math.floor(height * scale));
        if (canvas.width !== w) canvas.width = w;
        if (canvas.height !== h) canvas.height = h;
        if (gl.drawingBufferWidth >= w && gl.drawingBufferHeight >= h) return [w, h];
        scale = Math.min(scale * gl.drawingBufferWidth / w, scale * gl.drawingBufferHeight / h) * 0.999;
      }
      return [Math.max(1, gl.drawingBufferWidth), Math.max(1, gl.drawingBufferHeight)];
    },
    // Browser zoom and a move to a screen of another density change the
    // device pixel ratio: the buffer follows, at the same CSS size, and the
    // program gets its reshape and a frame as after any resize.
    // Some changes come with no event (Chromium's device emulation): the
    // ratio is looked at before each frame too.
    followRatio: function () {
      var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', function changed() {
        query.removeEventListener('change', changed);
        tintpairWindow.checkRatio();
        tintpairWindow.followRatio();
      });
    },
    checkRatio: function () {
      if (ABORT || runtimeExited || (window.devicePixelRatio || 1) === tintpairWindow.ratio) return;
      tintpairWindow.setCssSize(tintpairWindow.cssWidth, tintpairWindow.cssHeight);
    },
  },

  glutInitWindowSize__deps: ['$tintpairGlut', '$tintpairWindow'],
  glutInitWindowSize: function (width, height) {
    tintpairGlut.initWidth = width;
    tintpairGlut.initHeight = height;
    tintpairWindow.setCssSize(width, height);
  },

  // Sizes are the buffer's, in window pixels, as the reshape handler gets them.
  glutGet__deps: ['$tintpairGlut'],
  glutGet: function (what) {
    switch (what) {
      case 102 /* GLUT_WINDOW_WIDTH */: return Module['canvas'].width;
      case 103 /* GLUT_WINDOW_HEIGHT */: return Module['canvas'].height;
      case 502 /* GLUT_INIT_WINDOW_WIDTH */: return tintpairGlut.initWidth;
      case 503 /* GLUT_INIT_WINDOW_HEIGHT */: return tintpairGlut.initHeight;
      case 700 /* GLUT_ELAPSED_TIME */: return Date.now() - tintpairGlut.initTime;
    }
    // As freeglut answers a query it does not know.
    return -1;
  },
});
