/**
 * Fixes to the GLUT emulation of Debian's emscripten 3.1.6, so the page
 * behaves as the program does in a window, one subject a file. Linked with
 * --js-library after -lglut, this file first: each entry in the others
 * replaces the emulation's own, which stays reachable as
 * _tintpairEmulated_<name> where a fix builds on it.
 */

// Runs when the library is read at link time: keeps the emulation's own
// entries under new names before they are replaced.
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
  // Of the main loop only one iteration at a time is used (a frame the
  // program asks for): no loop of the emulation's own to pause, resume or
  // time, and no status line.
  ['pause', 'resume', 'updateStatus'].forEach(function (name) {
    delete browser.mainLoop[name];
  });
  var library = LibraryManager.library;
  library.$Browser__deps = library.$Browser__deps.filter(function (dep) {
    return dep !== '$setMainLoop' && dep !== 'emscripten_set_main_loop_timing';
  });
  library.$Browser__postset = '';
})(LibraryManager.library.$Browser);

// And the emulation's mouse and key handlers that the page's own replace
// at glutInit, before any is listened to (pointer.js, keys.js); its touch
// handler, whose listeners glutInit takes off again at once, does nothing.
// Every browser with WebGL has requestAnimationFrame: no stand-in for it.
(function withoutReplacedGlutParts(glut) {
  ['onMouseButtonDown', 'onMouseButtonUp', 'onMousemove', 'getASCIIKey', 'onKeydown'].forEach(function (name) {
    glut[name] = null;
  });
  glut.touchHandler = function () {};
  delete LibraryManager.library.$Browser.fakeRequestAnimationFrame;
})(LibraryManager.library.$GLUT);
