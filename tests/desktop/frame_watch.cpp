/*
 * Turns raw X grabs of a window into judged pictures. The watch loop grabs the window, compares
 * size and raw bytes with the last distinct picture, and converts only a new one to RGB before
 * passing it to the caller's describe, ok and done, in that order. The other checks work on
 * converted images alone, so they need no connection. Whatever asks if a pixel is black goes
 * through one shared threshold.
 */
#include "frame_watch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "harness/probes.h"
#include "harness/scene.h"
#include "harness/x_native.h"

namespace harness {

namespace {

// The model's tolerance per channel, as for every picture compared with it.
constexpr int kTolerance = 3;

bool dark(Rgb p)
{
    return p.r <= kTolerance && p.g <= kTolerance && p.b <= kTolerance;
}

// Counts the zero bits below a channel mask: 0xFF0000 is halved 16 times before its lowest bit is
// set, so the shift is 16. A zero mask gives 0; without that test the loop would never end.
int shiftOf(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1U;
        ++shift;
    }
    return shift;
}

// The bytes of one grab, for telling a new picture from the one before, and
// the image made of them.
struct Grab {
    Size size;
    std::vector<char> bytes;
    // Owned by whoever receives the grab, who must call XDestroyImage; null when the window was
    // not viewable or the read failed.
    XImage* image = nullptr;
};

Grab grabOnce(::Display* d, ::Window window, int* unreadable)
{
    Grab grab;
    XGrabServer(d);
    XWindowAttributes a{};
    if (XGetWindowAttributes(d, window, &a) != 0 && a.map_state == IsViewable) {
        grab.size = {a.width, a.height};
        grab.image = XGetImage(d, window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                               AllPlanes, ZPixmap);
    }
    XUngrabServer(d);
    // XUngrabServer only queues its request. Without the flush, other clients would stay frozen
    // until this connection next sent its buffer.
    XFlush(d);
    if (grab.image == nullptr) {
        ++*unreadable;
        return grab;
    }
    // Whole rows count, padding included, since bytes_per_line may exceed the width times the
    // pixel size.
    const auto length = static_cast<std::size_t>(grab.image->bytes_per_line) * static_cast<std::size_t>(a.height);
    grab.bytes.assign(grab.image->data, grab.image->data + length);
    return grab;
}

Image toImage(XImage* x)
{
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(x->width) * static_cast<std::size_t>(x->height));
    const int red = shiftOf(x->red_mask);
    const int green = shiftOf(x->green_mask);
    const int blue = shiftOf(x->blue_mask);
    // XGetPixel copes with any layout but costs a call per pixel, so the common 32-bit layout is
    // read straight from the row.
    const bool direct = x->bits_per_pixel == 32 && x->byte_order == LSBFirst;
    for (int y = 0; y < x->height; ++y) {
        const char* row = x->data + static_cast<std::ptrdiff_t>(y) * x->bytes_per_line;
        for (int col = 0; col < x->width; ++col) {
            unsigned long p = 0;
            if (direct) {
                std::uint32_t value = 0;
                std::memcpy(&value, row + static_cast<std::ptrdiff_t>(col) * 4, sizeof value);
                p = value;
            } else {
                p = XGetPixel(x, col, y);
            }
            // With a green mask of 0xFF00, the pixel 0x123456 keeps 0x3400 and shifts down to
            // 0x34, or 52.
            pixels.push_back({static_cast<int>((p & x->red_mask) >> static_cast<unsigned>(red)),
                              static_cast<int>((p & x->green_mask) >> static_cast<unsigned>(green)),
                              static_cast<int>((p & x->blue_mask) >> static_cast<unsigned>(blue))});
        }
    }
    return {{x->width, x->height}, std::move(pixels)};
}

}  // namespace

bool allBlack(const Image& image)
{
    return image.count({0, 0, image.width(), image.height()}, [](Rgb p) { return !dark(p); }) == 0;
}

