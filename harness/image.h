#ifndef TINTPAIR_HARNESS_IMAGE_H
#define TINTPAIR_HARNESS_IMAGE_H

// A window's picture as read back from the X server, and the pixel places
// used to look into it.

#include <functional>
#include <ostream>
#include <vector>

#include "harness/colour.h"

namespace harness {

struct Size {
    int width = 0;
    int height = 0;
};

bool operator==(Size a, Size b);
std::ostream& operator<<(std::ostream& out, Size size);

// Window pixels: origin at the top left of the drawing area, y down.
struct PixelPoint {
    int x = 0;
    int y = 0;
};

// Window pixels, half-open: [left, right) by [top, bottom).
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class Image {
  public:
    Image() = default;
    // Throws std::invalid_argument when the pixels do not fill size.
    Image(Size size, std::vector<Rgb> pixels);

    [[nodiscard]] Size size() const;
    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;
    [[nodiscard]] bool contains(int x, int y) const;
    // Throws std::out_of_range outside the image.
    [[nodiscard]] Rgb at(int x, int y) const;
    [[nodiscard]] Rgb at(PixelPoint p) const;
    // Pixels of the rectangle (clipped to the image) for which keep is true.
    [[nodiscard]] int count(const PixelRect& rect, const std::function<bool(Rgb)>& keep) const;

  private:
    Size size_;
    std::vector<Rgb> pixels_;
};

}  // namespace harness

#endif
