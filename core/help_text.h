#ifndef TINTPAIR_CORE_HELP_TEXT_H
#define TINTPAIR_CORE_HELP_TEXT_H

#include <array>
#include <cstddef>

#include "core/blend_pairs.h"

namespace tintpair {

// The console texts: four lines of their own, then every blend pair's echo.
inline constexpr std::array<const char*, 4> kHelpIntroLines = {
    "\n",
    "Mouse drag in left part - left triangle alpha\n",
    "Mouse drag in right part - right triangle alpha\n",
    "T - Switch the order of triangles\n",
};

inline constexpr std::size_t kHelpLineCount = kHelpIntroLines.size() + kBlendPairCount;

constexpr std::array<const char*, kHelpLineCount> helpLines()
{
    std::array<const char*, kHelpLineCount> lines{};
    std::size_t n = 0;
    for (const char* line : kHelpIntroLines) {
        lines[n++] = line;
    }
    for (const BlendPair& pair : kBlendPairs) {
        lines[n++] = pair.echo;
    }
    return lines;
}

inline constexpr std::array<const char*, kHelpLineCount> kHelpLines = helpLines();

// The window title, which names every pair's key: "tintPair  mousedrag
// alpha, t toggle order, h help, 1,2,3,4 blendFunctions".
inline constexpr char kTitleHead[] = "tintPair  mousedrag alpha, t toggle order, h help, ";
inline constexpr char kTitleTail[] = " blendFunctions";
// The keys with a comma between each two, and one terminating zero.
inline constexpr std::size_t kWindowTitleSize = (sizeof kTitleHead - 1) + (2 * kBlendPairCount - 1) + sizeof kTitleTail;

constexpr std::array<char, kWindowTitleSize> windowTitle()
{
    std::array<char, kWindowTitleSize> title{};
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < sizeof kTitleHead; ++i) {
        title[n++] = kTitleHead[i];
    }
    for (std::size_t i = 0; i < kBlendPairCount; ++i) {
        if (i > 0) {
            title[n++] = ',';
        }
        title[n++] = static_cast<char>(kBlendPairs[i].key);
    }
    for (const char c : kTitleTail) {
        title[n++] = c;
    }
    return title;
}

inline constexpr std::array<char, kWindowTitleSize> kWindowTitleText = windowTitle();
inline constexpr const char* kWindowTitle = kWindowTitleText.data();

// Writes one console line and pushes it out at once, so a pipe or a log sees
// each line as it happens. A line that cannot be written (no reader, a full
// disk) is dropped and the run goes on.
void printLine(const char* line);

// The help text: every line of kHelpLines, in order.
void printHelp();

}  // namespace tintpair

#endif