bool followsModel(const Image& image, const ExpectedFrame& want)
{
    if (!probeFrameSilent(image, want)) {
        return false;
    }
    const Size size = image.size();
    const std::array<PixelRect, 6> drawn = {
        pixelsIn(kLeftTriangleBox, size), pixelsIn(kRightTriangleBox, size), pixelsIn(kLeftMarkerBox, size),
        pixelsIn(kRightMarkerBox, size),  pixelsIn(kLeftReadoutBox, size),   pixelsIn(kRightReadoutBox, size),
    };
    // Row by row: which columns the boxes cover there, then the rest must be dark.
    std::vector<char> covered(static_cast<std::size_t>(image.width()));
    for (int y = 0; y < image.height(); ++y) {
        std::fill(covered.begin(), covered.end(), 0);
        for (const PixelRect& r : drawn) {
            if (y >= r.top && y < r.bottom) {
                // Clamped to the image, so a box reaching past either edge cannot index outside
                // covered.
                for (int x = std::max(r.left, 0); x < std::min(r.right, image.width()); ++x) {
                    covered[static_cast<std::size_t>(x)] = 1;
                }
            }
        }
        for (int x = 0; x < image.width(); ++x) {
            if (covered[static_cast<std::size_t>(x)] == 0 && !dark(image.at(x, y))) {
                return false;
            }
        }
    }
    return true;
}

Image corner(const Image& image, Size size)
{
    const int width = std::min(size.width, image.width());
    const int height = std::min(size.height, image.height());
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(image.at(x, y));
        }
    }
    return {{width, height}, std::move(pixels)};
}

std::string litArea(const Image& image)
{
    // The start values lie past the opposite edges, so the first lit pixel replaces all four. Both
    // ends are inclusive: a single lit pixel at (5, 7) gives "lit in (5, 7) to (5, 7)".
    int left = image.width();
    int top = image.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!dark(image.at(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return "nothing lit";
    }
    return "lit in (" + std::to_string(left) + ", " + std::to_string(top) + ") to (" + std::to_string(right) + ", " +
           std::to_string(bottom) + ")";
}

void paintRoot(XDisplay& display, Rgb colour)
{
    ::Display* d = nativeDisplay(display);
    const int screen = DefaultScreen(d);
    const Visual* v = DefaultVisual(d, screen);
    // Moves a value up to its channel and masks off any overflow: 0x12 under the mask 0xFF0000
    // becomes 0x120000.
    const auto place = [](int value, unsigned long mask) {
        return (static_cast<unsigned long>(value) << static_cast<unsigned>(shiftOf(mask))) & mask;
    };
    const unsigned long pixel =
        place(colour.r, v->red_mask) | place(colour.g, v->green_mask) | place(colour.b, v->blue_mask);
    const ::Window root = RootWindow(d, screen);
    XSetWindowBackground(d, root, pixel);
    // A new background does not show by itself; clearing the window paints it.
    XClearWindow(d, root);
    XSync(d, False);
}

WatchResult watchFrames(XDisplay& display, unsigned long window,
                        const std::function<std::string(const Image&)>& describe,
                        const std::function<bool(const Image&)>& ok, const std::function<bool(const Image&)>& done,
                        Duration timeout)
{
    // The session's error handler records a refused grab; nothing ends.
    ::Display* d = nativeDisplay(display);
    WatchResult result;
    std::vector<char> lastBytes;
    Size lastSize;
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        Grab grab = grabOnce(d, window, &result.unreadable);
        if (grab.image == nullptr) {
            continue;
        }
        // Size is compared as well as bytes: black pictures of 100x50 and 50x100 both hold 20000
        // bytes at four bytes a pixel.
        const bool same = grab.size == lastSize && grab.bytes == lastBytes;
        Image image;
        if (!same) {
            image = toImage(grab.image);
        }
        // Freed for repeated pictures too, and only after toImage has read it; grab.bytes is a
        // separate copy and stays valid.
        XDestroyImage(grab.image);
        if (same) {
            continue;
        }
        lastSize = grab.size;
        lastBytes = std::move(grab.bytes);
        const std::string line = describe(image);
        result.frames.push_back(line);
        if (!ok(image)) {
            result.wrong.push_back(line);
        }
        // Asked even of a picture ok refused, so a watch can settle and still have entries in
        // wrong; callers must look at both.
        if (done(image)) {
            result.settled = true;
            break;
        }
    }
    return result;
}

}  // namespace harness
