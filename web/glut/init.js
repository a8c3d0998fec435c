// The page's own GLUT, as emscripten JS libraries, one subject a file: just
// the calls the program makes. This one holds what the others share, the
// start (glutInit, the display mode, the window and its WebGL context), the
// handlers' setters, the page's hooks into the program, and exit.

mergeInto(LibraryManager.library, {
  // The program's handlers (table indexes, 0 for none) and what GLUT keeps
  // between calls. x and y are the pointer's last position, in buffer pixels.
  $tintpairGlut: {
    displayMode: 0,  // GLUT_RGBA | GLUT_SINGLE
    initWidth: 300,
    initHeight: 300,
    initTime: 0,
    displayFunc: 0,
    reshapeFunc: 0,
    keyboardFunc: 0,
    mouseFunc: 0,
    motionFunc: 0,
    x: 0,
    y: 0,
    frameRequested: false,
  },

  // A handler called from a browser event runs through callUserCallback,
  // which takes the ExitStatus that exit() throws, and none runs once the
  // program has ended.
  $tintpairGuarded__deps: ['$callUserCallback'],
  $tintpairGuarded: function (handler) {
    return function () {
      var args = arguments;
      if (ABORT || runtimeExited) return;
      callUserCallback(function () { handler.apply(null, args); });
    };
  },

  // The program's options are the toolkit's; the page has none.
  glutInit__deps: ['$tintpairGlut', '$tintpairGuarded', '$tintpairWindow', '$tintpairPointer', '$tintpairKeys',
                   '$tintpairPageHooks'],
  glutInit: function (argcp, argv) {
    var canvas = Module['canvas'];
    tintpairGlut.initTime = Date.now();
    tintpairPointer.attach(canvas, tintpairGuarded);
    tintpairKeys.attach(tintpairGuarded);
    tintpairWindow.followRatio();
    window.addEventListener('resize', tintpairWindow.checkRatio);
    tintpairPageHooks();
  },

  glutInitDisplayMode__deps: ['$tintpairGlut'],
  glutInitDisplayMode: function (mode) {
    tintpairGlut.displayMode = mode;
  },

  // The window is the page's canvas, its title the page's. Its WebGL context
  // has the defaults of a desktop window, not WebGL's: no alpha, no
  // antialiasing, and depth only when asked for; a stencil for the GL layer.
  glutCreateWindow__deps: ['$tintpairGlut', '$GL', 'exit', '$tintpairContext'],
  glutCreateWindow: function (title) {
    var canvas = Module['canvas'];
    var mode = tintpairGlut.displayMode;
    document.title = UTF8ToString(title);
    var handle = GL.createContext(canvas, {
      antialias: (mode & 0x0080 /* GLUT_MULTISAMPLE */) !== 0,
      alpha: (mode & 0x0008 /* GLUT_ALPHA */) !== 0,
      majorVersion: 1,
      depth: (mode & 0x0010 /* GLUT_DEPTH */) !== 0,
      // The GL layer draws wide lines through a stencil (web/gl_immediate.cpp).
      stencil: true,
    });
    if (!handle) {
      // A window system without GL ends the program; so does a page
      // without WebGL.
      err('tintpair: no WebGL context could be created');
      if (Module['onStartFailure']) Module['onStartFailure']('webgl', '');
      _exit(1);
    }
    GL.makeContextCurrent(handle);
    tintpairContext.attach(canvas);
    return 1;
  },

  glutDisplayFunc__deps: ['$tintpairGlut'],
  glutDisplayFunc: function (func) { tintpairGlut.displayFunc = func; },
  glutReshapeFunc__deps: ['$tintpairGlut'],
  glutReshapeFunc: function (func) { tintpairGlut.reshapeFunc = func; },
  glutKeyboardFunc__deps: ['$tintpairGlut'],
  glutKeyboardFunc: function (func) { tintpairGlut.keyboardFunc = func; },
  glutMouseFunc__deps: ['$tintpairGlut'],
  glutMouseFunc: function (func) { tintpairGlut.mouseFunc = func; },
  glutMotionFunc__deps: ['$tintpairGlut'],
  glutMotionFunc: function (func) { tintpairGlut.motionFunc = func; },

  // What the page's own controls call in the program.
  $tintpairPageHooks__deps: ['$tintpairGlut', '$tintpairGuarded', '$tintpairWindow', '$tintpairGlState', '$tintpairKeys',
                             '$tintpairContext', '$tintpairProbe', '$tintpairDrawFrame', '$tintpairAlphaChannel',
                             '$tintpairPageState'],
  $tintpairPageHooks: function () {
    // For the page's resize handle, as a window border would resize.
    Module['setWindowSize'] = function (cssWidth, cssHeight) {
      if (!ABORT && !runtimeExited) tintpairWindow.setCssSize(cssWidth, cssHeight);
    };

    // For the page's sliders: left or right alpha, through the program's
    // own rule, then a frame.
    Module['setAlpha'] = tintpairGuarded(function (left, value) {
      _tintpairSetAlpha(left ? 1 : 0, value);
    });

    // For the page's workbench: the blend factors and equation, "" when set
    // or why WebGL refuses them; a triangle's colour (0 left, 1 right), the
    // background's (2) or the constant colour and alpha (3), each 0 to 1;
    // the window's alpha channel; whether GL_MIN and GL_MAX are there; the
    // factors and equations, as JSON (web/page_state.cpp).
    Module['setBlend'] = function (sourceRgb, destinationRgb, sourceAlpha, destinationAlpha, equation) {
      return ABORT || runtimeExited ? '' : UTF8ToString(_tintpairSetBlend(sourceRgb, destinationRgb, sourceAlpha,
        destinationAlpha, equation, tintpairGlState.hasMinmax()));
    };
    Module['setColour'] = tintpairGuarded(_tintpairSetColour);
    // The window's alpha channel is the page's GLUT's; the program is told.
    Module['setWindowAlpha'] = tintpairGuarded(function (on) {
      tintpairAlphaChannel.on = !!on;
      Module['alphaViews'].forEach(function (view) { view.hidden = !on; });
      _tintpairSetWindowAlpha(on);
    });
    Module['hasMinmax'] = function () { return tintpairGlState.hasMinmax(); };
    Module['tables'] = function () { return UTF8ToString(_tintpairTables()); };

    // For the page's probe: window pixels [x, y] from the top left to read
    // back after every frame, or null when it is not in use. With points,
    // the frame is drawn at once, and its readings returned.
    Module['probe'] = function (points) {
      tintpairProbe.points = points;
      if (!points || ABORT || runtimeExited || tintpairContext.lost || !tintpairGlut.displayFunc) return null;
      return tintpairDrawFrame();
    };

    // For the page's buttons: a press is that key typed, through the same
    // keyboard handler, at the pointer's last position.
    Module['pressKey'] = tintpairGuarded(function (character) {
      tintpairKeys.type(character.charCodeAt(0));
    });

    // For the page's link, Reset and Start again: the order and the alphas
    // set at once (the rest through the workbench's setters), then a frame.
    Module['restoreState'] = tintpairGuarded(function (leftFirst, leftAlpha, rightAlpha) {
      _tintpairRestoreState(leftFirst ? 1 : 0, leftAlpha, rightAlpha);
    });

    // The state as it is now, before a frame shows it (null once the
    // program has ended).
    Module['pageState'] = function () {
      return ABORT || runtimeExited ? null : tintpairPageState();
    };

    // For the page's Save picture: a frame drawn now, so that the canvas
    // holds it until this task ends.
    Module['drawNow'] = tintpairGuarded(function () {
      if (!tintpairContext.lost && tintpairGlut.displayFunc) tintpairDrawFrame();
    });
  },

  // The runtime stays alive for the event handlers, so exit() would only
  // throw and the program would go on. End it for real: the page is told
  // through Module.onExit and the guarded handlers stop answering.
  exit: function (status) {
    noExitRuntime = false;
    runtimeKeepaliveCounter = 0;
    exit(status);
  },
});
