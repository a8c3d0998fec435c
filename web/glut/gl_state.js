// The GL state calls the program makes, kept as they are made: a lost WebGL
// context comes back empty (context_loss.js), and what the program set in it
// is then made again from here. Each first has the GL layer draw the
// primitives it holds for one draw (web/gl_immediate.cpp): the change is
// not theirs.

mergeInto(LibraryManager.library, {
  $tintpairGlState: {
    capabilities: {},  // GL enum -> enabled
    calls: {},         // each call's name -> its last arguments
    minmax: false,     // EXT_blend_minmax asked for and given
    set: function (name, args) {
      tintpairGlState.calls[name] = args;
      GLctx[name].apply(GLctx, args);
    },
    // Whether GL_MIN and GL_MAX are there, asked for once: an extension
    // costs nothing until it is asked for.
    hasMinmax: function () {
      if (!tintpairGlState.minmax) tintpairGlState.minmax = !!GLctx.getExtension('EXT_blend_minmax');
      return tintpairGlState.minmax;
    },
    reapply: function () {
      var gl = GLctx;
      var capabilities = tintpairGlState.capabilities;
      Object.keys(capabilities).forEach(function (capability) {
        if (capabilities[capability]) {
          gl.enable(Number(capability));
        } else {
          gl.disable(Number(capability));
        }
      });
      // The blend equation may be the extension's, which the new context
      // has only once asked for.
      if (tintpairGlState.minmax) gl.getExtension('EXT_blend_minmax');
      var calls = tintpairGlState.calls;
      // glBlendFunc and glBlendFuncSeparate set the same state: the later wins.
      Object.keys(calls).forEach(function (name) { gl[name].apply(gl, calls[name]); });
    },
  },

  glEnable__deps: ['$tintpairGlState'],
  glEnable: function (capability) {
    _tintpairFlushPrimitives();
    tintpairGlState.capabilities[capability] = true;
    GLctx.enable(capability);
  },
  glDisable__deps: ['$tintpairGlState'],
  glDisable: function (capability) {
    _tintpairFlushPrimitives();
    tintpairGlState.capabilities[capability] = false;
    GLctx.disable(capability);
  },
  glBlendFunc__deps: ['$tintpairGlState'],
  glBlendFunc: function (source, destination) {
    _tintpairFlushPrimitives();
    delete tintpairGlState.calls.blendFuncSeparate;
    tintpairGlState.set('blendFunc', [source, destination]);
  },
  glBlendFuncSeparate__deps: ['$tintpairGlState'],
  glBlendFuncSeparate: function (sourceRgb, destinationRgb, sourceAlpha, destinationAlpha) {
    _tintpairFlushPrimitives();
    delete tintpairGlState.calls.blendFunc;
    tintpairGlState.set('blendFuncSeparate', [sourceRgb, destinationRgb, sourceAlpha, destinationAlpha]);
  },
  glBlendEquation__deps: ['$tintpairGlState'],
  glBlendEquation: function (mode) {
    _tintpairFlushPrimitives();
    tintpairGlState.set('blendEquation', [mode]);
  },
  glBlendColor__deps: ['$tintpairGlState'],
  glBlendColor: function (red, green, blue, alpha) {
    _tintpairFlushPrimitives();
    tintpairGlState.set('blendColor', [red, green, blue, alpha]);
  },
  glClearColor__deps: ['$tintpairGlState'],
  glClearColor: function (red, green, blue, alpha) {
    tintpairGlState.set('clearColor', [red, green, blue, alpha]);
  },
  glViewport__deps: ['$tintpairGlState'],
  glViewport: function (x, y, width, height) {
    _tintpairFlushPrimitives();
    tintpairGlState.set('viewport', [x, y, width, height]);
  },
  glClear: function (mask) {
    _tintpairFlushPrimitives();
    GLctx.clear(mask);
  },
});
