/*
 * Holds a picture as one flat run of pixels, row after row from the top, and looks into it by
 * pixel position. The constructor ties the pixel count to the size, and the lookups rely on that,
 * as neither changes afterwards.
 */
#include "harness/image.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace harness {

bool operator==(Size a, Size b)
{
    return a.width == b.width && a.height == b.height;
}

std::ostream& operator<<(std::ostream& out, Size size)
{
    return out << size.width << "x" << size.height;
}

Image::Image(Size size, std::vector<Rgb> pixels) : size_(size), pixels_(std::move(pixels))
{
    // Negative sides are refused first, since the casts would wrap: -1 by -1 multiplies out to 1
    // and would accept a single pixel. The member is measured because the parameter has been moved
    // from.
    if (size.width < 0 || size.height < 0 ||
        pixels_.size() != static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height)) {
        throw std::invalid_argument("image size does not match its pixels");
    }
}

Size Image::size() const
{
    return size_;
}

int Image::width() const
{
    return size_.width;
}

int Image::height() const
{
    return size_.height;
}

bool Image::contains(int x, int y) const
{
    return x >= 0 && y >= 0 && x < size_.width && y < size_.height;
}

Rgb Image::at(int x, int y) const
{
    if (!contains(x, y)) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside a " +
                                std::to_string(size_.width) + "x" + std::to_string(size_.height) + " image");
    }
    // In an image 300 wide, (2, 1) is index 302.
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.width) + static_cast<std::size_t>(x)];
}

Rgb Image::at(PixelPoint p) const
{
    return at(p.x, p.y);
}

int Image::count(const PixelRect& rect, const std::function<bool(Rgb)>& keep) const
{
    int n = 0;
    for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, size_.height); ++y) {
        for (int x = std::max(rect.left, 0); x < std::min(rect.right, size_.width); ++x) {
            if (keep(at(x, y))) {
                ++n;
            }
        }
    }
    return n;
}

}  // namespace harness
