#ifndef TINTPAIR_CORE_BLEND_PAIRS_H
#define TINTPAIR_CORE_BLEND_PAIRS_H

#include <GL/gl.h>

#include <array>
#include <cstddef>

namespace tintpair {

// One row per selectable blend pair: the key that picks it, the factors it
// gives glBlendFunc and the line it echoes. The keys, the echoes and the last
// help lines all come from here; the first row is the start-up pair.
struct BlendPair {
    unsigned char key;
    GLenum source;
    GLenum destination;
    const char* echo;  // printed when the pair is chosen, and in the help text
};

inline constexpr std::array<BlendPair, 4> kBlendPairs = {{
    {'1', GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, "1 - glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)\n"},
    {'2', GL_SRC_ALPHA, GL_ONE, "2 - glBlendFunc (GL_SRC_ALPHA, GL_ONE)\n"},
    {'3', GL_SRC_ALPHA, GL_ZERO, "3 - glBlendFunc (GL_SRC_ALPHA, GL_ZERO)\n"},
    {'4', GL_ONE, GL_ZERO, "4 - glBlendFunc (GL_ONE, GL_ZERO)\n"},
}};

inline constexpr std::size_t kBlendPairCount = kBlendPairs.size();
inline constexpr const BlendPair& kStartBlendPair = kBlendPairs.front();

}  // namespace tintpair

#endif
