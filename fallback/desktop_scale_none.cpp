#include "core/desktop_scale.h"

#include "core/start_size.h"

namespace tintpair {

// A browser tab sizes the picture itself, in CSS pixels.
double desktopDotsPerInch()
{
    return kBaseDotsPerInch;
}

}  // namespace tintpair
