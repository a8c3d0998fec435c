#ifndef TINTPAIR_HARNESS_PROGRAM_TEXT_H
#define TINTPAIR_HARNESS_PROGRAM_TEXT_H

// The program's own words as a user reads them: its window title and what it
// prints on the console, written out here independently of its sources.
// Inline, so a test table built before main finds them made.

#include <cstddef>
#include <string>

namespace harness {

inline constexpr char kTintpairTitle[] = "tintPair  mousedrag alpha, t toggle order, h help, 1,2,3,4 blendFunctions";

inline const std::string kEcho1 = "1 - glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)\n";
inline const std::string kEcho2 = "2 - glBlendFunc (GL_SRC_ALPHA, GL_ONE)\n";
inline const std::string kEcho3 = "3 - glBlendFunc (GL_SRC_ALPHA, GL_ZERO)\n";
inline const std::string kEcho4 = "4 - glBlendFunc (GL_ONE, GL_ZERO)\n";
// The help's first line of its own.
inline const std::string kHelpMark = "Mouse drag in left part - left triangle alpha\n";
// The eight lines printed at start and by h.
inline const std::string kHelp = std::string("\n") + kHelpMark + "Mouse drag in right part - right triangle alpha\n" +
                                 "T - Switch the order of triangles\n" + kEcho1 + kEcho2 + kEcho3 + kEcho4;

// How many help texts the output holds, counted by kHelpMark, so one help
// text is told from the next whatever else is printed between them.
[[nodiscard]] std::size_t countHelpTexts(const std::string& output);

}  // namespace harness

#endif
