// Frames: the first one at once, the others one an animation frame when
// asked for, none while the context is lost, and the page told what each
// shows.

mergeInto(LibraryManager.library, {
  // The first frame is drawn at once, before the browser first shows the
  // page, as a window system draws a window as it maps it; else the picture
  // waits a display refresh. The program then lives on in the browser's
  // events: 'unwind' leaves main without ending the runtime.
  glutMainLoop__deps: ['$tintpairGlut', '$tintpairWindow', '$tintpairDrawFrame'],
  glutMainLoop: function () {
    // The reshape asks for a frame; this is it.
    tintpairGlut.frameRequested = true;
    // The page may set the state its address holds first, so that the
    // first picture is that one: its frame is this one too.
    if (Module['onStart']) Module['onStart']();
    tintpairWindow.resized();
    tintpairGlut.frameRequested = false;
    if (tintpairGlut.displayFunc) tintpairDrawFrame();
    throw 'unwind';
  },

  // One frame: the program's display handler, then the page told what the
  // frame shows (the pair, the order, the alphas, the equation), for its
  // controls and for those who cannot see the picture.
  $tintpairDrawFrame__deps: ['$tintpairGlut', '$tintpairPageState', '$callUserCallback'],
  $tintpairDrawFrame: function () {
    callUserCallback(function () {
      {{{ makeDynCall('v', 'tintpairGlut.displayFunc') }}}();
    });
    if (Module['onPicture'] && !ABORT && !runtimeExited) Module['onPicture'](tintpairPageState());
  },

  // The page's record of the state (web/page_bridge.cpp), for a frame or
  // when the page asks.
  $tintpairPageState__deps: ['$tintpairContext'],
  $tintpairPageState: function () {
    var pair = tintpairContext.blendFunc || [0, 0];
    return UTF8ToString(_tintpairPageState(pair[0], pair[1]));
  },

  // One frame at the next animation frame however often it is asked for,
  // the device pixel ratio looked at first.
  glutPostRedisplay__deps: ['$tintpairGlut', '$tintpairContext', '$tintpairWindow', '$tintpairDrawFrame'],
  glutPostRedisplay: function () {
    if (!tintpairGlut.displayFunc || tintpairGlut.frameRequested) return;
    tintpairGlut.frameRequested = true;
    requestAnimationFrame(function () {
      tintpairGlut.frameRequested = false;
      if (tintpairContext.lost) return;
      tintpairWindow.checkRatio();
      tintpairDrawFrame();
    });
  },

  // WebGL shows what was drawn once the handler has returned; what the GL
  // layer holds for one draw is drawn now. The empty list stands in for
  // emscripten's own, which would bring its whole GLUT into the page.
  glutSwapBuffers__deps: [],
  glutSwapBuffers: function () {
    _tintpairFlushPrimitives();
  },

  // The GL layer's later checks, at the next animation frame (a negative
  // time) or after a time: emscripten's own would bring its whole Browser
  // object into the page for this.
  emscripten_async_call__deps: ['$callUserCallback'],
  emscripten_async_call: function (func, arg, millis) {
    function call() {
      callUserCallback(function () {
        {{{ makeDynCall('vi', 'func') }}}(arg);
      });
    }
    if (millis >= 0) {
      setTimeout(call, millis);
    } else {
      requestAnimationFrame(call);
    }
  },
});
