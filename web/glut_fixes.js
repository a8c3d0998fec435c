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

// Runs at link time too: the parts of the emulation's Browser object that
// the program never reaches, left out of the page's script. Its init, run
// as the context is made, would set up image and audio decoders for a file
// system the page does not have, and pointer lock the program never asks
// for; no fullscreen, no camera, and none of the Module calls its postset
// adds, which the page's script does not call.
(function withoutUnusedBrowserParts(browser) {
  ['requestFullscreen', 'exitFullscreen', 'setFullscreenCanvasSize', 'setWindowedCanvasSize', 'getUserMedia',
   'handledByPreloadPlugin', 'getMimetype', 'safeSetTimeout', 'destroyContext', 'workers'].forEach(function (name) {
    delete browser[name];
  });
  browser.init = function () {
    Browser.initted = true;
  };
  LibraryManager.library.$Browser__postset = '';
})(LibraryManager.library.$Browser);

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
  $tintpairWindow__deps: ['$Browser'],
  $tintpairWindow: {
    cssWidth: 0,
    cssHeight: 0,
    setCssSize: function (cssWidth, cssHeight) {
      var ratio = window.devicePixelRatio || 1;
      var size = tintpairWindow.drawableSize(Math.max(1, Math.round(cssWidth * ratio)),
                                             Math.max(1, Math.round(cssHeight * ratio)));
      tintpairWindow.setBufferSize(size[0], size[1], cssWidth, cssHeight);
    },
    ratio: 1,
    setBufferSize: function (width, height, cssWidth, cssHeight) {
      var ratio = window.devicePixelRatio || 1;
      var canvas = Module['canvas'];
      tintpairWindow.ratio = ratio;
      tintpairWindow.cssWidth = cssWidth === undefined ? width / ratio : cssWidth;
      tintpairWindow.cssHeight = cssHeight === undefined ? height / ratio : cssHeight;
      Browser.setCanvasSize(width, height);
      // After setCanvasSize, which clears the canvas's own CSS size.
      canvas.style.width = tintpairWindow.cssWidth + 'px';
      canvas.style.height = tintpairWindow.cssHeight + 'px';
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

  // Touch and pen drags, as mouse drags: each contact on the picture is a
  // button, the first the left one, a second finger the next free one, so
  // it records its place and takes over the side as a second button does
  // in a window. The newest contact held moves the pointer. Contacts are
  // captured by the canvas, so a drag goes on (clamped) outside it, and the
  // canvas's touch-action keeps the page from scrolling or zooming.
  $tintpairPointers__deps: ['$GLUT', '$Browser'],
  $tintpairPointers: {
    kButtons: 3,
    attach: function (canvas, guarded) {
      var held = [];  // { id, button }, oldest first
      function find(event) {
        for (var i = 0; i < held.length; ++i) {
          if (held[i].id === event.pointerId) return i;
        }
        return -1;
      }
      function freeButton() {
        for (var button = 0; button < tintpairPointers.kButtons; ++button) {
          if (!held.some(function (contact) { return contact.button === button; })) return button;
        }
        return -1;
      }
      function report(event, button, state) {
        Browser.calculateMouseEvent(event);
        GLUT.saveModifiers(event);
        if (GLUT.mouseFunc) {
          {{{ makeDynCall('viiii', 'GLUT.mouseFunc') }}}(button, state, Browser.mouseX, Browser.mouseY);
        }
      }
      function down(event) {
        if (event.pointerType === 'mouse') return;
        // No mouse events made up from this contact, no text selection.
        event.preventDefault();
        var button = freeButton();
        if (button < 0 || find(event) >= 0) return;
        held.push({ id: event.pointerId, button: button });
        try {
          canvas.setPointerCapture(event.pointerId);
        } catch (e) {
          // Already released: its up event follows.
        }
        report(event, button, 0 /* GLUT_DOWN */);
      }
      function move(event) {
        var at = find(event);
        if (at < 0) return;
        event.preventDefault();
        if (at !== held.length - 1 || !GLUT.motionFunc) return;
        var lastX = Browser.mouseX;
        var lastY = Browser.mouseY;
        Browser.calculateMouseEvent(event);
        if (Browser.mouseX === lastX && Browser.mouseY === lastY) return;
        GLUT.saveModifiers(event);
        {{{ makeDynCall('vii', 'GLUT.motionFunc') }}}(Browser.mouseX, Browser.mouseY);
      }
      function up(event) {
        var at = find(event);
        if (at < 0) return;
        event.preventDefault();
        var button = held[at].button;
        held.splice(at, 1);
        report(event, button, 1 /* GLUT_UP */);
      }
      var listening = { passive: false };
      canvas.addEventListener('pointerdown', guarded(down), listening);
      canvas.addEventListener('pointermove', guarded(move), listening);
      canvas.addEventListener('pointerup', guarded(up), listening);
      canvas.addEventListener('pointercancel', guarded(up), listening);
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
                   '$tintpairWindow', '$tintpairPointers'],
  glutInit: function (argcp, argv) {
    // The emulation calls the program's handlers straight from the browser's
    // events: the ExitStatus that exit() throws escapes as an uncaught error,
    // and after exit the handlers go on answering input. Every handler goes
    // through callUserCallback, which takes the ExitStatus, and none runs
    // once the program has ended.
    function guarded(handler) {
      return function () {
        var args = arguments;
        if (ABORT || runtimeExited) return;
        callUserCallback(function () { handler.apply(null, args); });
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

    // The emulation cancels every key it hands on, Tab and Enter among them:
    // the focus could never leave the picture, and Space never scrolled.
    // The program still gets every character key, as in a window; only the
    // keys it acts on stay out of the page. Enter and Space on a focused
    // control (the page's buttons) are that control's.
    GLUT.onKeydown = function (event) {
      if (!GLUT.keyboardFunc || GLUT.getSpecialKey(event['keyCode']) !== null) return;
      var key = GLUT.getASCIIKey(event);
      if (key === null) return;
      var target = event.target;
      if ((key === 13 || key === 32) && target && target.closest &&
          target.closest('button, a[href], input, select, textarea, summary')) {
        return;
      }
      if (_tintpairIsProgramKey(key)) event.preventDefault();
      GLUT.saveModifiers(event);
      {{{ makeDynCall('viii', 'GLUT.keyboardFunc') }}}(key, Browser.mouseX, Browser.mouseY);
    };

    ['onKeydown', 'onKeyup', 'onMousemove', 'onMouseButtonDown', 'onMouseButtonUp', 'onMouseWheel',
     'touchHandler'].forEach(function (name) {
      GLUT[name] = guarded(GLUT[name]);
    });

    _tintpairEmulated_glutInit(argcp, argv);

    // The emulation's touch listeners are passive (on the window), so they
    // cannot stop the page scrolling under a drag; touch and pen come
    // through Pointer Events on the canvas instead. Its wheel listeners are
    // passive too: a wheel turn on the picture is the program's, as in a
    // window, and must not scroll the page.
    ['touchstart', 'touchmove', 'touchend'].forEach(function (type) {
      window.removeEventListener(type, GLUT.touchHandler, true);
    });
    ['mousewheel', 'DOMMouseScroll'].forEach(function (type) {
      window.removeEventListener(type, GLUT.onMouseWheel, true);
      window.addEventListener(type, GLUT.onMouseWheel, { capture: true, passive: false });
    });
    tintpairPointers.attach(Module['canvas'], guarded);
    tintpairWindow.followRatio();
    window.addEventListener('resize', tintpairWindow.checkRatio);

    // A new canvas size reaches the reshape handler, but the emulation asks
    // for no frame after it. A window system does after a resize: so here.
    Browser.resizeListeners.push(function () {
      if (!ABORT && !runtimeExited) _glutPostRedisplay();
    });

    // For the page's resize handle, as a window border would resize.
    Module['setWindowSize'] = function (cssWidth, cssHeight) {
      if (!ABORT && !runtimeExited) tintpairWindow.setCssSize(cssWidth, cssHeight);
    };

    // For the page's sliders: left or right alpha, through the program's
    // own rule, then a frame.
    Module['setAlpha'] = guarded(function (left, value) {
      _tintpairSetAlpha(left ? 1 : 0, value);
    });

    // For the page's buttons: a press is that key typed, through the same
    // keyboard handler.
    Module['pressKey'] = guarded(function (character) {
      if (GLUT.keyboardFunc) {
        {{{ makeDynCall('viii', 'GLUT.keyboardFunc') }}}(character.charCodeAt(0), Browser.mouseX, Browser.mouseY);
      }
    });
  },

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

  glEnable__deps: ['$tintpairContext'],
  glEnable: function (capability) {
    tintpairContext.setCapability(capability, true);
  },
  glDisable__deps: ['$tintpairContext'],
  glDisable: function (capability) {
    tintpairContext.setCapability(capability, false);
  },
  glBlendFunc__deps: ['$tintpairContext'],
  glBlendFunc: function (source, destination) {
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
    tintpairContext.viewport = [x, y, width, height];
    GLctx.viewport(x, y, width, height);
  },

  // One frame: the program's display handler, then the page told what the
  // frame shows (the pair, the order, the alphas, the equation), for its
  // controls and for those who cannot see the picture.
  $tintpairDrawFrame__deps: ['$GLUT', '$Browser', '$tintpairContext'],
  $tintpairDrawFrame: function () {
    Browser.mainLoop.runIter(function () {
      {{{ makeDynCall('v', 'GLUT.displayFunc') }}}();
    });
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

  // The runtime stays alive for the emulation's event handlers, so exit()
  // only throws and the program goes on. End it for real: the page is told
  // through Module.onExit and the handlers above stop answering.
  exit: function (status) {
    noExitRuntime = false;
    runtimeKeepaliveCounter = 0;
    exit(status);
  },
});
