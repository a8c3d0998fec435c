/*
 * Sends console text to stdout, with the whole help going through the single-line printer.
 */
#include "core/help_text.h"

#include <cstdio>

namespace tintpair {

void printLine(const char* line)
{
    static_cast<void>(std::fputs(line, stdout));
    static_cast<void>(std::fflush(stdout));
}

void printHelp()
{
    for (const char* line : kHelpLines) {
        printLine(line);
    }
}

}  // namespace tintpair
