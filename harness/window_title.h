#ifndef TINTPAIR_HARNESS_WINDOW_TITLE_H
#define TINTPAIR_HARNESS_WINDOW_TITLE_H

// The program's window title as a user reads it, which names the model's
// pair keys: "tintPair  mousedrag alpha, t toggle order, h help, 1,2,3,4
// blendFunctions". Made at compile time and needing nothing linked, so the
// benchmark's baselines can be given a title as long.

#include <array>
#include <cstddef>

#include "harness/blend_model.h"

namespace harness {

inline constexpr char kTitleHead[] = "tintPair  mousedrag alpha, t toggle order, h help, ";
inline constexpr char kTitleTail[] = " blendFunctions";
// With its terminating zero.
inline constexpr std::size_t kTintpairTitleSize =
    (sizeof kTitleHead - 1) + (2 * kModelPairs.size() - 1) + sizeof kTitleTail;

constexpr std::array<char, kTintpairTitleSize> tintpairTitle()
{
    std::array<char, kTintpairTitleSize> title{};
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < sizeof kTitleHead; ++i) {
        title[n++] = kTitleHead[i];
    }
    for (const ModelPair& pair : kModelPairs) {
        if (n > sizeof kTitleHead - 1) {
            title[n++] = ',';
        }
        title[n++] = pair.key;
    }
    for (const char c : kTitleTail) {
        title[n++] = c;
    }
    return title;
}

inline constexpr std::array<char, kTintpairTitleSize> kTintpairTitleText = tintpairTitle();
inline constexpr const char* kTintpairTitle = kTintpairTitleText.data();

}  // namespace harness

#endif
