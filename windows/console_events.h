#ifndef TINTPAIR_WINDOWS_CONSOLE_EVENTS_H
#define TINTPAIR_WINDOWS_CONSOLE_EVENTS_H

#include <windows.h>

namespace tintpair {

// Ctrl+C, Ctrl+Break and closing the console ask window to close, as its
// close button does, so the program ends the toolkit's way with status 0
// instead of being cut off with STATUS_CONTROL_C_EXIT (0xC000013A).
void closeWindowOnConsoleEvents(HWND window);

}  // namespace tintpair

#endif
