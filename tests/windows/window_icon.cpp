// The window's icon, as the window manager gets it: starts the program,
// reads the window's _NET_WM_ICON and compares each picture in it, pixel
// for pixel, with the project's PNG icon of the same size. Under Wine this
// is the icon the toolkit gives the window class, which Windows shows in the
// window's corner and the taskbar. Fully transparent pixels match whatever
// their colour. Exits 0 when the 16 and 32 pixel icons are there and match.
//
// Usage: window_icon ICON_DIR APP_ID    (needs $DISPLAY; ICON_DIR/NxN/APP_ID.png)

#include <X11/Xatom.h>
#include <png.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "harness/png_read.h"
#include "harness/tintpair_app.h"
#include "harness/x_native.h"

namespace {

constexpr int kRgbaChannels = 4;
// The sizes a window's corner and the taskbar use.
const std::set<int> kRequiredSizes = {16, 32};

struct Icon {
    int size = 0;
    std::vector<std::uint32_t> argb;  // row by row, as _NET_WM_ICON holds it
};

// _NET_WM_ICON: width, height, then width * height ARGB pixels, repeated.
// Xlib hands 32-bit items as longs.
std::vector<Icon> windowIcons(harness::XDisplay& display, unsigned long window)
{
    ::Display* d = harness::nativeDisplay(display);
    const Atom property = XInternAtom(d, "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<Icon> icons;
    if (XGetWindowProperty(d, window, property, 0, LONG_MAX / 4, False, XA_CARDINAL, &type, &format, &count, &remaining,
                           &data) != Success ||
        data == nullptr) {
        return icons;
    }
    const auto* items =
        reinterpret_cast<const unsigned long*>(data);  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
    std::size_t at = 0;
    while (at + 2 <= count) {
        const auto width = static_cast<std::size_t>(items[at]);
        const auto height = static_cast<std::size_t>(items[at + 1]);
        at += 2;
        if (width != height || width * height > count - at) {
            break;
        }
        Icon icon;
        icon.size = static_cast<int>(width);
        for (std::size_t i = 0; i < width * height; ++i) {
            icon.argb.push_back(static_cast<std::uint32_t>(items[at + i]));
        }
        at += width * height;
        icons.push_back(std::move(icon));
    }
    XFree(data);
    return icons;
}

std::optional<std::vector<png_byte>> readRgba(const std::string& path, int size)
{
    harness::PngPixels png = harness::readPng(path, PNG_FORMAT_RGBA);
    if (!png.error.empty()) {
        std::cerr << png.error << '\n';
        return std::nullopt;
    }
    if (png.width != size || png.height != size) {
        std::cerr << path << ": not a " << size << " by " << size << " picture\n";
        return std::nullopt;
    }
    return std::move(png.bytes);
}

// Counts the pixels that differ, printing the first.
int differences(const Icon& icon, const std::vector<png_byte>& rgba)
{
    int differing = 0;
    for (std::size_t i = 0; i < icon.argb.size(); ++i) {
        const std::uint32_t p = icon.argb[i];
        const std::size_t at = i * kRgbaChannels;
        const std::uint32_t want = static_cast<std::uint32_t>(rgba[at + 3]) << 24U |
                                   static_cast<std::uint32_t>(rgba[at]) << 16U |
                                   static_cast<std::uint32_t>(rgba[at + 1]) << 8U | rgba[at + 2];
        const bool bothClear = (p >> 24U) == 0 && (want >> 24U) == 0;
        if (p == want || bothClear) {
            continue;
        }
        if (differing == 0) {
            std::cout << icon.size << "x" << icon.size << ": pixel " << i % static_cast<std::size_t>(icon.size) << ", "
                      << i / static_cast<std::size_t>(icon.size) << ": Expected ARGB " << std::hex << want
                      << ", Observed " << p << std::dec << '\n';
        }
        ++differing;
    }
    return differing;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: window_icon ICON_DIR APP_ID\n";
        return 2;
    }
    const std::filesystem::path iconDir = argv[1];
    const std::string appId = argv[2];
    try {
        harness::TintpairApp app;
        const std::vector<Icon> icons = windowIcons(app.display(), app.window().id());
        std::set<int> matched;
        bool ok = true;
        for (const Icon& icon : icons) {
            // The folder of the size, "32x32".
            std::string name = std::to_string(icon.size);
            name += "x" + name;
            const auto rgba = readRgba((iconDir / name / (appId + ".png")).string(), icon.size);
            if (!rgba) {
                std::cout << name << ": no such icon in " << iconDir.string() << '\n';
                ok = false;
                continue;
            }
            const int differing = differences(icon, *rgba);
            std::cout << name << ": " << (differing == 0 ? "identical" : "differs") << '\n';
            if (differing == 0) {
                matched.insert(icon.size);
            } else {
                ok = false;
            }
        }
        for (int size : kRequiredSizes) {
            if (matched.count(size) == 0) {
                std::cout << "the window has no matching " << size << "x" << size << " icon\n";
                ok = false;
            }
        }
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "window_icon: " << e.what() << '\n';
        return 1;
    }
}
