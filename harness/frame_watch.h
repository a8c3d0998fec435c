#ifndef TINTPAIR_HARNESS_FRAME_WATCH_H
#define TINTPAIR_HARNESS_FRAME_WATCH_H

// Watches a window's picture from the moment it is viewable and judges every
// distinct picture it shows. Xlib stays in the source file.

#include <functional>
#include <string>
#include <vector>

#include "harness/frame_judge.h"
#include "harness/image.h"
#include "harness/wait.h"
#include "harness/x_session.h"

namespace harness {

// Gives the root window a plain colour, as a wallpaper would: a window that
// shows what lies beneath it then shows that colour.
void paintRoot(XDisplay& display, Rgb colour);

struct WatchResult {
    bool settled = false;             // done() held for a picture before the deadline
    std::vector<std::string> frames;  // one line per distinct picture, in order
    std::vector<std::string> wrong;   // the pictures judge() refused, described
    int unreadable = 0;               // grabs the server refused (the window off screen)
};

// Reads the window's size and picture together, with the server grabbed so
// neither the program nor the window manager changes them in between, over
// and over with no pause; each picture unlike the one before is described by
// describe(image) and judged by ok(image). Returns once done(image) holds for
// one, or at the deadline.
[[nodiscard]] WatchResult watchFrames(XDisplay& display, unsigned long window,
                                      const std::function<std::string(const Image&)>& describe,
                                      const std::function<bool(const Image&)>& ok,
                                      const std::function<bool(const Image&)>& done,
                                      Duration timeout = kDefaultTimeout);

}  // namespace harness

#endif
