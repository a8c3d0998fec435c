#ifndef TINTPAIR_RENDER_TEXT_H
#define TINTPAIR_RENDER_TEXT_H

#include <cstddef>

// Room for any label, terminator included.
inline constexpr std::size_t kTextBufferSize = 200;

// Formats like printf into a kTextBufferSize buffer (longer texts are cut)
// and draws it in the Roman stroke font, baseline starting at scene (x, y).
void drawText(float x, float y, const char* format, ...) __attribute__((format(printf, 3, 4)));

#endif
