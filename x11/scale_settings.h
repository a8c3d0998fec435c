#ifndef TINTPAIR_X11_SCALE_SETTINGS_H
#define TINTPAIR_X11_SCALE_SETTINGS_H

namespace tintpair {

// The dots per inch an X desktop asks for, from its two settings, as GTK
// reads them: GDK_SCALE, a whole factor for windows (2 is 192 dots per
// inch), wins where set; otherwise the X resource Xft.dpi, which desktops
// set for their scale; otherwise kBaseDotsPerInch. Either is null when
// unset; a value that is not a positive number counts as unset.
double dotsPerInchFrom(const char* gdkScale, const char* xftDpi);

}  // namespace tintpair

#endif
