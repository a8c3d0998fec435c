#ifndef TINTPAIR_HARNESS_COLOUR_H
#define TINTPAIR_HARNESS_COLOUR_H

// An 8-bit pixel colour, and the one tolerance every picture check uses.

#include <ostream>

namespace harness {

// One pixel, 0 to 255 per channel.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

bool operator==(Rgb a, Rgb b);
std::ostream& operator<<(std::ostream& out, Rgb colour);

// Mesa's llvmpipe rounds 0.5 up to 128 and may drift a step on each blend.
inline constexpr int kColourTolerance = 3;

// True when every channel differs by at most tolerance.
bool near(Rgb a, Rgb b, int tolerance = kColourTolerance);

bool isBlack(Rgb p);
bool isWhite(Rgb p);

}  // namespace harness

#endif
