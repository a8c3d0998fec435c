// The Windows twin of posix/std_streams.cpp: the same promise, kept with what
// Windows has. There is no SIGPIPE (a write to a pipe nobody reads fails and
// the line is dropped), and a missing standard handle makes the C library's
// writes fail rather than land on something else, so neither needs care.
// What does: text mode, which would turn each "\n" into "\r\n", an
// inherited X11 $DISPLAY, which the toolkit would take for a Windows
// display device, and the console's own ways to end the program.

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>

#include "console_events.h"
#include "core/std_streams.h"

namespace tintpair {

namespace {

// _putenv with an empty value removes the variable.
constexpr char kNoDisplay[] = "DISPLAY=";

}  // namespace

void prepareStandardStreams()
{
    // The same bytes as on Linux, line by line: a console shows "\n" as a
    // new line, and a pipe or a file gets exactly what the program printed.
    static_cast<void>(_setmode(_fileno(stdout), _O_BINARY));
    // No stdio buffer: each line goes out as one write in its own printf.
    static_cast<void>(std::setvbuf(stdout, nullptr, _IONBF, 0));
    // An X server's name (set for WSL or an X server on the same machine,
    // and under Wine) is no Windows display device: the toolkit would hand it
    // to CreateDC and warn at every start. Only -display names one here.
    static_cast<void>(_putenv(kNoDisplay));
    // The console's Ctrl+C and close end the program as its window's close
    // button does, with status 0.
    closeWindowOnConsoleEvents();
}

}  // namespace tintpair
