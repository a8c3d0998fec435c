#ifndef TINTPAIR_CORE_VIEWER_STATE_H
#define TINTPAIR_CORE_VIEWER_STATE_H

#include <cstdint>

#include "core/blend_state.h"
#include "core/scene.h"

namespace tintpair {

// The window's size as it is created, before the toolkit reports any.
inline constexpr int kInitialWindowSize = 300;

// Everything the handlers share. The program has one instance, viewerState,
// with static storage, which the handlers change in place; tests make their
// own to call the pure rules with.
struct ViewerState {
    bool leftFirst = true;          // true: left triangle drawn first; false: right first
    float leftAlpha = 0.5F;         // always within [0, 1]
    float rightAlpha = 0.5F;        // always within [0, 1]
    std::int32_t windowWidth = 0;   // as last reported by the toolkit
    std::int32_t windowHeight = 0;  // as last reported by the toolkit
    float anchorX = 0.0F;           // pointer x at the latest button event
    BlendState blend;               // as last set in the GL context
    SceneColours colours;           // the triangles' and the clear colour
    bool windowAlpha = false;       // the window stores alpha (the page's choice; a desktop window never does)
};

extern ViewerState viewerState;

}  // namespace tintpair

#endif
