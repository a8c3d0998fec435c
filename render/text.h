#ifndef TINTPAIR_RENDER_TEXT_H
#define TINTPAIR_RENDER_TEXT_H

#include <cstddef>

// gcc and clang check each caller's format against its arguments; other
// compilers see nothing.
#if defined(__GNUC__) || defined(__clang__)
#define TINTPAIR_PRINTF_FORMAT(formatIndex, firstArgument) __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define TINTPAIR_PRINTF_FORMAT(formatIndex, firstArgument)
#endif

namespace tintpair {

// Room for any label, terminator included.
inline constexpr std::size_t kTextBufferSize = 200;

// Formats like printf into a kTextBufferSize buffer (longer texts are cut)
// and draws it in the Roman stroke font, baseline starting at scene (x, y).
void drawText(float x, float y, const char* format, ...) TINTPAIR_PRINTF_FORMAT(3, 4);

}  // namespace tintpair

#endif
