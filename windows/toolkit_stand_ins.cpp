// What the program stands in for on Windows, all of it: the toolkit's window
// procedure, wrapped right after the window is created, as the toolkit gives
// no hook into the messages it hands on. Windows names the window by itself
// (the toolkit's class, the icon by its resource name); what is left is to
// keep the keyboard the program's. The toolkit hands Alt and F10 to the
// default window procedure, which turns them into the window menu's
// keyboard mode: the next keys go to a menu the window does not show,
// Escape only leaves that mode, and F10 then Down opens the window menu.
// The wrapper turns that mode down, and hands Alt+Space, which the toolkit
// would keep from the default procedure, to it: it opens the window menu.

#include <windows.h>

#include "core/window_menu_keys.h"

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
// turns this one into the window menu's request, would never see it.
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

void keepKeysFromWindowMenu()
{
    // The toolkit keeps its window's handle to itself; its GL context has just
    // been made current on the window's device context.
    HWND window = WindowFromDC(wglGetCurrentDC());
    if (window == nullptr || toolkitProcedure != nullptr) {
        return;
    }
    toolkitProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&keepKeysProcedure)));
}

}  // namespace tintpair
