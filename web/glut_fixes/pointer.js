// The pointer: mouse buttons, motion and wheel as a window reports them,
// and touch and pen drags as mouse drags.

mergeInto(LibraryManager.library, {
  $tintpairMouse__deps: ['$GLUT', '$Browser'],
  $tintpairMouse: {
    install: function () {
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
    },
    // The emulation's touch listeners are passive (on the window), so they
    // cannot stop the page scrolling under a drag; touch and pen come
    // through Pointer Events on the canvas instead. Its wheel listeners are
    // passive too: a wheel turn on the picture is the program's, as in a
    // window, and must not scroll the page. After the emulation's glutInit.
    relisten: function () {
      ['touchstart', 'touchmove', 'touchend'].forEach(function (type) {
        window.removeEventListener(type, GLUT.touchHandler, true);
      });
      ['mousewheel', 'DOMMouseScroll'].forEach(function (type) {
        window.removeEventListener(type, GLUT.onMouseWheel, true);
        window.addEventListener(type, GLUT.onMouseWheel, { capture: true, passive: false });
      });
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
    report: function (event, button, state) {
      Browser.calculateMouseEvent(event);
      GLUT.saveModifiers(event);
      if (GLUT.mouseFunc) {
        {{{ makeDynCall('viiii', 'GLUT.mouseFunc') }}}(button, state, Browser.mouseX, Browser.mouseY);
      }
    },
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
        tintpairPointers.report(event, button, 0 /* GLUT_DOWN */);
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
        tintpairPointers.report(event, button, 1 /* GLUT_UP */);
      }
      var listening = { passive: false };
      canvas.addEventListener('pointerdown', guarded(down), listening);
      canvas.addEventListener('pointermove', guarded(move), listening);
      canvas.addEventListener('pointerup', guarded(up), listening);
      canvas.addEventListener('pointercancel', guarded(up), listening);
    },
  },
});
