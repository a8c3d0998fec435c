#ifndef TINTPAIR_WEB_STROKE_FONT_H
#define TINTPAIR_WEB_STROKE_FONT_H

// The toolkit's Roman stroke font as plain data, for the browser build,
// whose toolkit has no stroke fonts. Laid out as the toolkit draws it: each
// character is a few line strips and an advance, in font units.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tintpair {

// A point of a strip, in font units. The data have four decimals at most
// (web/font/make_stroke_font.cpp writes them so), so each coordinate is
// kept as a whole number of ten-thousandths in three bytes: a quarter less
// room than a float, in a page that is downloaded. Read back, that number
// over 10000 is the very float the data give, as the float's own error at
// these sizes (the font lies within -34 and 120 units) is far below half a
// ten-thousandth.
struct StrokePoint {
    // x, then y: each low byte first.
    std::array<std::uint8_t, 6> bytes;

    constexpr StrokePoint(float x, float y)
        : bytes{byte(x, 0), byte(x, 1), byte(x, 2), byte(y, 0), byte(y, 1), byte(y, 2)}
    {
    }

    [[nodiscard]] float x() const
    {
        return unpack(0);
    }
    [[nodiscard]] float y() const
    {
        return unpack(3);
    }

  private:
    static constexpr double kPerUnit = 10000.0;
    static constexpr std::int32_t kSignBit = 0x800000;

    static constexpr std::uint8_t byte(float units, int which)
    {
        const double scaled = static_cast<double>(units) * kPerUnit;
        const auto whole = static_cast<std::int32_t>(scaled < 0.0 ? scaled - 0.5 : scaled + 0.5);
        return static_cast<std::uint8_t>(static_cast<std::uint32_t>(whole) >> (8 * which));
    }

    [[nodiscard]] float unpack(std::size_t at) const
    {
        const std::int32_t whole = bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16;
        return static_cast<float>((whole ^ kSignBit) - kSignBit) / static_cast<float>(kPerUnit);
    }
};

// One line strip: pointCount points from firstPoint on.
struct Stroke {
    std::uint16_t firstPoint;
    std::uint16_t pointCount;
};

// A character: strokeCount strips from firstStroke on, then a move to the
// right by advance.
struct StrokeGlyph {
    float advance;
    std::uint16_t firstStroke;
    std::uint16_t strokeCount;
};

}  // namespace tintpair

#endif
