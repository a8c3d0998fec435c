#ifndef TINTPAIR_HARNESS_FRAME_JUDGE_H
#define TINTPAIR_HARNESS_FRAME_JUDGE_H

// What a whole picture of the window is: black, the model's picture at its
// size, or something else, described. No X in it.

#include <string>

#include "harness/blend_model.h"
#include "harness/image.h"

namespace harness {

// Black all over: what a window with a black background shows before the
// program has drawn into it.
[[nodiscard]] bool allBlack(const Image& image);

// The model's picture at the image's size: the probes right, and nothing lit
// outside the triangles' and the labels' boxes, the margin strip included.
[[nodiscard]] bool followsModel(const Image& image, const ExpectedFrame& want);

// The image's top-left corner of this size (clipped to the image).
[[nodiscard]] Image corner(const Image& image, Size size);
// The part of the image in rect (clipped to the image).
[[nodiscard]] Image part(const Image& image, const PixelRect& rect);

// Where the lit (not black) pixels lie: "lit in (x0, y0) to (x1, y1)", or
// "nothing lit".
[[nodiscard]] std::string litArea(const Image& image);

// One line for a picture the window showed: "black WxH", "picture WxH", or
// "WRONG, ..." with where it is lit, whether it is the start size's picture
// in the top-left corner (a frame drawn into a buffer of that size), and
// the probes.
[[nodiscard]] std::string describeFrame(const Image& image, const ExpectedFrame& want);

// Black, or the model's picture at the image's size.
[[nodiscard]] bool blackOrModel(const Image& image, const ExpectedFrame& want);

}  // namespace harness

#endif
