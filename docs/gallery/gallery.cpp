// Drives the real program under X and writes the README's screenshots as PNG
// files. Before a picture is written, its overlap and the two single-triangle
// areas are checked against the blending equation, so the gallery can only
// show what the program really draws and what the README's colours say.
//
// Usage: tintpair_gallery OUTPUT_DIR    (needs $DISPLAY)

#include <png.h>

#include <exception>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "blend_model.h"
#include "x_driver.h"

namespace {

using xdriver::Image;
using xdriver::PixelPoint;
using xdriver::Rgb;
using xdriver::Size;

using e2e::Colour;

// The pair names as the program echoes them, for the console report.
const char* pairName(char key)
{
    switch (key) {
    case '1':
        return "GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA";
    case '2':
        return "GL_SRC_ALPHA, GL_ONE";
    case '3':
        return "GL_SRC_ALPHA, GL_ZERO";
    default:
        return "GL_ONE, GL_ZERO";
    }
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
    char pairKey;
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
    for (const char key : {'1', '2', '3', '4'}) {
        for (const bool leftFirst : {true, false}) {
            const std::string order = leftFirst ? "left-first" : "right-first";
            list.push_back(
                {"pair" + std::string(1, key) + "-" + order + ".png", key, leftFirst, kStartSize, {}, 0.5, 0.5});
        }
    }
    // A press in the left half, dragged to y = 60 of 300: 1 - 60/300 = 0.8.
    list.push_back({"drag.png", '1', true, kStartSize, {{{75, 150}, {75, 60}}}, 0.8, 0.5});
    // The top of the README: what a user sees first, a little larger.
    list.push_back({"tintpair.png", '1', true, {420, 420}, {}, 0.5, 0.5});
    return list;
}

e2e::ExpectedColours expectedColours(const Shot& shot)
{
    e2e::SceneState state;
    state.pairKey = shot.pairKey;
    state.leftFirst = shot.leftFirst;
    state.leftAlpha = shot.leftAlpha;
    state.rightAlpha = shot.rightAlpha;
    return e2e::expectedColours(state);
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
    if (shot.pairKey != '1') {
        tapKey(window, shot.pairKey);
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
    const Rgb want = e2e::toRgb(expected);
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
            const e2e::ExpectedColours expected = expectedColours(shot);
            std::cout << shot.file << ": (" << pairName(shot.pairKey) << "), " << (shot.leftFirst ? "left" : "right")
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
