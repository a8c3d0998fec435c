/*
 * Compares and prints pixel colours, with the black and white checks both built on near and its
 * default tolerance.
 */
#include "harness/colour.h"

#include <cstdlib>

namespace harness {

bool operator==(Rgb a, Rgb b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::ostream& operator<<(std::ostream& out, Rgb colour)
{
    return out << "rgb(" << colour.r << ", " << colour.g << ", " << colour.b << ")";
}

bool near(Rgb a, Rgb b, int tolerance)
{
    // The limit itself still matches: with tolerance 3, 125 is near 128 but 124 is not.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

bool isBlack(Rgb p)
{
    return near(p, Rgb{0, 0, 0});
}

bool isWhite(Rgb p)
{
    return near(p, Rgb{255, 255, 255});
}

}  // namespace harness
