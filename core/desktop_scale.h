#ifndef TINTPAIR_CORE_DESKTOP_SCALE_H
#define TINTPAIR_CORE_DESKTOP_SCALE_H

namespace tintpair {

// The dots per inch the desktop asks programs to draw at (kBaseDotsPerInch
// where it asks nothing), for the window's start size. Called after the
// toolkit is initialised and before the window is created. Each window
// system has its own way to say it; targets without one build a version
// that gives kBaseDotsPerInch.
double desktopDotsPerInch();

}  // namespace tintpair

#endif
