// Compares PNG pictures pixel for pixel: each NAME in EXPECTED_DIR against
// the one of the same name in OBSERVED_DIR. Prints, for each picture that
// differs, its size or its first differing pixel and how many differ.
// Exits 0 when every picture is identical, 1 otherwise.
//
// Usage: same_pictures EXPECTED_DIR OBSERVED_DIR NAME...

#include <png.h>

#include <cstddef>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "harness/colour.h"
#include "harness/image.h"
#include "harness/png_read.h"

namespace {

using harness::Image;
using harness::Rgb;

constexpr int kChannels = 3;

// The picture as 8-bit RGB, or empty (with the reason on stderr).
std::optional<Image> readPicture(const std::string& path)
{
    const harness::PngPixels png = harness::readPng(path, PNG_FORMAT_RGB);
    if (!png.error.empty()) {
        std::cerr << png.error << '\n';
        return std::nullopt;
    }
    const std::vector<png_byte>& bytes = png.bytes;
    std::vector<Rgb> pixels;
    pixels.reserve(bytes.size() / kChannels);
    for (std::size_t i = 0; i + 2 < bytes.size(); i += kChannels) {
        pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
    }
    return Image({png.width, png.height}, std::move(pixels));
}

// True when both are the same picture; otherwise says how they differ.
bool same(const std::string& name, const Image& expected, const Image& observed)
{
    if (!(expected.size() == observed.size())) {
        std::cout << name << ": Expected size " << expected.size() << ", Observed " << observed.size() << '\n';
        return false;
    }
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (expected.at(x, y) == observed.at(x, y)) {
                continue;
            }
            if (differing == 0) {
                std::cout << name << ": at (" << x << ", " << y << ") Expected " << expected.at(x, y) << ", Observed "
                          << observed.at(x, y) << '\n';
            }
            ++differing;
        }
    }
    if (differing != 0) {
        std::cout << name << ": " << differing << " of " << expected.width() * expected.height() << " pixels differ\n";
    }
    return differing == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: same_pictures EXPECTED_DIR OBSERVED_DIR NAME...\n";
        return 2;
    }
    const std::filesystem::path expectedDir = argv[1];
    const std::filesystem::path observedDir = argv[2];
    bool allSame = true;
    for (int i = 3; i < argc; ++i) {
        const std::string name = argv[i];
        const std::optional<Image> expected = readPicture((expectedDir / name).string());
        const std::optional<Image> observed = readPicture((observedDir / name).string());
        if (!expected || !observed) {
            allSame = false;
            continue;
        }
        if (same(name, *expected, *observed)) {
            std::cout << name << ": identical\n";
        } else {
            allSame = false;
        }
    }
    return allSame ? 0 : 1;
}
