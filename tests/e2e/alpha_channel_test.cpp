// The blending model keeps no destination alpha: the window's colour buffer
// must have none, or a pair that reads the destination's alpha
// (GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA) would show what the model does not
// say. Asked of the real window, as the toolkit made it.

#include <gtest/gtest.h>

#include <optional>

#include "harness/tintpair_app.h"
#include "window_visual.h"

namespace {

TEST(WindowBuffer, HasNoAlphaChannel)
{
    if (harness::underWine()) {
        GTEST_SKIP() << "under Wine the colour buffer is the Windows pixel format's, not this X visual's";
    }
    harness::TintpairApp app;
    const std::optional<int> alphaBits = visualAlphaBits(app.display(), app.window());
    ASSERT_TRUE(alphaBits.has_value()) << "the server gave no GLX configuration for the window's visual";
    EXPECT_EQ(*alphaBits, 0) << "the window has " << *alphaBits
                             << " alpha bits: pairs that read the destination's alpha would not match the model";
}

}  // namespace
