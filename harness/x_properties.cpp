/*
 * Collects a window property of unknown length by asking the server for one piece after another
 * and joining the pieces. Each reply is decoded by its item width, 8-bit data into bytes and wider
 * data into items, and also tells how much is left, which decides whether another round is needed.
 */
#include "harness/x_properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "harness/x_native.h"

namespace harness {

namespace {

// Properties are read in pieces of this many 32-bit units.
constexpr long kChunk = 1L << 16;
constexpr unsigned long kItem32 = 0xffffffffUL;

}  // namespace

std::optional<PropertyValue> readProperty(const XDisplay& display, unsigned long window, const std::string& name)
{
    ::Display* d = nativeDisplay(display);
    const Atom property = XInternAtom(d, name.c_str(), False);
    PropertyValue value;
    long offset = 0;
    while (true) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, window, property, offset, kChunk, False, AnyPropertyType, &type, &format, &count,
                               &remaining, &data) != Success) {
            return std::nullopt;
        }
        // A missing property is still a successful call, with type None. One that exists but is
        // empty has a type, so it comes back as a value with no content.
        if (type == None) {
            if (data != nullptr) {
                XFree(data);
            }
            return std::nullopt;
        }
        if (value.type.empty()) {
            char* typeName = XGetAtomName(d, type);
            value.type = typeName != nullptr ? typeName : "";
            if (typeName != nullptr) {
                XFree(typeName);
            }
            value.format = format;
        }
        // Xlib hands formats 16 and 32 back as arrays of short and long.
        if (format == 8) {
            value.bytes.append(reinterpret_cast<const char*>(data), count);
            // Offsets count 32-bit units whatever the format: a full piece of 262144 bytes
            // advances by 65536. Only the last piece can be shorter, and no request follows it.
            offset += static_cast<long>(count / 4);
        } else if (format == 16) {
            const auto* shorts = reinterpret_cast<const unsigned short*>(data);
            value.items.insert(value.items.end(), shorts, shorts + count);
            offset += static_cast<long>(count / 2);
        } else {
            // Each 32-bit item sits in a long, sign-extended.
            const auto* longs = reinterpret_cast<const long*>(data);
            for (unsigned long i = 0; i < count; ++i) {
                // Where long has 64 bits, 0xffffffff arrives as -1; the mask turns it back into
                // 4294967295.
                value.items.push_back(static_cast<unsigned long>(longs[i]) & kItem32);
            }
            offset += static_cast<long>(count);
        }
        XFree(data);
        if (remaining == 0) {
            return value;
        }
    }
}

}  // namespace harness
