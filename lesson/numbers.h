#ifndef TINTPAIR_LESSON_NUMBERS_H
#define TINTPAIR_LESSON_NUMBERS_H

// The lesson's numbers: every value it shows has three decimals, and it
// computes with exactly the values it shows, in whole thousandths, so a
// learner who does the arithmetic by hand gets each result as shown.

#include <array>
#include <cstddef>

namespace tintpair::lesson {

// A number in thousandths: 1000 is 1.
using Milli = int;
inline constexpr Milli kOne = 1000;
// What an 8-bit channel holds at most.
inline constexpr int kFullByte = 255;

// Red, green, blue and alpha, in thousandths.
using Rgba = std::array<Milli, 4>;
inline constexpr std::size_t kAlpha = 3;

// The nearest thousandth, halves away from zero.
Milli toMilli(double value);
// A product of two thousandths is in millionths: back to thousandths, as
// toMilli rounds.
Milli fromMillionths(long long value);
// Within [0, 1], as a colour buffer of bytes holds it.
Milli clampUnit(Milli value);
// The byte a colour buffer stores for a value within [0, 1]: value x 255,
// halves up.
int storedByte(Milli value);
// The byte back as a value, to the nearest thousandth.
Milli fromByte(int byte);

}  // namespace tintpair::lesson

#endif
