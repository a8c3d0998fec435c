#ifndef TINTPAIR_HARNESS_TINTPAIR_APP_H
#define TINTPAIR_HARNESS_TINTPAIR_APP_H

// One run of the real tintpair in a real window: started, found, put on
// screen and focused, then driven and read back frame by frame.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harness/child_process.h"
#include "harness/image.h"
#include "harness/program_text.h"
#include "harness/scene.h"
#include "harness/wait.h"
#include "harness/x_session.h"

namespace harness {

// $TINTPAIR_BINARY when set, otherwise where the build put the binary.
[[nodiscard]] std::string tintpairPath();

// True when $TINTPAIR_UNDER_WINE is 1: the binary is the Windows build run
// through Wine, which has none of the X11 toolkit's options and messages.
[[nodiscard]] bool underWine();

// True once the frame's fixed features are there: the left triangle near its
// base and the black background below the overlap.
[[nodiscard]] bool looksDrawn(const Image& image);

// Started with args, its window found by title, moved to (50, 50) on screen,
// given the keyboard focus and drawn. A start that a busy server turns away
// is tried again. The destructor kills the program and waits for its window
// to go, so the next run cannot find a stale one.
class TintpairApp {
  public:
    static constexpr PixelPoint kOnScreenAt{50, 50};

    // Throws std::runtime_error (with the program's stderr) if any step
    // fails; the program is killed then too.
    explicit TintpairApp(const std::vector<std::string>& args = {}, const ChildStreams& streams = {});
    ~TintpairApp();

    TintpairApp(const TintpairApp&) = delete;
    TintpairApp& operator=(const TintpairApp&) = delete;
    TintpairApp(TintpairApp&&) = delete;
    TintpairApp& operator=(TintpairApp&&) = delete;

    XDisplay& display();
    XWindow& window();
    ChildProcess& process();

    // Resizes and waits for the program to draw a frame at the new size.
    [[nodiscard]] bool resizeTo(Size size, Duration timeout = kDefaultTimeout);
    // Covers the window with a colour the program never draws, runs action
    // and returns the first complete frame drawn after that; empty if the
    // program draws none by the deadline.
    [[nodiscard]] std::optional<Image> frameAfter(const std::function<void()>& action,
                                                  Duration timeout = kDefaultTimeout);
    // frameAfter an Expose. Input sent before the call and already handled
    // by the program (see ChildProcess::waitForOutput) shows in it.
    [[nodiscard]] std::optional<Image> freshFrame(Duration timeout = kDefaultTimeout);
    // The frame once the program has handled every event sent so far: h is
    // pressed behind them, its help text awaited, then a fresh frame taken.
    // Throws std::runtime_error when either does not come.
    [[nodiscard]] Image settledFrame();

    // Press at from, move to to, release.
    void drag(PixelPoint from, PixelPoint to, int button = 1);
    // Presses on column x at a row other than y, then drags to row y.
    void dragToRow(int x, int y);

  private:
    XDisplay display_;
    std::unique_ptr<ChildProcess> process_;
    std::unique_ptr<XWindow> window_;
};

}  // namespace harness

#endif
