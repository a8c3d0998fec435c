#ifndef TINTPAIR_X11_WINDOW_POSITION_H
#define TINTPAIR_X11_WINDOW_POSITION_H

namespace tintpair {

struct WindowPosition {
    int x = 0;
    int y = 0;
};

// Where the toolkit's top-level window is created, from where the toolkit
// asks: it asks (-1, -1) when nobody gave a position (-geometry +X+Y), which
// a window manager that honours a created position (weston's) takes as one,
// and puts the window in the screen's corner, under a panel. (0, 0) is what
// such managers, and the X server, take as none. Any other position was
// asked for and stays.
WindowPosition creationPosition(WindowPosition asked);

}  // namespace tintpair

#endif
