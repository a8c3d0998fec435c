// Start and end: glutInit putting the other fixes in place, the page's
// hooks into the program, the window, and exit.

mergeInto(LibraryManager.library, {
  // The emulation calls the program's handlers straight from the browser's
  // events: the ExitStatus that exit() throws escapes as an uncaught error,
  // and after exit the handlers go on answering input. Every handler goes
  // through callUserCallback, which takes the ExitStatus, and none runs
  // once the program has ended.
  $tintpairGuarded__deps: ['$callUserCallback'],
  $tintpairGuarded: function (handler) {
    return function () {
      var args = arguments;
      if (ABORT || runtimeExited) return;
      callUserCallback(function () { handler.apply(null, args); });
    };
  },

  glutInit__deps: ['tintpairEmulated_glutInit', '$GLUT', '$Browser', 'glutPostRedisplay', '$tintpairGuarded',
                   '$tintpairWindow', '$tintpairPointers', '$tintpairMouse', '$tintpairKeys',
                   '$tintpairPageHooks'],
  glutInit: function (argcp, argv) {
    tintpairMouse.install();
    tintpairKeys.install();
    ['onKeydown', 'onKeyup', 'onMousemove', 'onMouseButtonDown', 'onMouseButtonUp', 'onMouseWheel',
     'touchHandler'].forEach(function (name) {
      GLUT[name] = tintpairGuarded(GLUT[name]);
    });

    _tintpairEmulated_glutInit(argcp, argv);

    tintpairMouse.relisten();
    tintpairPointers.attach(Module['canvas'], tintpairGuarded);
    tintpairWindow.followRatio();
    window.addEventListener('resize', tintpairWindow.checkRatio);

    // A new canvas size reaches the reshape handler, but the emulation asks
    // for no frame after it. A window system does after a resize: so here.
    Browser.resizeListeners.push(function () {
      if (!ABORT && !runtimeExited) _glutPostRedisplay();
    });

    tintpairPageHooks();
  },

  // What the page's own controls call in the program.
  $tintpairPageHooks__deps: ['$GLUT', '$Browser', '$tintpairGuarded', '$tintpairWindow'],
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

    // For the page's buttons: a press is that key typed, through the same
    // keyboard handler.
    Module['pressKey'] = tintpairGuarded(function (character) {
      if (GLUT.keyboardFunc) {
        {{{ makeDynCall('viii', 'GLUT.keyboardFunc') }}}(character.charCodeAt(0), Browser.mouseX, Browser.mouseY);
      }
    });
  },

  // The emulation ignores the window title; the page's title stands for it.
  glutCreateWindow__deps: ['tintpairEmulated_glutCreateWindow', 'exit', '$tintpairContext'],
  glutCreateWindow: function (title) {
    document.title = UTF8ToString(title);
    var id = _tintpairEmulated_glutCreateWindow(title);
    if (!id) {
      // A window system without GL ends the program; so does a page
      // without WebGL.
      err('tintpair: no WebGL context could be created');
      if (Module['onStartFailure']) Module['onStartFailure']('webgl', '');
      _exit(1);
    }
    tintpairContext.attach(Module['canvas']);
    return id;
  },

  // The runtime stays alive for the emulation's event handlers, so exit()
  // only throws and the program goes on. End it for real: the page is told
  // through Module.onExit and the guarded handlers stop answering.
  exit: function (status) {
    noExitRuntime = false;
    runtimeKeepaliveCounter = 0;
    exit(status);
  },
});
