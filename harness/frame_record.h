#ifndef TINTPAIR_HARNESS_FRAME_RECORD_H
#define TINTPAIR_HARNESS_FRAME_RECORD_H

// Every frame a run of the program showed, as the frame recorder
// (harness/frame_recorder.cpp, loaded into the program) wrote them.

#include <optional>
#include <string>
#include <vector>

#include "harness/image.h"

namespace harness {

struct RecordedFrame {
    bool viewable = false;  // false: swapped while the window was not shown
    Image image;            // the window after the swap, when viewable
};

// A fresh folder for one run's frames, removed with everything in it.
class FrameRecord {
  public:
    FrameRecord();
    ~FrameRecord();

    FrameRecord(const FrameRecord&) = delete;
    FrameRecord& operator=(const FrameRecord&) = delete;
    FrameRecord(FrameRecord&&) = delete;
    FrameRecord& operator=(FrameRecord&&) = delete;

    [[nodiscard]] const std::string& folder() const;
    // The environment the program is started with to record into it, for
    // env(1): the recorder preloaded, and the folder.
    [[nodiscard]] std::vector<std::string> environment(const std::string& recorderPath) const;
    // The frames recorded so far, in the order they were swapped.
    [[nodiscard]] std::vector<RecordedFrame> frames() const;
    // The latest of them; empty while there is none.
    [[nodiscard]] std::optional<RecordedFrame> latest() const;

  private:
    std::string folder_;
};

}  // namespace harness

#endif
