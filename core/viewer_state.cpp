#include "core/viewer_state.h"

namespace tintpair {

ViewerState viewerState;

}  // namespace tintpair
