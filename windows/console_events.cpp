// A console program gets Ctrl+C, Ctrl+Break and the console's close as
// console events, on a thread of their own; unhandled, each ends the process
// at once with STATUS_CONTROL_C_EXIT. Here each becomes the window's close
// request, which the toolkit handles on its own thread as for the close
// button: the window goes and the program exits with status 0.

#include "console_events.h"

#include <windows.h>

#include <cstring>

namespace tintpair {

namespace {

// The toolkit's window class.
constexpr char kToolkitClass[] = "FREEGLUT";
constexpr int kClassNameSize = 64;

// Set once, before the handler is installed; only read after.
DWORD toolkitThread = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

BOOL CALLBACK findToolkitWindow(HWND window, LPARAM found)
{
    char name[kClassNameSize] = {};
    if (GetClassNameA(window, name, kClassNameSize) > 0 && std::strcmp(name, kToolkitClass) == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// True when a close request is on its way to the window.
bool requestClose()
{
    HWND window = nullptr;
    EnumThreadWindows(toolkitThread, findToolkitWindow, reinterpret_cast<LPARAM>(&window));
    return window != nullptr && PostMessage(window, WM_CLOSE, 0, 0) != 0;
}

BOOL WINAPI onConsoleEvent(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        // Before the window exists, Windows' own handling ends the program.
        return requestClose() ? TRUE : FALSE;
    case CTRL_CLOSE_EVENT:
        // Windows ends the process as soon as this returns (or some seconds
        // after the event at the latest), so the handler waits here for the
        // close request to end it first.
        if (!requestClose()) {
            return FALSE;
        }
        Sleep(INFINITE);
        return TRUE;
    default:
        // Logging off and shutting down come to a program with windows as
        // window messages, not as console events.
        return FALSE;
    }
}

}  // namespace

void closeWindowOnConsoleEvents()
{
    toolkitThread = GetCurrentThreadId();
    static_cast<void>(SetConsoleCtrlHandler(onConsoleEvent, TRUE));
}

}  // namespace tintpair
