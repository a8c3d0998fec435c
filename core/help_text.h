#ifndef TINTPAIR_CORE_HELP_TEXT_H
#define TINTPAIR_CORE_HELP_TEXT_H

#include <array>
#include <cstddef>

#include "core/blend_pairs.h"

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

inline constexpr char kWindowTitle[] = "tintPair  mousedrag alpha, t toggle order, h help, 1,2,3,4 blendFunctions";

// Writes one console line and pushes it out at once, so a pipe or a log sees
// each line as it happens. A line that cannot be written (no reader, a full
// disk) is dropped and the run goes on.
void printLine(const char* line);

// The help text: every line of kHelpLines, in order.
void printHelp();

#endif
