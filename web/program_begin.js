// emscripten's script, the page's GLUT in it, runs inside this function,
// so that its names are its own: none is the page's, and the one file's
// minifier may shorten them all. Module is the page's (page/module.js).
(function (Module) {
