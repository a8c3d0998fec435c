// The Windows twin of x11/'s window identity: Windows names the window by
// itself (the toolkit's class, the icon by its resource name), so what is
// left to do right after the window is created is to keep the keyboard the
// program's, and to make the console's Ctrl+C and close the window's close
// request (console_events.cpp). The toolkit hands Alt and F10 to the default window procedure,
// which turns them into the window menu's keyboard mode: the next keys go to
// a menu the window does not show, Escape only leaves that mode, and F10
// then Down opens the window menu. Its own procedure is wrapped, and the
// wrapper turns that mode down, and hands Alt+Space, which the toolkit
// would keep from it, to the default procedure, which opens the menu.

#include <windows.h>

#include "console_events.h"
#include "core/window_identity.h"

namespace tintpair {

namespace {

// Alt+Space asks for the window menu by name, as in every Windows program;
// every other key-made request (F10, a lone Alt, Alt with a letter or digit)
// is one the program never meant.
constexpr LPARAM kWindowMenuKey = ' ';

WNDPROC toolkitProcedure = nullptr;

// True for the keyboard's requests of the window menu that the program turns
// down; Alt+F4 and the close button come as SC_CLOSE and go through.
bool refusesWindowMenu(UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU && lParam != kWindowMenuKey;
}

// Alt+Space comes as a system character. The toolkit hands every character
// to the keyboard handler alone, so the default window procedure, which
// turns this one into the window menu's request, never sees it.
bool asksForWindowMenu(UINT message, WPARAM wParam)
{
    return message == WM_SYSCHAR && wParam == static_cast<WPARAM>(kWindowMenuKey);
}

LRESULT CALLBACK keepKeysProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (refusesWindowMenu(message, wParam, lParam)) {
        return 0;
    }
    if (asksForWindowMenu(message, wParam)) {
        return DefWindowProc(window, message, wParam, lParam);
    }
    return CallWindowProc(toolkitProcedure, window, message, wParam, lParam);
}

}  // namespace

void identifyWindow()
{
    // The toolkit keeps its window's handle to itself; its GL context has just
    // been made current on the window's device context.
    HWND window = WindowFromDC(wglGetCurrentDC());
    if (window == nullptr || toolkitProcedure != nullptr) {
        return;
    }
    toolkitProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&keepKeysProcedure)));
    closeWindowOnConsoleEvents(window);
}

}  // namespace tintpair
