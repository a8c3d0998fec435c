#include "lesson/side_names.h"

#include "core/scene.h"

namespace tintpair::lesson {

namespace {

struct SideNames {
    Colour start;
    const char* named;
    const char* namedTitle;
    const char* plain;
    const char* plainTitle;
};

constexpr SideNames kLeftNames = {kLeftTriangle.colour, "left (yellow)", "Left (yellow)", "left", "Left"};
constexpr SideNames kRightNames = {kRightTriangle.colour, "right (cyan)", "Right (cyan)", "right", "Right"};

// Exactly: a colour picked back to the start's hex is the start's colour
// again (255/255 and 0/255 are exact), one a step off is not.
bool hasStartColour(const SideNames& names, const Colour& colour)
{
    return colour.red == names.start.red && colour.green == names.start.green && colour.blue == names.start.blue;
}

const SideNames& namesOf(bool left)
{
    return left ? kLeftNames : kRightNames;
}

const Colour& colourOf(const ViewerState& state, bool left)
{
    return left ? state.colours.left : state.colours.right;
}

}  // namespace

const char* sideName(const ViewerState& state, bool left)
{
    const SideNames& names = namesOf(left);
    return hasStartColour(names, colourOf(state, left)) ? names.named : names.plain;
}

const char* sideTitle(const ViewerState& state, bool left)
{
    const SideNames& names = namesOf(left);
    return hasStartColour(names, colourOf(state, left)) ? names.namedTitle : names.plainTitle;
}

}  // namespace tintpair::lesson
