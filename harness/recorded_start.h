#ifndef TINTPAIR_HARNESS_RECORDED_START_H
#define TINTPAIR_HARNESS_RECORDED_START_H

// One start of the program with every frame it shows recorded
// (harness/frame_record.h), judged against the blending model: what users
// of a window manager or compositor that resizes the window as it maps it
// see first.

#include <string>

#include "harness/x_session.h"

namespace harness {

struct StartVerdict {
    std::string fault;   // empty when every frame was right
    std::string frames;  // the frames shown, a word each: "black", "picture", "WRONG"
};

// Starts the program with the recorder at recorderPath loaded, waits until
// its window shows the model's picture at a size other than the start size
// (the size a window manager or compositor gave it), ends it, and judges
// every frame swapped while the window was viewable: each must be black or
// the model's start picture at the window's size then.
[[nodiscard]] StartVerdict recordedStart(XDisplay& display, const std::string& recorderPath);

struct StartsVerdict {
    int wrong = 0;       // starts with a fault
    std::string faults;  // each such start's fault, numbered
    std::string frames;  // a line per start: its number and frames
};

// That many starts in a row, one after the other.
[[nodiscard]] StartsVerdict recordedStarts(XDisplay& display, const std::string& recorderPath, int starts);

}  // namespace harness

#endif
