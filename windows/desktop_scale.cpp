// The scale Windows asks for is the system's dots per inch: 96 at 100%, 144
// at 150%, 192 at 200%. The manifest declares the program aware of it, so
// Windows reports the real value instead of 96 and leaves the window unscaled
// instead of stretching its pixels.

#include <windows.h>

#include "core/desktop_scale.h"
#include "core/start_size.h"

namespace tintpair {

double desktopDotsPerInch()
{
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return kBaseDotsPerInch;
    }
    const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dotsPerInch > 0 ? static_cast<double>(dotsPerInch) : kBaseDotsPerInch;
}

}  // namespace tintpair
