// Reading a window's picture back from the server, and painting it from
// outside.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "harness/x_session.h"
#include "harness/x_session_impl.h"

namespace harness {

namespace {

// Counts the zero bits below the mask's lowest set bit, so 0xff00 gives 8. A zero mask gives 0;
// without that test the loop would never end.
int maskShift(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1U;
        ++shift;
    }
    return shift;
}

// Scales a channel to 0..255, rounding to nearest. With mask 0xff00, pixel 0x123456 yields 52,
// then (52 * 255 + 127) / 255 = 52: eight-bit channels come back unchanged, which exact
// comparisons with a filled colour rely on.
int channel(unsigned long pixel, unsigned long mask)
{
    const int shift = maskShift(mask);
    const unsigned long top = mask >> static_cast<unsigned>(shift);
    if (top == 0) {
        return 0;
    }
    const unsigned long value = (pixel & mask) >> static_cast<unsigned>(shift);
    return static_cast<int>((value * 255UL + top / 2) / top);
}

// The reverse of channel(). Clamping keeps an out-of-range value from spilling into a neighbouring
// channel's bits.
unsigned long toPixel(int value, unsigned long mask)
{
    const int shift = maskShift(mask);
    const unsigned long top = mask >> static_cast<unsigned>(shift);
    const auto v = static_cast<unsigned long>(std::clamp(value, 0, 255));
    return ((v * top + 127UL) / 255UL) << static_cast<unsigned>(shift);
}

}  // namespace

Image imageFromX(const XImage& image)
{
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    // The usual 24-bit TrueColor layout is read straight from the bytes, for
    // the watch that reads large windows over and over.
    const bool direct = image.bits_per_pixel == 32 && image.byte_order == LSBFirst && image.red_mask == 0xFF0000UL &&
                        image.green_mask == 0xFF00UL && image.blue_mask == 0xFFUL;
    for (int y = 0; y < image.height; ++y) {
        const auto* row =
            reinterpret_cast<const unsigned char*>(image.data) + static_cast<std::ptrdiff_t>(y) * image.bytes_per_line;
        for (int x = 0; x < image.width; ++x) {
            if (direct) {
                const unsigned char* p = row + static_cast<std::ptrdiff_t>(x) * 4;
                pixels.push_back({p[2], p[1], p[0]});
                continue;
            }
            const unsigned long p = XGetPixel(const_cast<XImage*>(&image), x, y);
            pixels.push_back({channel(p, image.red_mask), channel(p, image.green_mask), channel(p, image.blue_mask)});
        }
    }
    return {{image.width, image.height}, std::move(pixels)};
}

unsigned long pixelOf(Rgb colour, const Visual& visual)
{
    return toPixel(colour.r, visual.red_mask) | toPixel(colour.g, visual.green_mask) |
           toPixel(colour.b, visual.blue_mask);
}

Image XWindow::grab() const
{
    ::Display* d = display_->impl_->display;
    const auto a = display_->impl_->attributes(id_);
    if (!a) {
        windowGone(id_);
    }
    if (a->depth != 24 || a->visual == nullptr || a->visual->c_class != TrueColor) {
        fail("window " + std::to_string(id_) + " is not 24-bit TrueColor");
    }
    XImage* image = nullptr;
    withoutXError(d, [&] {
        image = XGetImage(d, id_, 0, 0, static_cast<unsigned>(a->width), static_cast<unsigned>(a->height), AllPlanes,
                          ZPixmap);
    });
    if (image == nullptr) {
        fail("XGetImage failed; is the window fully on screen?");
    }
    Image result = imageFromX(*image);
    XDestroyImage(image);
    return result;
}

bool XWindow::waitForImage(const std::function<bool(const Image&)>& ready, Duration timeout, Image* last) const
{
    Image image;
    const bool ok = pollUntil(timeout, [&] {
        // A grab fails while the window changes size (try again), and for
        // good once it is gone: no image is ready either way.
        try {
            // When grab() throws, the assignment does not happen, so image keeps the last picture
            // read, or stays default-constructed if there was none.
            image = grab();
        } catch (const std::runtime_error&) {
            return false;
        }
        return ready(image);
    });
    if (last != nullptr) {
        *last = image;
    }
    return ok;
}

void XWindow::fill(Rgb colour)
{
    ::Display* d = display_->impl_->display;
    const auto a = display_->impl_->attributes(id_);
    if (!a || a->visual == nullptr) {
        windowGone(id_);
    }
    const unsigned long pixel = pixelOf(colour, *a->visual);
    GC gc = XCreateGC(d, id_, 0, nullptr);
    XSetForeground(d, gc, pixel);
    // Some toolkits (Wine's) draw the GL picture in a child window: paint
    // over it too, or a stale picture would pass for a fresh one.
    XSetSubwindowMode(d, gc, IncludeInferiors);
    XFillRectangle(d, id_, gc, 0, 0, static_cast<unsigned>(a->width), static_cast<unsigned>(a->height));
    XFreeGC(d, gc);
    display_->sync();
}

}  // namespace harness
