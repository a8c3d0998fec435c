// The pointer: mouse buttons, motion and wheel as a window reports them,
// and touch and pen drags as mouse drags.

mergeInto(LibraryManager.library, {
  $tintpairPointer__deps: ['$tintpairGlut'],
  $tintpairPointer: {
    kGlutDown: 0,
    kGlutUp: 1,
    // Touch and pen contacts are buttons 0 to 2, as a three-button mouse.
    kContactButtons: 3,
    buttons: 0,  // mouse buttons held, pressed on the canvas: bit 1 << button

    // The event's place on the canvas in buffer pixels, which the CSS size
    // may scale; whether it moved.
    moveTo: function (event) {
      var canvas = Module['canvas'];
      var rect = canvas.getBoundingClientRect();
      var x = (event.pageX - (scrollX + rect.left)) * (canvas.width / rect.width);
      var y = (event.pageY - (scrollY + rect.top)) * (canvas.height / rect.height);
      var moved = x !== tintpairGlut.x || y !== tintpairGlut.y;
      tintpairGlut.x = x;
      tintpairGlut.y = y;
      return moved;
    },
    button: function (event, button, state) {
      tintpairPointer.moveTo(event);
      event.preventDefault();
      if (tintpairGlut.mouseFunc) {
        {{{ makeDynCall('viiii', 'tintpairGlut.mouseFunc') }}}(button, state, tintpairGlut.x, tintpairGlut.y);
      }
    },
    click: function (event, button) {
      tintpairPointer.button(event, button, tintpairPointer.kGlutDown);
      tintpairPointer.button(event, button, tintpairPointer.kGlutUp);
    },
    // Motion is reported with the new position, and only when it moved.
    motion: function (event) {
      if (!tintpairPointer.moveTo(event) || !tintpairGlut.motionFunc) return;
      event.preventDefault();
      {{{ makeDynCall('vii', 'tintpairGlut.motionFunc') }}}(tintpairGlut.x, tintpairGlut.y);
    },

    // As a window does, only buttons pressed on the canvas drag, and only
    // their releases are reported; the position follows the mouse anywhere
    // on the page, for the keyboard handler. A wheel turn on the canvas is
    // the program's, a press and release as a window reports it (buttons 3
    // and 4 up and down, 5 and 6 left and right), and must not scroll the
    // page: not passive. Elsewhere the wheel scrolls the page.
    attach: function (canvas, guarded) {
      var listening = { capture: true, passive: false };
      canvas.addEventListener('mousedown', guarded(function (event) {
        tintpairPointer.buttons |= 1 << event.button;
        tintpairPointer.button(event, event.button, tintpairPointer.kGlutDown);
      }), listening);
      window.addEventListener('mouseup', guarded(function (event) {
        var bit = 1 << event.button;
        if (!(tintpairPointer.buttons & bit)) return;
        tintpairPointer.buttons &= ~bit;
        tintpairPointer.button(event, event.button, tintpairPointer.kGlutUp);
      }), listening);
      window.addEventListener('mousemove', guarded(function (event) {
        if (tintpairPointer.buttons) {
          tintpairPointer.motion(event);
        } else {
          tintpairPointer.moveTo(event);
        }
      }), listening);
      canvas.addEventListener('wheel', guarded(function (event) {
        event.preventDefault();
        if (event.deltaY) tintpairPointer.click(event, event.deltaY < 0 ? 3 : 4);
        if (event.deltaX) tintpairPointer.click(event, event.deltaX < 0 ? 5 : 6);
      }), listening);
      tintpairPointer.attachContacts(canvas, guarded);
    },

    // Touch and pen drags, through Pointer Events, as mouse drags: each
    // contact on the picture is a button, the first the left one, a second
    // finger the next free one, so it records its place and takes over the
    // side as a second button does in a window. The newest contact held
    // moves the pointer. Contacts are captured by the canvas, so a drag goes
    // on (clamped) outside it, and the canvas's touch-action keeps the page
    // from scrolling or zooming.
    attachContacts: function (canvas, guarded) {
      var held = [];  // { id, button }, oldest first
      function find(event) {
        for (var i = 0; i < held.length; ++i) {
          if (held[i].id === event.pointerId) return i;
        }
        return -1;
      }
      function freeButton() {
        for (var button = 0; button < tintpairPointer.kContactButtons; ++button) {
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
        tintpairPointer.button(event, button, tintpairPointer.kGlutDown);
      }
      function move(event) {
        var at = find(event);
        if (at < 0) return;
        event.preventDefault();
        if (at === held.length - 1) tintpairPointer.motion(event);
      }
      function up(event) {
        var at = find(event);
        if (at < 0) return;
        var button = held[at].button;
        held.splice(at, 1);
        tintpairPointer.button(event, button, tintpairPointer.kGlutUp);
      }
      var listening = { passive: false };
      canvas.addEventListener('pointerdown', guarded(down), listening);
      canvas.addEventListener('pointermove', guarded(move), listening);
      canvas.addEventListener('pointerup', guarded(up), listening);
      canvas.addEventListener('pointercancel', guarded(up), listening);
    },
  },
});
