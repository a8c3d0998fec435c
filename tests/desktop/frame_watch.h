#ifndef TINTPAIR_TESTS_DESKTOP_FRAME_WATCH_H
#define TINTPAIR_TESTS_DESKTOP_FRAME_WATCH_H

// Watches a window's picture from the moment it is viewable and judges every
// distinct picture it shows. Xlib stays in the source file.

#include <functional>
#include <string>
#include <vector>

#include "harness/blend_model.h"
#include "harness/image.h"
#include "harness/wait.h"
#include "harness/x_session.h"

namespace harness {

// Black all over: what a window with a black background shows before the
// program has drawn into it.
[[nodiscard]] bool allBlack(const Image& image);

// The model's picture at the image's size: the probes right, and nothing lit
// outside the triangles' and the labels' boxes, the margin strip included.
[[nodiscard]] bool followsModel(const Image& image, const ExpectedFrame& want);

// The image's top-left corner of this size (clipped to the image).
[[nodiscard]] Image corner(const Image& image, Size size);

// Where the lit (not black) pixels lie: "lit in (x0, y0) to (x1, y1)", or
// "nothing lit".
[[nodiscard]] std::string litArea(const Image& image);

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
