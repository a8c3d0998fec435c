// Drives the real program under X and writes the README's screenshots as PNG
// files. Before a picture is written, its overlap and the two single-triangle
// areas are checked against the blending equation, so the gallery can only
// show what the program really draws and what the README's colours say.
//
// Usage: tintpair_gallery OUTPUT_DIR    (needs $DISPLAY)

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "x_driver.h"

namespace {

using xdriver::Image;
using xdriver::PixelPoint;
using xdriver::Rgb;
using xdriver::Size;

// ------------------------------------------------------------ the equation

struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

enum class Factor { Zero, One, SrcAlpha, OneMinusSrcAlpha };

struct Pair {
    char key;
    Factor source;
    Factor destination;
    const char* name;
};

// The four pairs behind keys 1 to 4.
constexpr std::array<Pair, 4> kPairs = {{
    {'1', Factor::SrcAlpha, Factor::OneMinusSrcAlpha, "GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA"},
    {'2', Factor::SrcAlpha, Factor::One, "GL_SRC_ALPHA, GL_ONE"},
    {'3', Factor::SrcAlpha, Factor::Zero, "GL_SRC_ALPHA, GL_ZERO"},
    {'4', Factor::One, Factor::Zero, "GL_ONE, GL_ZERO"},
}};

constexpr Colour kYellow = {1.0, 1.0, 0.0};
constexpr Colour kCyan = {0.0, 1.0, 1.0};
constexpr Colour kBlack = {};

double factorValue(Factor factor, double sourceAlpha)
{
    switch (factor) {
    case Factor::Zero:
        return 0.0;
    case Factor::One:
        return 1.0;
    case Factor::SrcAlpha:
        return sourceAlpha;
    case Factor::OneMinusSrcAlpha:
        return 1.0 - sourceAlpha;
    }
    return 0.0;
}

// result = source * sfactor + destination * dfactor, clamped like a
// fixed-point colour buffer.
Colour blend(const Pair& pair, Colour source, double alpha, Colour destination)
{
    const double s = factorValue(pair.source, alpha);
    const double d = factorValue(pair.destination, alpha);
    const auto mix = [&](double src, double dst) { return std::clamp(src * s + dst * d, 0.0, 1.0); };
    return {mix(source.r, destination.r), mix(source.g, destination.g), mix(source.b, destination.b)};
}

Rgb toPixel(Colour c)
{
    const auto channel = [](double v) { return static_cast<int>(std::lround(v * 255.0)); };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

std::string describe(Colour c)
{
    std::ostringstream out;
    out << '(' << c.r << ", " << c.g << ", " << c.b << ')';
    return out.str();
}

std::string describe(Rgb p)
{
    std::ostringstream out;
    out << '(' << p.r << ", " << p.g << ", " << p.b << ')';
    return out.str();
}

// ---------------------------------------------------------------- the shots

struct Drag {
    PixelPoint from;
    PixelPoint to;
};

struct Shot {
    std::string file;
    const Pair* pair;
    bool leftFirst;
    Size window;
    std::vector<Drag> drags;
    double leftAlpha;  // what the program's alphas are once the drags are done
    double rightAlpha;
};

constexpr Size kStartSize = {300, 300};

std::vector<Shot> shots()
{
    std::vector<Shot> list;
    for (const Pair& pair : kPairs) {
        for (const bool leftFirst : {true, false}) {
            const std::string order = leftFirst ? "left-first" : "right-first";
            list.push_back(
                {"pair" + std::string(1, pair.key) + "-" + order + ".png", &pair, leftFirst, kStartSize, {}, 0.5, 0.5});
        }
    }
    // A press in the left half, dragged to y = 60 of 300: 1 - 60/300 = 0.8.
    list.push_back({"drag.png", kPairs.data(), true, kStartSize, {{{75, 150}, {75, 60}}}, 0.8, 0.5});
    // The top of the README: what a user sees first, a little larger.
    list.push_back({"tintpair.png", kPairs.data(), true, {420, 420}, {}, 0.5, 0.5});
    return list;
}

struct Expected {
    Colour overlap;
    Colour leftOnly;
    Colour rightOnly;
};

Expected expectedColours(const Shot& shot)
{
    const Pair& pair = *shot.pair;
    const Colour leftOnly = blend(pair, kYellow, shot.leftAlpha, kBlack);
    const Colour rightOnly = blend(pair, kCyan, shot.rightAlpha, kBlack);
    const Colour overlap = shot.leftFirst ? blend(pair, kCyan, shot.rightAlpha, leftOnly)
                                          : blend(pair, kYellow, shot.leftAlpha, rightOnly);
    return {overlap, leftOnly, rightOnly};
}

// ------------------------------------------------------------- the program

// Painted over the window before each input; the program's next frame
// replaces it, which tells that the frame for that input has come.
constexpr Rgb kStale = {255, 0, 255};

bool noStalePixels(const Image& image)
{
    return image.count({0, 0, image.width(), image.height()}, [](Rgb p) { return p == kStale; }) == 0;
}

void waitForFrame(xdriver::XWindow& window, const std::string& after)
{
    if (!window.waitForImage(noStalePixels)) {
        throw std::runtime_error("no new frame after " + after);
    }
}

void tapKey(xdriver::XWindow& window, char key)
{
    window.fill(kStale);
    window.tapKey(static_cast<unsigned char>(key));
    waitForFrame(window, std::string("key ") + key);
}

Image take(const Shot& shot)
{
    xdriver::TintpairApp app;
    xdriver::XWindow& window = app.window();
    if (shot.window.width != kStartSize.width || shot.window.height != kStartSize.height) {
        if (!app.resizeTo(shot.window)) {
            throw std::runtime_error("the window did not take its new size");
        }
    }
    if (shot.pair->key != '1') {
        tapKey(window, shot.pair->key);
    }
    if (!shot.leftFirst) {
        tapKey(window, 't');
    }
    for (const Drag& drag : shot.drags) {
        window.fill(kStale);
        app.drag(drag.from, drag.to);
        waitForFrame(window, "a drag");
    }
    return window.grab();
}

// ------------------------------------------------------------------ checks

// llvmpipe blends in 8 bits; a channel may land one or two steps off.
constexpr int kTolerance = 3;

bool check(const Image& image, const char* what, double x, double y, Colour expected)
{
    const Rgb seen = image.at(xdriver::sceneToPixel(x, y, image.size()));
    const Rgb want = toPixel(expected);
    const bool ok = xdriver::near(seen, want, kTolerance);
    std::cout << "  " << std::left << std::setw(10) << what << " equation " << std::setw(18) << describe(expected)
              << " = " << std::setw(16) << describe(want) << " window " << std::setw(16) << describe(seen)
              << (ok ? "ok" : "MISMATCH") << '\n';
    return ok;
}

// --------------------------------------------------------------------- PNG

void writePng(const Image& image, const std::string& path)
{
    std::vector<png_byte> rgb;
    rgb.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()) * 3);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgb p = image.at(x, y);
            rgb.push_back(static_cast<png_byte>(p.r));
            rgb.push_back(static_cast<png_byte>(p.g));
            rgb.push_back(static_cast<png_byte>(p.b));
        }
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width());
    png.height = static_cast<png_uint_32>(image.height());
    png.format = PNG_FORMAT_RGB;
    // Row stride 0: rows are packed, width * 3 bytes each.
    if (png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
        throw std::runtime_error("cannot write " + path + ": " + static_cast<const char*>(png.message));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: tintpair_gallery OUTPUT_DIR\n";
        return 2;
    }
    const std::string outputDir = argv[1];
    int mismatches = 0;
    try {
        for (const Shot& shot : shots()) {
            const Image image = take(shot);
            const Expected expected = expectedColours(shot);
            std::cout << shot.file << ": (" << shot.pair->name << "), " << (shot.leftFirst ? "left" : "right")
                      << " first, alphas " << shot.leftAlpha << " and " << shot.rightAlpha << '\n';
            bool ok = check(image, "overlap", 0.5, 0.5, expected.overlap);
            ok = check(image, "left only", 0.2, 0.5, expected.leftOnly) && ok;
            ok = check(image, "right only", 0.8, 0.5, expected.rightOnly) && ok;
            if (!ok) {
                ++mismatches;
                continue;
            }
            writePng(image, outputDir + "/" + shot.file);
        }
    } catch (const std::exception& e) {
        std::cerr << "tintpair_gallery: " << e.what() << '\n';
        return 1;
    }
    if (mismatches != 0) {
        std::cerr << "tintpair_gallery: " << mismatches << " picture(s) differ from the equation; not written\n";
        return 1;
    }
    return 0;
}
