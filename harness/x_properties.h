#ifndef TINTPAIR_HARNESS_X_PROPERTIES_H
#define TINTPAIR_HARNESS_X_PROPERTIES_H

// A window's properties as the X server holds them, read back the way a
// taskbar or a window manager reads them.

#include <optional>
#include <string>
#include <vector>

#include "harness/x_session.h"

namespace harness {

struct PropertyValue {
    std::string type;  // the type's atom name: "STRING", "UTF8_STRING", "CARDINAL"...
    int format = 0;    // 8, 16 or 32
    // Format 8: the bytes as they are. Formats 16 and 32: one item each.
    std::string bytes;
    std::vector<unsigned long> items;
};

// The whole property; empty when the window has none of that name.
[[nodiscard]] std::optional<PropertyValue> readProperty(const XDisplay& display, unsigned long window,
                                                        const std::string& name);

}  // namespace harness

#endif
