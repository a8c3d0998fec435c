#ifndef TINTPAIR_TESTS_E2E_WINDOW_VISUAL_H
#define TINTPAIR_TESTS_E2E_WINDOW_VISUAL_H

#include <optional>

#include "harness/x_session.h"

// The alpha bits GLX gives the window's visual, as the toolkit chose it;
// empty when the server cannot say.
std::optional<int> visualAlphaBits(harness::XDisplay& display, const harness::XWindow& window);

#endif
