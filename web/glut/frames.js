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

  // One frame: the program's display handler, into the window's alpha
  // channel while there is one; then, while the page's probe is in use,
  // its pixels read back from the frame just drawn; then the page told what
  // the frame shows (the state record, the probe's readings), for its
  // controls and for those who cannot see the picture.
  $tintpairDrawFrame__deps: ['$tintpairGlut', '$tintpairAlphaChannel', '$tintpairProbe', '$tintpairPageState', '$callUserCallback'],
  $tintpairDrawFrame: function () {
    tintpairAlphaChannel.begin();
    callUserCallback(function () {
      {{{ makeDynCall('v', 'tintpairGlut.displayFunc') }}}();
    });
    if (ABORT || runtimeExited) return null;
    var readings = tintpairProbe.read();
    if (Module['onPicture']) Module['onPicture'](tintpairPageState(), readings);
    return readings;
  },

  // The page's record of the state (web/page_state.cpp), for a frame or
  // when the page asks.
  $tintpairPageState: function () {
    return UTF8ToString(_tintpairPageState());
  },

  // The page's probe: window pixels [x, y] from the top left, read back
  // after every frame while it is in use (points not null), and what the
  // program says each should hold.
  $tintpairProbe__deps: ['$tintpairAlphaChannel'],
  $tintpairProbe: {
    points: null,
    read: function () {
      var points = tintpairProbe.points;
      if (!points) return null;
      return points.map(function (point) {
        return { at: point, pixel: tintpairAlphaChannel.read(point[0], point[1]),
                 lesson: UTF8ToString(_tintpairProbe(point[0], point[1])) };
      });
    },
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
  // layer holds for one draw is drawn now, and the window's alpha channel
  // shown. The list stands in for emscripten's own, which would bring its
  // whole GLUT into the page.
  glutSwapBuffers__deps: ['$tintpairAlphaChannel'],
  glutSwapBuffers: function () {
    _tintpairFlushPrimitives();
    tintpairAlphaChannel.present();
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
