// A lost WebGL context, and what the program set in it made again once it
// is back.

mergeInto(LibraryManager.library, {
  // A WebGL context can be lost at any time (a GPU reset, a driver update,
  // too many contexts on the machine) and comes back empty. What the
  // program set in it (gl_state.js) is made again once it is back, after
  // the GL layer and the window's alpha channel have forgotten their own
  // objects; then a frame. While it is lost the program runs on (keys print
  // their echoes) but draws nothing.
  $tintpairContext__deps: ['$tintpairWindow', '$tintpairGlState', '$tintpairAlphaChannel'],
  $tintpairContext: {
    lost: false,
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
        tintpairAlphaChannel.forget();
        tintpairGlState.reapply();
        // The context may be back on another GPU, with other limits, and the
        // picture may have been resized meanwhile: the buffer is fitted
        // again, and the program gets its reshape and a frame.
        tintpairWindow.limits = null;
        tintpairWindow.setCssSize(tintpairWindow.cssWidth, tintpairWindow.cssHeight);
        _glutPostRedisplay();
      });
    },
  },
});
