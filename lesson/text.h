#ifndef TINTPAIR_LESSON_TEXT_H
#define TINTPAIR_LESSON_TEXT_H

// Text put together into a buffer of a fixed size, always terminated; what
// does not fit is cut.

#include <cstddef>

#include "lesson/numbers.h"

namespace tintpair::lesson {

class Text {
  public:
    Text(char* data, std::size_t size);

    Text& add(const char* text);
    Text& integer(int value);
    // 0.251, 1.000, \u22120.250: three decimals, a minus sign for a value below 0.
    Text& milli(Milli value);
    // (0.251, 0.753, 0.500): red, green and blue, with no-break spaces, so a
    // line breaks between colours, not inside one.
    Text& triple(const Rgba& value);
    // (64, 192, 128)/255
    Text& bytes(const int* value, std::size_t count);

    [[nodiscard]] const char* text() const;
    [[nodiscard]] std::size_t length() const;

  private:
    char* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

// Between the channels of a triple.
inline constexpr const char* kChannelGap = ",\u00a0";

}  // namespace tintpair::lesson

#endif
