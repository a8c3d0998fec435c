/*
 * Writes the help text line by line through one flushing print routine.
 */
#include "app/help_text.h"

#include <cstdio>

void printLine(const char* line)
{
    std::printf("%s", line);
    std::fflush(stdout);
}

void printHelp()
{
    for (const char* line : kHelpLines) {
        printLine(line);
    }
}
