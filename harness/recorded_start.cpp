/*
 * Runs the program under a frame recorder and judges each frame it showed while viewable.
 * recordedStart waits for the settled picture twice, first on the window and then in the record,
 * ends the program, and only then goes through the recorded frames. recordedStarts repeats this
 * and numbers the faults.
 */
#include "harness/recorded_start.h"

#include <optional>
#include <vector>

#include "harness/blend_model.h"
#include "harness/child_process.h"
#include "harness/frame_judge.h"
#include "harness/frame_record.h"
#include "harness/private_desktop.h"
#include "harness/program_text.h"
#include "harness/scene.h"
#include "harness/tintpair_app.h"
#include "harness/wait.h"

namespace harness {

StartVerdict recordedStart(XDisplay& display, const std::string& recorderPath)
{
    const ExpectedFrame want = expectedFrame(SceneState{});
    const FrameRecord record;
    // env takes the recorder's settings first and the program's path last, so they apply to that
    // child and not to the harness itself.
    std::vector<std::string> args = record.environment(recorderPath);
    args.push_back(tintpairPath());
    ChildProcess program(findProgram("env", "coreutils"), args);
    StartVerdict verdict;
    const std::optional<unsigned long> id = display.waitForWindow(kTintpairTitle);
    if (!id) {
        verdict.fault = "no window appeared; stderr: " + program.errorOutput();
        return verdict;
    }
    XWindow window(display, *id);
    const auto settledPicture = [&](const Image& image) {
        // The start size is ruled out because a right picture there may come before the resize
        // under test.
        return !(image.size() == kStartSize) && followsModel(image, want);
    };
    Image last;
    // Seen from outside, then recorded: the recorder writes a frame after
    // it is shown.
    const bool settled = window.waitForImage(settledPicture, kDefaultTimeout, &last) && pollUntil(kDefaultTimeout, [&] {
                             const std::optional<RecordedFrame> frame = record.latest();
                             return frame && frame->viewable && settledPicture(frame->image);
                         });
    // Ended before the frames are read, so the program adds none while they are judged.
    program.kill();
    if (!window.waitUntilGone()) {
        verdict.fault = "the window outlived its program; ";
    }
    int shown = 0;
    for (const RecordedFrame& frame : record.frames()) {
        // Frames skipped here do not raise shown, so a fault's number matches the word's place in
        // verdict.frames.
        if (!frame.viewable) {
            continue;
        }
        ++shown;
        const std::string line = describeFrame(frame.image, want);
        // Keeps the description's first word, up to a space or comma.
        verdict.frames += (verdict.frames.empty() ? "" : ", ") + line.substr(0, line.find_first_of(" ,"));
        if (!blackOrModel(frame.image, want)) {
            verdict.fault += "\n  frame " + std::to_string(shown) + " shown: " + line;
        }
    }
    // Added to any faults above, since each frame may be right and the expected size still never
    // reached.
    if (!settled) {
        verdict.fault += "\n  never the model's picture at a size other than the start size; the last read: " +
                         describeFrame(last, want);
    }
    return verdict;
}

StartsVerdict recordedStarts(XDisplay& display, const std::string& recorderPath, int starts)
{
    StartsVerdict verdict;
    // A faulty start does not end the run; its fault is counted and the next one goes ahead.
    for (int start = 1; start <= starts; ++start) {
        const StartVerdict one = recordedStart(display, recorderPath);
        if (!one.fault.empty()) {
            ++verdict.wrong;
            verdict.faults += "\nstart " + std::to_string(start) + ": " + one.fault;
        }
        verdict.frames += "start " + std::to_string(start) + ": " + one.frames + "\n";
    }
    return verdict;
}

}  // namespace harness
