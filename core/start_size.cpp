#include "core/start_size.h"

#include <cmath>

#include "core/viewer_state.h"

namespace tintpair {

namespace {

constexpr double kLargestScale = 4.0;

}  // namespace

int startWindowSize(double dotsPerInch)
{
    double scale = dotsPerInch / kBaseDotsPerInch;
    // NaN fails every comparison, so it lands here too.
    if (!(scale >= 1.0)) {
        scale = 1.0;
    }
    if (scale > kLargestScale) {
        scale = kLargestScale;
    }
    return static_cast<int>(std::lround(kInitialWindowSize * scale));
}

}  // namespace tintpair
