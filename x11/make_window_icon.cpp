// Writes the window's icon as the C++ array that _NET_WM_ICON takes, from
// the project's PNG icons: for each, its width and height, then one
// 0xAARRGGBB value per pixel, rows from the top.
// Usage: make_window_icon OUTPUT PNG...

#include <png.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Affects only how the generated text wraps; the array's values are the same whatever it is.
constexpr int kValuesPerLine = 8;

// Writes one icon's values to out, each followed by a comma, so calls can follow one another
// inside the same initializer. A PNG that can't be read gives false and a message naming it.
bool appendIcon(const char* path, std::ostream& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path) == 0) {
        std::cerr << "make_window_icon: " << path << ": " << image.message << "\n";
        return false;
    }
    // Set between the two reads: libpng then converts palette, grey or 16-bit files to four 8-bit
    // channels, and PNG_IMAGE_SIZE below depends on it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without padding, top row first, which the i * 4 indexing
    // below relies on.
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        std::cerr << "make_window_icon: " << path << ": " << image.message << "\n";
        return false;
    }
    out << "    // " << image.width << " by " << image.height << "\n    " << image.width << ", " << image.height << ",";
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    for (std::size_t i = 0; i < count; ++i) {
        const png_byte* p = &pixels[i * 4];
        // Bytes R=11, G=22, B=33, A=ff (hex) become 0xff112233. The casts come before the shifts
        // so that alpha isn't shifted into an int's sign bit.
        const unsigned long argb = (static_cast<unsigned long>(p[3]) << 24U) |
                                   (static_cast<unsigned long>(p[0]) << 16U) |
                                   (static_cast<unsigned long>(p[1]) << 8U) | p[2];
        char value[16] = {};
        static_cast<void>(std::snprintf(value, sizeof value, "0x%08lx,", argb));
        out << (i % kValuesPerLine == 0 ? "\n    " : " ") << value;
    }
    out << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: make_window_icon OUTPUT PNG...\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    out << "// Made by x11/make_window_icon from the project's PNG icons; not to be edited.\n"
        << "#ifndef TINTPAIR_X11_WINDOW_ICON_H\n#define TINTPAIR_X11_WINDOW_ICON_H\n\n"
        << "namespace tintpair {\n\n"
        << "// _NET_WM_ICON's value: per icon, width, height, then 0xAARRGGBB pixels.\n"
        << "inline constexpr unsigned long kWindowIcon[] = {\n";
    for (int i = 2; i < argc; ++i) {
        if (!appendIcon(argv[i], out)) {
            return 1;
        }
    }
    out << "};\n\n}  // namespace tintpair\n\n#endif\n";
    // Stream errors stick, so a failed open or an earlier failed write also ends in exit status 1
    // here.
    return out.flush() ? 0 : 1;
}
