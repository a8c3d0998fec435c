#include "harness/tintpair_app.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "harness/colour.h"
#include "harness/program_text.h"
#include "harness/scene.h"

#ifndef TINTPAIR_BINARY
#error "TINTPAIR_BINARY must name the program under test"
#endif

namespace harness {

namespace {

// How often, in all, a start of the program is tried when the server turns
// its connection away.
constexpr int kStartAttempts = 3;

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what);
}

// The program never draws magenta: its green is never below its red or blue.
constexpr Rgb kStale{255, 0, 255};

bool hasStalePixels(const Image& image)
{
    return image.count({0, 0, image.width(), image.height()}, [](Rgb p) { return p == kStale; }) > 0;
}

// A frame of the program's after the stale colour: a resize has the server
// clear the window to its black background, which is no frame, while every
// frame has its readouts in opaque white.
bool isNewFrame(const Image& image)
{
    return !hasStalePixels(image) &&
           image.count({0, 0, image.width(), image.height()}, [](Rgb p) { return !isBlack(p); }) > 0;
}

}  // namespace

std::string tintpairPath()
{
    // An installed or packaged copy can be checked with the same tests.
    const char* chosen = std::getenv("TINTPAIR_BINARY");
    return chosen != nullptr && *chosen != '\0' ? std::string(chosen) : std::string(TINTPAIR_BINARY);
}

bool underWine()
{
    const char* flag = std::getenv("TINTPAIR_UNDER_WINE");
    return flag != nullptr && std::string(flag) == "1";
}

bool looksDrawn(const Image& image)
{
    const Size size = image.size();
    const Rgb leftTriangle = image.at(pixelAt(kLeftOnlyPoint, size));
    const Rgb background = image.at(pixelAt(kBackgroundPoint, size));
    return std::max({leftTriangle.r, leftTriangle.g, leftTriangle.b}) > 16 && isBlack(background);
}

TintpairApp::TintpairApp(const std::vector<std::string>& args, const ChildStreams& streams)
{
    const auto failStarting = [&](const std::string& what) {
        process_->kill();
        if (window_) {
            static_cast<void>(window_->waitUntilGone());
        }
        fail(what + "\nits stderr:\n" + process_->errorOutput());
    };
    std::optional<unsigned long> id;
    for (int attempt = 1; !id; ++attempt) {
        process_ = std::make_unique<ChildProcess>(tintpairPath(), args, streams);
        pollUntil(kDefaultTimeout, [&] {
            id = display_.findWindow(kTintpairTitle);
            return id.has_value() || !process_->running();
        });
        if (id) {
            break;
        }
        if (process_->running()) {
            failStarting("no window titled \"" + std::string(kTintpairTitle) + "\" appeared");
        }
        // The toolkit's own words when the server turned it away.
        const bool refused = process_->errorOutput().find("failed to open display") != std::string::npos;
        if (!refused || attempt == kStartAttempts) {
            std::ostringstream ended;
            ended << "the program ended before its window appeared, " << *process_->waitForExit(Duration{0});
            failStarting(ended.str());
        }
    }
    window_ = std::make_unique<XWindow>(display_, *id);
    if (!window_->waitUntilViewable()) {
        failStarting("the window was never mapped");
    }
    if (!window_->moveTo(kOnScreenAt)) {
        failStarting("the window did not move on screen");
    }
    window_->focus();
    if (!window_->waitForImage(looksDrawn)) {
        failStarting("the window never showed its first frame");
    }
    // The move's Expose may still bring a frame; after this none is pending,
    // so a test can tell which frames its own input brought.
    if (!freshFrame()) {
        failStarting("the window was not redrawn after its first frame");
    }
}

TintpairApp::~TintpairApp()
{
    process_->kill();
    if (window_) {
        // The server destroys the window when it notices the dead client;
        // wait for that so the next run finds only its own.
        static_cast<void>(window_->waitUntilGone());
    }
}

XDisplay& TintpairApp::display()
{
    return display_;
}

XWindow& TintpairApp::window()
{
    return *window_;
}

ChildProcess& TintpairApp::process()
{
    return *process_;
}

bool TintpairApp::resizeTo(Size size, Duration timeout)
{
    window_->fill(kStale);
    if (!window_->resizeTo(size, timeout)) {
        return false;
    }
    return window_->waitForImage([&](const Image& image) { return image.size() == size && isNewFrame(image); },
                                 timeout);
}

std::optional<Image> TintpairApp::frameAfter(const std::function<void()>& action, Duration timeout)
{
    window_->fill(kStale);
    action();
    Image image;
    if (!window_->waitForImage(isNewFrame, timeout, &image)) {
        return std::nullopt;
    }
    return image;
}

std::optional<Image> TintpairApp::freshFrame(Duration timeout)
{
    return frameAfter([&] { window_->requestRedraw(); }, timeout);
}

void TintpairApp::drag(PixelPoint from, PixelPoint to, int button)
{
    window_->movePointer(from);
    window_->pressButton(button);
    window_->movePointer(to);
    window_->releaseButton(button);
}

void TintpairApp::dragToRow(int x, int y)
{
    // Pressing on the target row itself would leave no motion to report.
    const int pressRow = y == kStartSize.height / 2 ? kStartSize.height / 4 : kStartSize.height / 2;
    drag({x, pressRow}, {x, y});
}

Image TintpairApp::settledFrame()
{
    // Events reach the program in order, so once h is printing, everything
    // before it has been handled; h itself changes nothing on screen.
    // Echoes of earlier keys may still be on their way, so count help texts.
    const std::size_t before = countHelpTexts(process_->output());
    window_->tapKey(XK_h);
    if (!process_->waitForOutput([&](const std::string& output) { return countHelpTexts(output) > before; })) {
        fail("h printed no help text; stdout so far:\n" + process_->output());
    }
    const std::optional<Image> frame = freshFrame();
    if (!frame) {
        fail("the program drew no frame when asked to");
    }
    return *frame;
}

}  // namespace harness
