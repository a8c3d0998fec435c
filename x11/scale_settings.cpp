#include "x11/scale_settings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "core/start_size.h"

namespace tintpair {

namespace {

// The number the whole text is, when it is one and above zero; else 0.
double positiveNumber(const char* text, bool whole)
{
    if (text == nullptr || *text == '\0') {
        return 0.0;
    }
    char* end = nullptr;
    errno = 0;
    const double value = whole ? static_cast<double>(std::strtol(text, &end, 10)) : std::strtod(text, &end);
    while (end != nullptr && (*end == ' ' || *end == '\t')) {
        ++end;
    }
    if (errno != 0 || end == text || end == nullptr || *end != '\0' || !std::isfinite(value) || value <= 0.0) {
        return 0.0;
    }
    return value;
}

}  // namespace

double dotsPerInchFrom(const char* gdkScale, const char* xftDpi)
{
    // GTK takes GDK_SCALE as a whole number.
    const double scale = positiveNumber(gdkScale, true);
    if (scale > 0.0) {
        return scale * kBaseDotsPerInch;
    }
    const double dpi = positiveNumber(xftDpi, false);
    return dpi > 0.0 ? dpi : kBaseDotsPerInch;
}

}  // namespace tintpair
