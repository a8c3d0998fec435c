// A console program gets Ctrl+C, Ctrl+Break and the console's close as
// console events, on a thread of their own; unhandled, each ends the process
// at once with STATUS_CONTROL_C_EXIT. Here each becomes the window's close
// request, which the toolkit handles on its own thread as for the close
// button: the window goes and the program exits with status 0.

#include "console_events.h"

namespace tintpair {

namespace {

// Set once, before the handler is installed; only read after.
HWND closeTarget = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

BOOL WINAPI onConsoleEvent(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        PostMessage(closeTarget, WM_CLOSE, 0, 0);
        return TRUE;
    case CTRL_CLOSE_EVENT:
        // Windows ends the process as soon as this returns (or some seconds
        // after the event at the latest), so the handler waits here for the
        // close request to end it first.
        PostMessage(closeTarget, WM_CLOSE, 0, 0);
        Sleep(INFINITE);
        return TRUE;
    default:
        // Logging off and shutting down come to a program with windows as
        // window messages, not as console events.
        return FALSE;
    }
}

}  // namespace

void closeWindowOnConsoleEvents(HWND window)
{
    closeTarget = window;
    static_cast<void>(SetConsoleCtrlHandler(onConsoleEvent, TRUE));
}

}  // namespace tintpair
