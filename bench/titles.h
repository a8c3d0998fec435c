#ifndef TINTPAIR_BENCH_TITLES_H
#define TINTPAIR_BENCH_TITLES_H

// The baselines' window titles. The driver finds each program's window by its
// title, and they are as long as tintpair's so setting one costs the same:
// each is padded with blanks to that length.

#include <array>
#include <cstddef>

#include "harness/window_title.h"

using BaselineTitle = std::array<char, harness::kTintpairTitleSize>;

template <std::size_t N>
constexpr BaselineTitle baselineTitle(const char (&text)[N])
{
    static_assert(N <= harness::kTintpairTitleSize, "a baseline's title no longer than tintpair's");
    BaselineTitle title{};
    for (std::size_t i = 0; i + 1 < title.size(); ++i) {
        title[i] = i + 1 < N ? text[i] : ' ';
    }
    return title;
}

inline constexpr BaselineTitle kBareWindowTitleText =
    baselineTitle("bench  bare window baseline: clear and swap only; a drag asks for a frame");
inline constexpr const char* kBareWindowTitle = kBareWindowTitleText.data();
inline constexpr BaselineTitle kTriangleWindowTitleText =
    baselineTitle("bench  one-triangle baseline: one blended triangle; drag asks for a frame");
inline constexpr const char* kTriangleWindowTitle = kTriangleWindowTitleText.data();

#endif
