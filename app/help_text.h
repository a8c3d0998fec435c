#ifndef TINTPAIR_APP_HELP_TEXT_H
#define TINTPAIR_APP_HELP_TEXT_H

#include <array>
#include <cstddef>

// The console texts. The last four help lines are also the blend-pair echoes;
// arrays, not pointers, so every file sees the one copy of each text.
inline constexpr char kHelpBlank[] = "\n";
inline constexpr char kHelpDragLeft[] = "Mouse drag in left part - left triangle alpha\n";
inline constexpr char kHelpDragRight[] = "Mouse drag in right part - right triangle alpha\n";
inline constexpr char kHelpToggle[] = "T - Switch the order of triangles\n";
inline constexpr char kEchoBlend1[] = "1 - glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)\n";
inline constexpr char kEchoBlend2[] = "2 - glBlendFunc (GL_SRC_ALPHA, GL_ONE)\n";
inline constexpr char kEchoBlend3[] = "3 - glBlendFunc (GL_SRC_ALPHA, GL_ZERO)\n";
inline constexpr char kEchoBlend4[] = "4 - glBlendFunc (GL_ONE, GL_ZERO)\n";

inline constexpr std::size_t kHelpLineCount = 8;
inline constexpr std::array<const char*, kHelpLineCount> kHelpLines = {
    kHelpBlank, kHelpDragLeft, kHelpDragRight, kHelpToggle, kEchoBlend1, kEchoBlend2, kEchoBlend3, kEchoBlend4,
};

inline constexpr char kWindowTitle[] = "tintPair  mousedrag alpha, t toggle order, h help, 1,2,3,4 blendFunctions";

// Writes one console line and pushes it out at once, so a pipe or a log sees
// each line as it happens. A line that cannot be written (no reader, a full
// disk) is dropped and the run goes on.
void printLine(const char* line);

// The eight help lines, in order.
void printHelp();

#endif
