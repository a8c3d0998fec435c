// Linked into the program only in sanitizer builds.
//
// At exit the toolkit closes its display, and Mesa unloads its driver before
// LeakSanitizer runs. The blocks the driver still held then look leaked and
// their stacks point into an unmapped module, which no suppression can name.
// Holding one more reference that is never dropped keeps the driver mapped to
// the end: its globals are scanned, and what it really leaks is reported
// under its own name, where lsan.supp can suppress it.

#include <dlfcn.h>

namespace {

__attribute__((constructor)) void keepGlDriverLoaded()
{
    // Failing to load it only means the driver's leaks are reported unnamed.
    static_cast<void>(dlopen(TINTPAIR_GL_DRIVER, RTLD_LAZY | RTLD_NODELETE));
}

}  // namespace
