/*
 * Decides what a whole picture is and puts it in words. A picture is black when no pixel exceeds
 * kColourTolerance on a channel; it is the model's when the probes hold and every pixel outside
 * the six boxes is dark. describeFrame tries these two in turn, and only a picture that is neither
 * gets the lit area, the start-size corner and the probes' text.
 */
#include "harness/frame_judge.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "harness/colour.h"
#include "harness/probes.h"
#include "harness/scene.h"

namespace harness {

namespace {

// Black within the tolerance: {3, 3, 3} is dark, {4, 0, 0} is not.
bool dark(Rgb p)
{
    return p.r <= kColourTolerance && p.g <= kColourTolerance && p.b <= kColourTolerance;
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
        // One row of flags serves the whole scan, so it is cleared here; otherwise a column
        // covered in the row above would stay excused in this one.
        std::fill(covered.begin(), covered.end(), 0);
        for (const PixelRect& r : drawn) {
            if (y >= r.top && y < r.bottom) {
                // Clipped to the image, since x indexes covered, which has one flag per column.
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
    return part(image, {0, 0, size.width, size.height});
}

Image part(const Image& image, const PixelRect& rect)
{
    const int left = std::max(rect.left, 0);
    const int top = std::max(rect.top, 0);
    const int right = std::min(rect.right, image.width());
    const int bottom = std::min(rect.bottom, image.height());
    // A rect wholly outside the image would give a negative side, so that becomes 0 and the result
    // is empty. On a 4 by 4 image, {-2, 0, 5, 3} gives left 0 and right 4, a part 4 wide and 3
    // high.
    const int width = std::max(right - left, 0);
    const int height = std::max(bottom - top, 0);
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            pixels.push_back(image.at(x, y));
        }
    }
    return {{width, height}, std::move(pixels)};
}

std::string litArea(const Image& image)
{
    // The first lit pixel replaces all four start values. If right is still -1 after the scan, no
    // pixel was lit.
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
    // Both corners are inclusive, unlike a PixelRect: one lit pixel at (5, 7) reads (5, 7) to (5,
    // 7).
    return "lit in (" + std::to_string(left) + ", " + std::to_string(top) + ") to (" + std::to_string(right) + ", " +
           std::to_string(bottom) + ")";
}

std::string describeFrame(const Image& image, const ExpectedFrame& want)
{
    std::ostringstream line;
    if (allBlack(image)) {
        line << "black " << image.size();
    } else if (followsModel(image, want)) {
        line << "picture " << image.size();
    } else {
        line << "WRONG, " << litArea(image);
        const Image small = corner(image, kStartSize);
        // corner clips, so an image smaller than the start size gives a smaller corner, and the
        // size test keeps that from being probed.
        if (small.size() == kStartSize && probeFrameSilent(small, want)) {
            line << ", the start size's picture in the top-left corner";
        }
        line << ", " << probeFrame(image, want).text;
    }
    return line.str();
}

bool blackOrModel(const Image& image, const ExpectedFrame& want)
{
    return allBlack(image) || followsModel(image, want);
}

}  // namespace harness
