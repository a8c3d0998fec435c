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
