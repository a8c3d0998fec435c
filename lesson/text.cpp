/*
 * Appends to a buffer the caller owns and must keep alive. The number writers all end in add,
 * which alone moves used_, checks the room and renews the terminator.
 */
#include "lesson/text.h"

#include <array>
#include <cstdio>

namespace tintpair::lesson {

Text::Text(char* data, std::size_t size) : data_(data), size_(size)
{
    if (size_ > 0) {
        data_[0] = '\0';
    }
}

Text& Text::add(const char* text)
{
    // The + 1 keeps a byte for the terminator: a size of 4 holds three characters, and a size of 0
    // takes none.
    for (const char* c = text; *c != '\0' && used_ + 1 < size_; ++c) {
        data_[used_++] = *c;
    }
    if (size_ > 0) {
        data_[used_] = '\0';
    }
    return *this;
}

Text& Text::integer(int value)
{
    std::array<char, 16> digits{};
    static_cast<void>(std::snprintf(digits.data(), digits.size(), "%d", value));
    return add(digits.data());
}

Text& Text::milli(Milli value)
{
    // The sign is written apart because -250 / 1000 is 0 and would lose it; -250 gives the minus
    // sign, then 0.250.
    if (value < 0) {
        add("\u2212");
        value = -value;
    }
    std::array<char, 16> digits{};
    static_cast<void>(std::snprintf(digits.data(), digits.size(), "%d.%03d", value / kOne, value % kOne));
    return add(digits.data());
}

Text& Text::triple(const Rgba& value)
{
    return add("(").milli(value[0]).add(kChannelGap).milli(value[1]).add(kChannelGap).milli(value[2]).add(")");
}

Text& Text::bytes(const int* value, std::size_t count)
{
    add("(");
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            add(kChannelGap);
        }
        integer(value[i]);  // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    }
    return add(")/255");
}

const char* Text::text() const
{
    return data_;
}

std::size_t Text::length() const
{
    return used_;
}

}  // namespace tintpair::lesson
