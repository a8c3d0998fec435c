// What the page asks of the running program: whether a key is one the
// program acts on (the page then keeps it from the browser), and the picture
// in words, for those who cannot see it.

#include <GL/gl.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "core/blend_pairs.h"
#include "core/viewer_state.h"
#include "input/keyboard.h"

namespace {

// Room for the longest description, with a good margin.
constexpr std::size_t kDescriptionSize = 256;
// As the readouts show an alpha.
constexpr const char* kAlphaFormat = "%.2f";

std::array<char, kDescriptionSize> description{};

}  // namespace

extern "C" int tintpairIsProgramKey(int key)
{
    if (key < 0 || key > 255) {
        return 0;
    }
    return commandForKey(static_cast<unsigned char>(key)).action == KeyAction::None ? 0 : 1;
}

// The pair in force is the context's, which the page keeps track of; it is
// named by the echo of its key.
extern "C" const char* tintpairDescribePicture(unsigned source, unsigned destination)
{
    const char* pairName = nullptr;
    for (const BlendPair& pair : kBlendPairs) {
        if (pair.source == source && pair.destination == destination) {
            pairName = pair.echo;
        }
    }
    std::array<char, kDescriptionSize> pairText{};
    if (pairName != nullptr) {
        // The echo without its newline.
        const int length = static_cast<int>(std::strcspn(pairName, "\n"));
        static_cast<void>(std::snprintf(pairText.data(), pairText.size(), "%.*s", length, pairName));
    } else {
        static_cast<void>(
            std::snprintf(pairText.data(), pairText.size(), "glBlendFunc (0x%04X, 0x%04X)", source, destination));
    }
    std::array<char, 8> left{};
    std::array<char, 8> right{};
    static_cast<void>(std::snprintf(left.data(), left.size(), kAlphaFormat, viewerState.leftAlpha));
    static_cast<void>(std::snprintf(right.data(), right.size(), kAlphaFormat, viewerState.rightAlpha));
    const bool leftFirst = viewerState.leftFirst;
    static_cast<void>(std::snprintf(description.data(), description.size(),
                                    "Blend pair %s. The %s triangle is drawn first, then the %s one. "
                                    "Left (yellow) alpha %s, right (cyan) alpha %s.",
                                    pairText.data(), leftFirst ? "left (yellow)" : "right (cyan)",
                                    leftFirst ? "right (cyan)" : "left (yellow)", left.data(), right.data()));
    return description.data();
}
