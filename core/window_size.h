#ifndef TINTPAIR_CORE_WINDOW_SIZE_H
#define TINTPAIR_CORE_WINDOW_SIZE_H

namespace tintpair {

// A window's drawing area in pixels, as the toolkit or the window system
// gives it.
struct WindowSize {
    int width = 0;
    int height = 0;
};

// Both sides the same: a window manager may change one alone.
inline bool operator==(WindowSize a, WindowSize b)
{
    return a.width == b.width && a.height == b.height;
}

inline bool operator!=(WindowSize a, WindowSize b)
{
    return !(a == b);
}

}  // namespace tintpair

#endif
