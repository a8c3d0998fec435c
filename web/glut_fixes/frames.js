// Frames: the first one at once, none while the context is lost, and the
// page told what each shows.

mergeInto(LibraryManager.library, {
  // The emulation asks for the first frame in the next animation frame. By
  // then the browser has shown the page without the picture, and the
  // picture waits for the frame after: draw it at once, as a window system
  // draws a window as it maps it.
  glutMainLoop__deps: ['$GLUT', '$Browser', 'glutReshapeWindow', '$tintpairDrawFrame'],
  glutMainLoop: function () {
    // The reshape asks for a frame; this is it.
    GLUT.requestedAnimationFrame = true;
    _glutReshapeWindow(Module['canvas'].width, Module['canvas'].height);
    GLUT.requestedAnimationFrame = false;
    if (GLUT.displayFunc) tintpairDrawFrame();
    throw 'unwind';
  },

  // One frame: the program's display handler, then the page told what the
  // frame shows (the pair, the order, the alphas, the equation), for its
  // controls and for those who cannot see the picture.
  $tintpairDrawFrame__deps: ['$GLUT', '$Browser', '$tintpairContext'],
  $tintpairDrawFrame: function () {
    Browser.mainLoop.runIter(function () {
      {{{ makeDynCall('v', 'GLUT.displayFunc') }}}();
    });
    // The frame's last primitives, before the page is told what it shows.
    _tintpairFlushPrimitives();
    var pair = tintpairContext.blendFunc || [0, 0];
    if (Module['onPicture'] && !ABORT && !runtimeExited) {
      Module['onPicture'](UTF8ToString(_tintpairPageState(pair[0], pair[1])));
    }
  },

  // The emulation's own, but with no frame while the context is lost, and
  // the device pixel ratio looked at first.
  glutPostRedisplay__deps: ['$GLUT', '$Browser', '$tintpairContext', '$tintpairWindow', '$tintpairDrawFrame'],
  glutPostRedisplay: function () {
    if (!GLUT.displayFunc || GLUT.requestedAnimationFrame) return;
    GLUT.requestedAnimationFrame = true;
    Browser.requestAnimationFrame(function () {
      GLUT.requestedAnimationFrame = false;
      if (tintpairContext.lost) return;
      tintpairWindow.checkRatio();
      tintpairDrawFrame();
    });
  },
});
