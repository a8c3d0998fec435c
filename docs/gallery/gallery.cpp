// Drives the real program under X and writes the README's screenshots as PNG
// files. Before a picture is written, its overlap and the two single-triangle
// areas are checked against the blending equation, so the gallery can only
// show what the program really draws and what the README's colours say.
//
// Usage: tintpair_gallery OUTPUT_DIR    (needs $DISPLAY)

#include <png.h>

#include <exception>
#include <functional>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/blend_model.h"
#include "harness/colour.h"
#include "harness/image.h"
#include "harness/probes.h"
#include "harness/tintpair_app.h"

namespace {

using harness::Colour;
using harness::Image;
using harness::PixelPoint;
using harness::Rgb;
using harness::Size;

std::string describe(Colour c)
{
    std::ostringstream out;
    out << '(' << c.r << ", " << c.g << ", " << c.b << ')';
    return out.str();
}

std::string describe(Rgb p)
{
    std::ostringstream out;
    out << p;
    return out.str();
}

// ---------------------------------------------------------------- the shots

struct Drag {
    PixelPoint from;
    PixelPoint to;
};

struct Shot {
    std::string file;
    char pairKey = harness::kModelPairs.front().key;
    bool leftFirst = true;
    Size window;
    std::vector<Drag> drags;
    double leftAlpha = 0.5;  // what the program's alphas are once the drags are done
    double rightAlpha = 0.5;
};

std::vector<Shot> shots()
{
    using harness::kStartSize;
    std::vector<Shot> list;
    for (const harness::ModelPair& pair : harness::kModelPairs) {
        const char key = pair.key;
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

harness::SceneState sceneState(const Shot& shot)
{
    harness::SceneState state;
    state.pairKey = shot.pairKey;
    state.leftFirst = shot.leftFirst;
    state.leftAlpha = shot.leftAlpha;
    state.rightAlpha = shot.rightAlpha;
    return state;
}

// ------------------------------------------------------------- the program

// The frame the program draws once the input is handled.
Image frameAfter(harness::TintpairApp& app, const std::string& what, const std::function<void()>& input)
{
    const std::optional<Image> frame = app.frameAfter(input);
    if (!frame) {
        throw std::runtime_error("no new frame after " + what);
    }
    return *frame;
}

Image take(const Shot& shot)
{
    harness::TintpairApp app;
    harness::XWindow& window = app.window();
    Image image = window.grab();
    if (!(shot.window == harness::kStartSize)) {
        if (!app.resizeTo(shot.window)) {
            throw std::runtime_error("the window did not take its new size");
        }
        image = window.grab();
    }
    if (shot.pairKey != harness::kModelPairs.front().key) {
        image = frameAfter(app, std::string("key ") + shot.pairKey,
                           [&] { window.tapKey(static_cast<unsigned char>(shot.pairKey)); });
    }
    if (!shot.leftFirst) {
        image = frameAfter(app, "key t", [&] { window.tapKey('t'); });
    }
    for (const Drag& drag : shot.drags) {
        image = frameAfter(app, "a drag", [&] { app.drag(drag.from, drag.to); });
    }
    return image;
}

// ------------------------------------------------------------------ checks

// Prints what the equation gives and what the window shows at each probe.
bool check(const Image& image, const harness::SceneState& state)
{
    const harness::ExpectedColours equation = harness::expectedColours(state);
    std::cout << "  equation: overlap " << describe(equation.overlap) << ", left only " << describe(equation.leftOnly)
              << ", right only " << describe(equation.rightOnly) << '\n';
    const harness::ProbeReport report = harness::probeFrame(image, harness::expectedFrame(state));
    for (const harness::ProbeResult& result : report.results) {
        std::cout << "  " << std::left << std::setw(10) << result.probe.name << " expected " << std::setw(18)
                  << describe(result.probe.expected) << " observed " << std::setw(18) << describe(result.observed)
                  << (result.ok ? "ok" : "MISMATCH") << '\n';
    }
    return report.ok;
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
            std::cout << shot.file << ": (" << harness::pairName(harness::blendPairForKey(shot.pairKey)) << "), "
                      << (shot.leftFirst ? "left" : "right") << " first, alphas " << shot.leftAlpha << " and "
                      << shot.rightAlpha << '\n';
            if (!check(image, sceneState(shot))) {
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
