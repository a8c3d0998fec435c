// Keys: the character the browser reports, and only the program's keys
// kept from the page.

mergeInto(LibraryManager.library, {
  $tintpairKeys__deps: ['$GLUT', '$Browser'],
  $tintpairKeys: {
    install: function () {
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
    },
  },
});
