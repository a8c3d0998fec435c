/*
 * Converts between fractions, whole thousandths and bytes, rounding to the nearest.
 */
#include "lesson/numbers.h"

namespace tintpair::lesson {

namespace {

constexpr double kHalf = 0.5;
constexpr long long kPerMilli = 1000;

}  // namespace

Milli toMilli(double value)
{
    const double scaled = value * kOne;
    // The cast cuts towards zero, hence the signed half: -250.6 becomes -251.1, then -251.
    return static_cast<Milli>(scaled < 0.0 ? scaled - kHalf : scaled + kHalf);
}

Milli fromMillionths(long long value)
{
    const long long half = kPerMilli / 2;
    return static_cast<Milli>(value < 0 ? -((-value + half) / kPerMilli) : (value + half) / kPerMilli);
}

Milli clampUnit(Milli value)
{
    return value < 0 ? 0 : (value > kOne ? kOne : value);
}

int storedByte(Milli value)
{
    return (clampUnit(value) * kFullByte + kOne / 2) / kOne;
}

Milli fromByte(int byte)
{
    // 500 is stored as 128, which comes back as 128127 / 255 = 502.
    return (byte * kOne + kFullByte / 2) / kFullByte;
}

}  // namespace tintpair::lesson
