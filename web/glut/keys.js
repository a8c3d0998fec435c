// Keys: the character the browser reports, and only the program's keys
// kept from the page.

mergeInto(LibraryManager.library, {
  $tintpairKeys__deps: ['$tintpairGlut'],
  $tintpairKeys: {
    // The key's character as a window system gives it, from the keyboard's
    // own layout; null for a key that types none. With Ctrl, Alt or Meta
    // held a key stays the browser's.
    character: function (event) {
      if (event.ctrlKey || event.altKey || event.metaKey) return null;
      var key = event.key;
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
    },
    // GLUT's special keys (function keys, arrows, Home, End, Insert, Delete,
    // Backspace, the modifiers), by key code: they go to a special-key
    // handler, which the program has not, never to the keyboard handler.
    isSpecial: function (code) {
      return code === 8 || code === 46 || code === 45 || (code >= 0x70 && code <= 0x7b) ||
             (code >= 33 && code <= 40) || (code >= 1 && code <= 6) || (code >= 16 && code <= 18);
    },
    // The program gets every character key, as in a window; only the keys it
    // acts on stay out of the page, so Tab still moves the focus and Space
    // still scrolls. Enter and Space on a focused control (the page's
    // buttons) are that control's. The page may keep a key for itself
    // (Module.keyAllowed: a field being typed in, keys turned off).
    down: function (event) {
      if (!tintpairGlut.keyboardFunc || tintpairKeys.isSpecial(event.keyCode)) return;
      var key = tintpairKeys.character(event);
      if (key === null) return;
      var target = event.target;
      if ((key === 13 || key === 32) && target && target.closest &&
          target.closest('button, a[href], input, select, textarea, summary')) {
        return;
      }
      if (Module['keyAllowed'] && !Module['keyAllowed'](event, key)) return;
      if (_tintpairIsProgramKey(key)) event.preventDefault();
      tintpairKeys.type(key);
    },
    // The key to the program's handler, and the page told which it was
    // (Escape ends the program inside the handler, and tells it otherwise).
    type: function (key) {
      if (!tintpairGlut.keyboardFunc) return;
      {{{ makeDynCall('viii', 'tintpairGlut.keyboardFunc') }}}(key, tintpairGlut.x, tintpairGlut.y);
      if (Module['onKey']) Module['onKey'](key);
    },
    attach: function (guarded) {
      window.addEventListener('keydown', guarded(tintpairKeys.down), true);
    },
  },
});
