#include "core/swap_size.h"
#include "core/viewer_state.h"

namespace tintpair {

// The toolkit's last report: the buffer follows the window there.
WindowSize holdSwapSize()
{
    return {viewerState.windowWidth, viewerState.windowHeight};
}

void releaseSwapSize() {}

}  // namespace tintpair
