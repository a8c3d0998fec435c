#include "x11/window_position.h"

namespace tintpair {

namespace {

// freeglut's mark for "no position given".
constexpr WindowPosition kToolkitUnplaced = {-1, -1};

}  // namespace

WindowPosition creationPosition(WindowPosition asked)
{
    if (asked.x == kToolkitUnplaced.x && asked.y == kToolkitUnplaced.y) {
        return {};
    }
    return asked;
}

}  // namespace tintpair
