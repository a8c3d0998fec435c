#ifndef TINTPAIR_CORE_WINDOW_MENU_KEYS_H
#define TINTPAIR_CORE_WINDOW_MENU_KEYS_H

namespace tintpair {

// Keeps the keyboard's keys for the program where the window system would
// turn some of them into a window menu the program does not show (Windows:
// Alt and F10). Called right after the window is created. Where every key
// reaches the program anyway (X11, the page) it does nothing.
void keepKeysFromWindowMenu();

}  // namespace tintpair

#endif
