#ifndef TINTPAIR_APP_WINDOW_BUFFER_H
#define TINTPAIR_APP_WINDOW_BUFFER_H

// Whether the window system's OpenGL keeps the window's buffer at the size
// the window was created at until the first swap, though a window manager
// resizes the window before it (Mesa's on X11 does). Each window system
// says it; targets whose buffer follows the window build a version that
// says no.
bool bufferKeepsCreatedSize();

#endif
