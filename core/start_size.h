#ifndef TINTPAIR_CORE_START_SIZE_H
#define TINTPAIR_CORE_START_SIZE_H

namespace tintpair {

// The desktop's scale that the window's start size is given for: 96 dots
// per inch is 100%, the size the window has where nothing else is said.
inline constexpr double kBaseDotsPerInch = 96.0;

// The window's width and height at start, for a desktop of this many dots
// per inch: the 300 pixels of a 100% desktop, scaled in proportion and
// rounded to the nearest pixel (450 at 144, 600 at 192). A scale that is
// unknown (zero, negative, not a number) or below 100% gives 300, and one
// beyond 400% gives the 400% size, so a stray setting cannot make the
// window vanish or outgrow any screen.
int startWindowSize(double dotsPerInch);

}  // namespace tintpair

#endif
