#ifndef TINTPAIR_CORE_VIEWER_STATE_H
#define TINTPAIR_CORE_VIEWER_STATE_H

#include <cstdint>

// The window's size as it is created, before the toolkit reports any.
inline constexpr int kInitialWindowSize = 300;

// Everything the handlers share. One instance, static storage, never copied.
struct ViewerState {
    std::int32_t leftFirst = 1;     // 1: left triangle drawn first; 0: right first
    float leftAlpha = 0.5F;         // always within [0, 1]
    float rightAlpha = 0.5F;        // always within [0, 1]
    std::int32_t windowWidth = 0;   // as last reported by the toolkit
    std::int32_t windowHeight = 0;  // as last reported by the toolkit
    float anchorX = 0.0F;           // pointer x at the latest button event
};

extern ViewerState viewerState;

#endif
