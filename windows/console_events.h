#ifndef TINTPAIR_WINDOWS_CONSOLE_EVENTS_H
#define TINTPAIR_WINDOWS_CONSOLE_EVENTS_H

namespace tintpair {

// From here on, Ctrl+C, Ctrl+Break and closing the console ask the window
// the calling thread makes to close, as its close button does, so the
// program ends the toolkit's way with status 0 instead of being cut off with
// STATUS_CONTROL_C_EXIT (0xC000013A). Called on the thread that runs the
// toolkit, before it makes the window.
void closeWindowOnConsoleEvents();

}  // namespace tintpair

#endif
