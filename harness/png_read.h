#ifndef TINTPAIR_HARNESS_PNG_READ_H
#define TINTPAIR_HARNESS_PNG_READ_H

// Reads a PNG file whole, for the tools that compare pictures with the
// committed ones. Header only, so the harness builds without libpng; what
// includes it links libpng.

#include <png.h>

#include <string>
#include <vector>

namespace harness {

struct PngPixels {
    int width = 0;
    int height = 0;
    std::vector<png_byte> bytes;  // rows top to bottom, in the format asked for
    std::string error;            // empty when the file was read
};

// FORMAT is libpng's, e.g. PNG_FORMAT_RGB or PNG_FORMAT_RGBA.
inline PngPixels readPng(const std::string& path, png_uint_32 format)
{
    PngPixels pixels;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        pixels.error = path + ": " + static_cast<const char*>(png.message);
        return pixels;
    }
    png.format = format;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr) == 0) {
        pixels.error = path + ": " + static_cast<const char*>(png.message);
        return pixels;
    }
    pixels.width = static_cast<int>(png.width);
    pixels.height = static_cast<int>(png.height);
    pixels.bytes = std::move(bytes);
    return pixels;
}

}  // namespace harness

#endif
