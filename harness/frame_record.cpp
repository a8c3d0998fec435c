/*
 * Makes a temporary folder, names it to the recorder through environment settings, and turns the
 * files found there back into images. A file's extension tells whether the window was viewable,
 * and its numbered stem gives its place in the order. Nothing is cached: frames() and latest()
 * list the folder on each call, so they can be asked again while the program still runs.
 */
#include "harness/frame_record.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace harness {

namespace {

// A binary PPM as the recorder writes it: "P6\nW H\n255\n" and RGB bytes.
Image readPpm(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int top = 0;
    in >> magic >> width >> height >> top;
    // Takes the one newline after 255, which >> leaves unread; without this each colour byte would
    // be shifted by one.
    in.get();
    if (!in || magic != "P6" || top != 255 || width <= 0 || height <= 0) {
        throw std::runtime_error("not a frame the recorder wrote: " + path.string());
    }
    // Both sides are known to be positive here, so the casts cannot wrap. A 2 by 1 frame has 6
    // bytes.
    std::vector<char> bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in) {
        throw std::runtime_error("a frame cut short: " + path.string());
    }
    std::vector<Rgb> pixels;
    pixels.reserve(bytes.size() / 3);
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
        // char may be signed, and then a channel of 200 would reach Rgb as -56 without the cast.
        pixels.push_back({static_cast<unsigned char>(bytes[i]), static_cast<unsigned char>(bytes[i + 1]),
                          static_cast<unsigned char>(bytes[i + 2])});
    }
    return {{width, height}, std::move(pixels)};
}

// The frames' files in the order they were swapped.
std::vector<std::filesystem::path> frameFiles(const std::string& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        // A frame still being written ends in .part, so it is passed over until its rename.
        if (extension == ".ppm" || extension == ".unmapped") {
            files.push_back(entry.path());
        }
    }
    // A directory is listed in no set order. The stems are padded to six digits, so text order is
    // number order: 000009 comes before 000010.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.stem().string() < b.stem().string(); });
    return files;
}

RecordedFrame readFrame(const std::filesystem::path& file)
{
    RecordedFrame frame;
    frame.viewable = file.extension() == ".ppm";
    if (frame.viewable) {
        frame.image = readPpm(file);
    }
    return frame;
}

}  // namespace

FrameRecord::FrameRecord()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tintpair-frames-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder's name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder for the frames");
    }
    folder_ = pattern;
}

FrameRecord::~FrameRecord()
{
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

const std::string& FrameRecord::folder() const
{
    return folder_;
}

std::vector<std::string> FrameRecord::environment(const std::string& recorderPath) const
{
    std::vector<std::string> settings{"LD_PRELOAD=" + recorderPath, "TINTPAIR_FRAME_RECORD=" + folder_};
    // AddressSanitizer wants its runtime first of all libraries; the
    // recorder comes before it here.
    if (const char* asan = std::getenv("ASAN_OPTIONS")) {
        // Added after the caller's own options, which are kept.
        settings.push_back(std::string("ASAN_OPTIONS=") + asan + ":verify_asan_link_order=0");
    }
    return settings;
}

std::vector<RecordedFrame> FrameRecord::frames() const
{
    std::vector<RecordedFrame> frames;
    for (const auto& file : frameFiles(folder_)) {
        frames.push_back(readFrame(file));
    }
    return frames;
}

std::optional<RecordedFrame> FrameRecord::latest() const
{
    const std::vector<std::filesystem::path> files = frameFiles(folder_);
    if (files.empty()) {
        return std::nullopt;
    }
    return readFrame(files.back());
}

}  // namespace harness
