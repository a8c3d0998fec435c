// A lost WebGL context, and what the program set in it made again once it
// is back.

mergeInto(LibraryManager.library, {
  // A WebGL context can be lost at any time (a GPU reset, a driver update,
  // too many contexts on the machine) and comes back empty. What the
  // program set in it lives only there: the state calls are kept as they
  // are made and made again once it is back, after the GL layer has
  // forgotten its own objects; then a frame. While it is lost the program
  // runs on (keys print their echoes) but draws nothing.
  $tintpairContext__deps: ['$tintpairWindow'],
  $tintpairContext: {
    lost: false,
    blendFunc: null,
    clearColor: null,
    viewport: null,
    capabilities: null,  // GL enum -> enabled
    setCapability: function (capability, enabled) {
      if (!tintpairContext.capabilities) tintpairContext.capabilities = {};
      tintpairContext.capabilities[capability] = enabled;
      if (enabled) {
        GLctx.enable(capability);
      } else {
        GLctx.disable(capability);
      }
    },
    reapply: function () {
      var gl = GLctx;
      var capabilities = tintpairContext.capabilities || {};
      Object.keys(capabilities).forEach(function (capability) {
        if (capabilities[capability]) {
          gl.enable(Number(capability));
        } else {
          gl.disable(Number(capability));
        }
      });
      if (tintpairContext.blendFunc) gl.blendFunc.apply(gl, tintpairContext.blendFunc);
      if (tintpairContext.clearColor) gl.clearColor.apply(gl, tintpairContext.clearColor);
      if (tintpairContext.viewport) gl.viewport.apply(gl, tintpairContext.viewport);
    },
    attach: function (canvas) {
      canvas.addEventListener('webglcontextlost', function (event) {
        // Without this the browser never gives the context back.
        event.preventDefault();
        tintpairContext.lost = true;
      });
      canvas.addEventListener('webglcontextrestored', function () {
        tintpairContext.lost = false;
        if (ABORT || runtimeExited) return;
        _tintpairForgetGlObjects();
        tintpairContext.reapply();
        // The context may be back on another GPU, with other limits, and the
        // picture may have been resized meanwhile: the buffer is fitted
        // again, and the program gets its reshape and a frame.
        tintpairWindow.limits = null;
        tintpairWindow.setCssSize(tintpairWindow.cssWidth, tintpairWindow.cssHeight);
        _glutPostRedisplay();
      });
    },
  },

  // Each state call first has the GL layer draw the primitives it holds
  // for one draw (web/gl_immediate.cpp): the change is not theirs.
  glEnable__deps: ['$tintpairContext'],
  glEnable: function (capability) {
    _tintpairFlushPrimitives();
    tintpairContext.setCapability(capability, true);
  },
  glDisable__deps: ['$tintpairContext'],
  glDisable: function (capability) {
    _tintpairFlushPrimitives();
    tintpairContext.setCapability(capability, false);
  },
  glBlendFunc__deps: ['$tintpairContext'],
  glBlendFunc: function (source, destination) {
    _tintpairFlushPrimitives();
    tintpairContext.blendFunc = [source, destination];
    GLctx.blendFunc(source, destination);
  },
  glClearColor__deps: ['$tintpairContext'],
  glClearColor: function (red, green, blue, alpha) {
    tintpairContext.clearColor = [red, green, blue, alpha];
    GLctx.clearColor(red, green, blue, alpha);
  },
  glViewport__deps: ['$tintpairContext'],
  glViewport: function (x, y, width, height) {
    _tintpairFlushPrimitives();
    tintpairContext.viewport = [x, y, width, height];
    GLctx.viewport(x, y, width, height);
  },
  glClear: function (mask) {
    _tintpairFlushPrimitives();
    GLctx.clear(mask);
  },
});
