#ifndef TINTPAIR_HARNESS_PROGRAM_TEXT_H
#define TINTPAIR_HARNESS_PROGRAM_TEXT_H

// The program's own words as a user reads them: its window title and what it
// prints on the console, written out here independently of its sources.
// Inline, so a test table built before main finds them made.

#include <cstddef>
#include <string>

#include "harness/blend_model.h"
#include "harness/window_title.h"

namespace harness {

// The line a key prints when it selects the pair:
// "2 - glBlendFunc (GL_SRC_ALPHA, GL_ONE)\n".
[[nodiscard]] std::string echoOf(const ModelPair& pair);
[[nodiscard]] std::string echoOf(char pairKey);

// The help's first line of its own.
inline const std::string kHelpMark = "Mouse drag in left part - left triangle alpha\n";
// What is printed at start and by h: four lines, then every pair's echo.
[[nodiscard]] std::string helpText();
inline const std::string kHelp = helpText();

// How many help texts the output holds, counted by kHelpMark, so one help
// text is told from the next whatever else is printed between them.
[[nodiscard]] std::size_t countHelpTexts(const std::string& output);

}  // namespace harness

#endif
