#include "harness/scene.h"

#include <algorithm>
#include <cmath>

namespace harness {

int sceneSide(Size window)
{
    return std::min(window.width, window.height);
}

PixelPoint pixelAt(ScenePoint p, Size window)
{
    const double side = sceneSide(window);
    // Scene y runs up from the bottom edge; window rows run down from the top.
    return {static_cast<int>(std::floor(p.x * side)), window.height - 1 - static_cast<int>(std::floor(p.y * side))};
}

PixelRect pixelsIn(SceneRect r, Size window)
{
    const double side = sceneSide(window);
    // Pixel i has its centre at i + 0.5: the first one inside is ceil(edge - 0.5).
    const auto firstInside = [](double edge) { return static_cast<int>(std::ceil(edge - 0.5)); };
    const int columnsLeft = firstInside(r.left * side);
    const int columnsRight = firstInside(r.right * side);
    const int rowsFromBottomLow = firstInside(r.bottom * side);
    const int rowsFromBottomHigh = firstInside(r.top * side);
    return {columnsLeft, window.height - rowsFromBottomHigh, columnsRight, window.height - rowsFromBottomLow};
}

Rgb colourAt(const Image& image, ScenePoint p)
{
    return image.at(pixelAt(p, image.size()));
}

}  // namespace harness
