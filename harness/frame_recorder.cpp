// Loaded into the program under test (LD_PRELOAD) by the tests that must see
// every frame the window shows: after each of the program's swaps, before
// it can draw again, the window as the X server then shows it is read back,
// with every other client held off, and written to $TINTPAIR_FRAME_RECORD as
// NNNNNN.ppm. A frame swapped while the window is not viewable is recorded
// as NNNNNN.unmapped, empty. A watch from outside can miss a frame that the
// next one covers within a millisecond; this cannot.

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int frameNumber = 0;

int ignoreError(Display* /*display*/, XErrorEvent* /*event*/)
{
    return 0;
}

int channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> static_cast<unsigned>(shift)) & 1UL) == 0) {
        ++shift;
    }
    const unsigned long top = mask >> static_cast<unsigned>(shift);
    return static_cast<int>((((pixel & mask) >> static_cast<unsigned>(shift)) * 255UL + top / 2) / top);
}

void writeFrame(const std::string& path, XImage* image)
{
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 3);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            rgb.push_back(static_cast<unsigned char>(channel(p, image->red_mask)));
            rgb.push_back(static_cast<unsigned char>(channel(p, image->green_mask)));
            rgb.push_back(static_cast<unsigned char>(channel(p, image->blue_mask)));
        }
    }
    // Written under another name, then renamed: a reader never sees half.
    const std::string partial = path + ".part";
    FILE* out = std::fopen(partial.c_str(), "wb");
    if (out == nullptr) {
        return;
    }
    const bool written = std::fprintf(out, "P6\n%d %d\n255\n", image->width, image->height) > 0 &&
                         std::fwrite(rgb.data(), 1, rgb.size(), out) == rgb.size();
    if (std::fclose(out) == 0 && written) {
        static_cast<void>(std::rename(partial.c_str(), path.c_str()));
    }
}

void record(Display* display, GLXDrawable drawable, const char* folder)
{
    char name[32] = {};
    static_cast<void>(std::snprintf(name, sizeof name, "/%06d", frameNumber++));
    const std::string base = std::string(folder) + name;
    XSync(display, False);
    const auto previous = XSetErrorHandler(ignoreError);
    XGrabServer(display);
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, drawable, &attributes) != 0 && attributes.map_state == IsViewable) {
        image = XGetImage(display, drawable, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    }
    XUngrabServer(display);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (image == nullptr) {
        if (FILE* out = std::fopen((base + ".unmapped").c_str(), "wb")) {
            static_cast<void>(std::fclose(out));
        }
        return;
    }
    writeFrame(base + ".ppm", image);
    XDestroyImage(image);
}

}  // namespace

extern "C" void glXSwapBuffers(Display* dpy, GLXDrawable drawable)
{
    using Swap = void (*)(Display*, GLXDrawable);
    static const auto next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    if (next != nullptr) {
        next(dpy, drawable);
    }
    if (const char* folder = std::getenv("TINTPAIR_FRAME_RECORD")) {
        record(dpy, drawable, folder);
    }
}
