/**
 * Fixes to the GLUT emulation of Debian's emscripten 3.1.6, so the page
 * behaves as the program does in a window. Linked with --js-library
 * after -lglut: each entry here replaces the emulation's own, which stays
 * reachable as _tintpairEmulated_<name> where a fix builds on it.
 */

// Runs when the library is read at link time: keeps the emulation's own
// entries under new names before they are replaced below.
(function keepEmulated(names) {
  var library = LibraryManager.library;
  var kept = {};
  names.forEach(function (name) {
    kept['tintpairEmulated_' + name] = library[name];
    if (library[name + '__deps']) {
      kept['tintpairEmulated_' + name + '__deps'] = library[name + '__deps'];
    }
  });
  mergeInto(library, kept);
})(['glutInit', 'glutCreateWindow']);

mergeInto(LibraryManager.library, {
  // The program's initial window size is taken as CSS pixels; the drawing
  // buffer has device pixels, so the picture is sharp at any device pixel
  // ratio. The program sees the buffer's size, in the same pixels as the
  // pointer positions.
  $tintpairWindow__deps: ['$Browser'],
  $tintpairWindow: {
    setCssSize: function (cssWidth, cssHeight) {
      var ratio = window.devicePixelRatio || 1;
      tintpairWindow.setBufferSize(Math.max(1, Math.round(cssWidth * ratio)),
                                   Math.max(1, Math.round(cssHeight * ratio)), cssWidth, cssHeight);
    },
    setBufferSize: function (width, height, cssWidth, cssHeight) {
      var ratio = window.devicePixelRatio || 1;
      var canvas = Module['canvas'];
      Browser.setCanvasSize(width, height);
      // After setCanvasSize, which clears the canvas's own CSS size.
      canvas.style.width = (cssWidth === undefined ? width / ratio : cssWidth) + 'px';
      canvas.style.height = (cssHeight === undefined ? height / ratio : cssHeight) + 'px';
    },
  },

  glutInitWindowSize__deps: ['$tintpairWindow'],
  glutInitWindowSize: function (width, height) {
    GLUT.initWindowWidth = width;
    GLUT.initWindowHeight = height;
    tintpairWindow.setCssSize(width, height);
  },

  // The emulation's own sets the buffer's size and drops the canvas's CSS
  // size, so at a device pixel ratio of 2 the picture would double on the
  // page. Sizes here are window pixels, the buffer's; the new size reaches
  // the reshape handler through the canvas's resize listeners.
  glutReshapeWindow__deps: ['$tintpairWindow'],
  glutReshapeWindow: function (width, height) {
    tintpairWindow.setBufferSize(width, height);
  },

  glutInit__deps: ['tintpairEmulated_glutInit', '$GLUT', '$Browser', '$callUserCallback', 'glutPostRedisplay',
                   '$tintpairWindow'],
  glutInit: function (argcp, argv) {
    // The emulation calls the program's handlers straight from the browser's
    // events: the ExitStatus that exit() throws escapes as an uncaught error,
    // and after exit the handlers go on answering input. Every handler goes
    // through callUserCallback, which takes the ExitStatus, and none runs
    // once the program has ended.
    function guarded(handler) {
      return function (event) {
        if (ABORT || runtimeExited) return;
        callUserCallback(function () { handler(event); });
      };
    }

    // The emulation passes the previous event's position to the motion
    // handler, one event late. It also counts a button pressed anywhere on
    // the page as a drag, and reports releases and wheel turns anywhere. As a
    // window does, only buttons pressed on the canvas drag, and only their
    // releases are reported.
    GLUT.onMouseButtonDown = function (event) {
      if (event.target !== Module['canvas']) return;
      Browser.calculateMouseEvent(event);
      GLUT.buttons |= 1 << event['button'];
      event.preventDefault();
      GLUT.saveModifiers(event);
      if (GLUT.mouseFunc) {
        {{{ makeDynCall('viiii', 'GLUT.mouseFunc') }}}(event['button'], 0 /*GLUT_DOWN*/, Browser.mouseX, Browser.mouseY);
      }
    };
    GLUT.onMouseButtonUp = function (event) {
      var bit = 1 << event['button'];
      if (!(GLUT.buttons & bit)) return;
      Browser.calculateMouseEvent(event);
      GLUT.buttons &= ~bit;
      event.preventDefault();
      GLUT.saveModifiers(event);
      if (GLUT.mouseFunc) {
        {{{ makeDynCall('viiii', 'GLUT.mouseFunc') }}}(event['button'], 1 /*GLUT_UP*/, Browser.mouseX, Browser.mouseY);
      }
    };
    GLUT.onMousemove = function (event) {
      var lastX = Browser.mouseX;
      var lastY = Browser.mouseY;
      Browser.calculateMouseEvent(event);
      if (Browser.mouseX === lastX && Browser.mouseY === lastY) return;
      if (GLUT.buttons === 0 || !GLUT.motionFunc) return;
      event.preventDefault();
      GLUT.saveModifiers(event);
      {{{ makeDynCall('vii', 'GLUT.motionFunc') }}}(Browser.mouseX, Browser.mouseY);
    };
    var emulatedWheel = GLUT.onMouseWheel;
    GLUT.onMouseWheel = function (event) {
      // Elsewhere the wheel scrolls the page, the console panel among it.
      if (event.target === Module['canvas']) emulatedWheel(event);
    };

    // The emulation makes a key's character from its key code: Shift with a
    // digit still gives the digit, and other keyboard layouts give the US
    // one's characters. Take the character the browser reports, as a window
    // system would. With Ctrl, Alt or Meta held a key stays the browser's,
    // as before.
    GLUT.getASCIIKey = function (event) {
      if (event['ctrlKey'] || event['altKey'] || event['metaKey']) return null;
      var key = event['key'];
      if (key && key.length === 1) {
        var code = key.charCodeAt(0);
        return code < 256 ? code : null;
      }
      switch (key) {
        case 'Escape': return 27;
        case 'Enter': return 13;
        case 'Tab': return 9;
      }
      return null;
    };

    ['onKeydown', 'onKeyup', 'onMousemove', 'onMouseButtonDown', 'onMouseButtonUp', 'onMouseWheel',
     'touchHandler'].forEach(function (name) {
      GLUT[name] = guarded(GLUT[name]);
    });

    _tintpairEmulated_glutInit(argcp, argv);

    // A new canvas size reaches the reshape handler, but the emulation asks
    // for no frame after it. A window system does after a resize: so here.
    Browser.resizeListeners.push(function () {
      if (!ABORT && !runtimeExited) _glutPostRedisplay();
    });

    // For the page's resize handle, as a window border would resize.
    Module['setWindowSize'] = function (cssWidth, cssHeight) {
      if (!ABORT && !runtimeExited) tintpairWindow.setCssSize(cssWidth, cssHeight);
    };
  },

  // The emulation asks for the first frame in the next animation frame. By
  // then the browser has shown the page without the picture, and the
  // picture waits for the frame after: draw it at once, as a window system
  // draws a window as it maps it.
  glutMainLoop__deps: ['$GLUT', '$Browser', 'glutReshapeWindow'],
  glutMainLoop: function () {
    // The reshape asks for a frame; this is it.
    GLUT.requestedAnimationFrame = true;
    _glutReshapeWindow(Module['canvas'].width, Module['canvas'].height);
    GLUT.requestedAnimationFrame = false;
    if (GLUT.displayFunc) {
      Browser.mainLoop.runIter(function () {
        {{{ makeDynCall('v', 'GLUT.displayFunc') }}}();
      });
    }
    throw 'unwind';
  },

  // The emulation ignores the window title; the page's title stands for it.
  glutCreateWindow__deps: ['tintpairEmulated_glutCreateWindow', 'exit'],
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
    return id;
  },

  // The runtime stays alive for the emulation's event handlers, so exit()
  // only throws and the program goes on. End it for real: the page is told
  // through Module.onExit and the handlers above stop answering.
  exit: function (status) {
    noExitRuntime = false;
    runtimeKeepaliveCounter = 0;
    exit(status);
  },
});
